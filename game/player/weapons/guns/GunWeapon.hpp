#pragma once

#include <memory>
#include <vector>

#include "engine/async/Task.hpp"
#include "game/player/weapons/FiringSetup.hpp"
#include "game/player/weapons/ShotRows.hpp"
#include "game/player/weapons/WeaponBehaviour.hpp"
#include "game/player/weapons/projectiles/ProjectileBase.hpp"
#include "game/toolkit/pool/QueuePool.hpp"

namespace game {

class PistolSkillHandler;

// What the seven guns share: a projectile pool, the shot factory, the four rows of a volley read
// from the gun's skill counters, and the veto that keeps the ghost and ricochet skills apart.
// Each gun only says how its attack and its shots differ.
class GunWeapon : public WeaponBehaviour {
 public:
  GunWeapon();

  QueuePool<ProjectileBase> projectilePool;
  float shotGap = 0;
  float percentDamageReduction = 0;
  COILFIRE_FIELDS_DERIVED(GunWeapon, WeaponBehaviour, projectilePool, shotGap, percentDamageReduction)

  bool EvaluatePerk(Perk* perk) override;

  FiringSetup* firingSetup() { return firingSetup_.get(); }
  // Volleys fired so far.
  int attacksFired = 0;

  void Start() override;

 protected:
  void Attack() override;

  // One volley: frontal row, diagonal fan, back row, lateral pairs.
  virtual void Volley();
  // One shot through the factory; guns add their scatter, blast and damage kind here.
  virtual void Fire(const engine::Vector3& pos, const engine::Vector3& dir, float level, bool isFrontalShoot);
  // The bursting guns fire three volleys 150 ms apart and make their factory at the first attack.
  virtual bool Bursts() const { return false; }
  virtual float AreaRange() { return 0; }
  virtual TypeDamage DamageKind() const { return TypeDamage::Default; }
  // Largest random turn of each shot, in degrees.
  virtual float Spread() const { return 0; }

  void FrontalFire();
  void DiagonalFire();
  void BackFire();
  void LateralFire();
  void FireRow();
  void MakeFiringSetup();
  ShotFrame Frame();
  PistolSkillHandler* skills();

  std::vector<PlannedShot> row_;

 private:
  engine::Task<void> BurstRest();
  std::unique_ptr<FiringSetup> firingSetup_;
};

}  // namespace game
