#pragma once

#include <memory>

#include "engine/core/Math.hpp"
#include "game/snake/TypeDamage.hpp"
#include "game/toolkit/pool/QueuePool.hpp"

namespace game {

class ProjectileBase;

// A gun's shot factory: takes a projectile from the gun's pool, rolls the critical hit, lowers the
// damage of shots of wider rows and sets the projectile off. The shooting sound plays at most once
// per `timerFire` seconds however many shots a volley has.
class FiringSetup {
 public:
  FiringSetup(float gap, float damageReduction);

  // Takes the shot from the gun's pool, asked for at every shot rather than kept.
  ProjectileBase* Fire(QueuePool<ProjectileBase>& pool, const engine::Vector3& position,
                       const engine::Vector3& direction, float level, bool isFrontalShoot, float critChance,
                       float critDamageMultiplier, float damage, bool ghost, int ricochetCount, float areaRange,
                       TypeDamage typeDamage);

  float percentDamageReduction = 0;
  float timerFire = 0.1f;
  bool canPlay() const { return *canPlay_; }

 private:
  // Shared with the wait that reopens it, which may outlive the gun.
  std::shared_ptr<bool> canPlay_ = std::make_shared<bool>(true);
};

}  // namespace game
