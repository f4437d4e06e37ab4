#pragma once

#include "game/player/weapons/WeaponBehaviour.hpp"
#include "game/player/weapons/shuriken/Shuriken.hpp"
#include "game/player/weapons/skills/SkillHandler.hpp"
#include "game/toolkit/pool/QueuePool.hpp"

namespace game {

class ShurikenWeapon;

class ShurikenSkillHandler : public SkillHandler {
 public:
  int shurikenAmount = 1;
  ShurikenWeapon* Weapon() const;
  bool ApplySkill(WeaponSkill* skill) override;
};

// Releases fans of shurikens that spiral outwards over the ground from where the gunner stood,
// cutting whatever they cross, until they reach the weapon's radius.
class ShurikenWeapon : public WeaponBehaviour {
 public:
  ShurikenWeapon();

  QueuePool<Shuriken> projectilePool;
  // Side by side across their path instead of one behind the other on the spiral.
  bool isPerpendicular = false;
  float gap = 1;
  float speed = 5;
  float angleOffset = 8;
  float growthFactor = 0.15f;
  float maximumRadius = 11;
  COILFIRE_FIELDS_DERIVED(ShurikenWeapon, WeaponBehaviour, projectilePool, isPerpendicular, gap, speed, angleOffset,
                          growthFactor, maximumRadius)

  Brightforge::ModValue& ShotSpeed() { return shotSpeed_; }
  float BaseBaseDamage() const { return speed; }
  int VolleySize();

  void OnEnable() override;
  void Start() override;

 protected:
  void Attack() override;

 private:
  ShurikenSkillHandler* skills() { return GetSkillHandler<ShurikenSkillHandler>(); }
  void ShurikenFire();

  Brightforge::ModValue shotSpeed_;
  bool madeOwnStats_ = false;
};

}  // namespace game
