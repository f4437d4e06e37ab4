#pragma once

#include "engine/core/Routine.hpp"
#include "game/player/weapons/WeaponBehaviour.hpp"
#include "game/player/weapons/pinball/Pinball.hpp"
#include "game/player/weapons/skills/SkillHandler.hpp"
#include "game/toolkit/pool/QueuePool.hpp"

namespace game {

class PinballSkillHandler : public SkillHandler {
 public:
  int pinballAmount = 1;
  bool ghost = false;
  bool ApplySkill(WeaponSkill* skill) override;
};

// Releases volleys of balls at the gunner's feet that roll, bounce off the screen's edges, the
// snake's body and obstacles, and hurt whatever they touch until their life is over.
class PinballWeapon : public WeaponBehaviour {
 public:
  PinballWeapon();

  QueuePool<Pinball> projectilePool;
  // A line of balls along the aim, one every delayGap seconds, instead of a fan.
  bool sameDirection = false;
  float delayGap = 1;
  float speed = 5;
  float lifeTime = 5;
  int initialExtraAmount = 0;
  COILFIRE_FIELDS_DERIVED(PinballWeapon, WeaponBehaviour, projectilePool, sameDirection, delayGap, speed, lifeTime,
                          initialExtraAmount)

  Brightforge::ModValue& ShotSpeed() { return shotSpeed_; }
  Brightforge::ModValue& LifeTime() { return lifeTime_; }

  // Ball i of a fan of n turns this many degrees from the aim: the fan spreads over the full
  // circle, centred on the aim.
  static float FanAngle(int i, int n);
  // Balls in a volley.
  int VolleySize();

  bool EvaluatePerk(Perk* perk) override;
  void OnEnable() override;
  void Start() override;

 protected:
  void Attack() override;

 private:
  PinballSkillHandler* skills() { return GetSkillHandler<PinballSkillHandler>(); }
  void PinballFire();
  void FireWithAngles();
  engine::Routine FireWithDelay();
  engine::Vector3 Aim();
  engine::Vector3 StartPoint();
  void Launch(const engine::Vector3& from, const engine::Vector3& direction, int length);

  Brightforge::ModValue shotSpeed_;
  Brightforge::ModValue lifeTime_;
  bool madeOwnStats_ = false;
};

}  // namespace game
