#pragma once

#include <vector>

#include "engine/core/Routine.hpp"
#include "game/player/weapons/WeaponBehaviour.hpp"
#include "game/player/weapons/boomerang/Boomerang.hpp"
#include "game/player/weapons/skills/SkillHandler.hpp"
#include "game/toolkit/pool/QueuePool.hpp"

namespace game {

class BoomerangSkillHandler : public SkillHandler {
 public:
  // Boomerangs added to the first one.
  int multiAttack = 0;
  // Added to the size factor of 1.
  float projectileSizeMultiplier = 0;
  bool ApplySkill(WeaponSkill* skill) override;
};

// Throws boomerangs 200 ms apart; each flies out along a curve to a point ahead and back to where
// it was thrown from, hitting each segment once per throw.
class BoomerangWeapon : public WeaponBehaviour {
 public:
  static constexpr float kThrowGap = 0.2f;

  struct ProjectileConfig {
    float distance = 6;
    float curveMagnitude = 1;
    float delay = 0;  // not used
    COILFIRE_FIELDS(ProjectileConfig, distance, curveMagnitude, delay)
  };

  BoomerangWeapon();

  QueuePool<Boomerang> projectilePool;
  // The settings of the first, second, ... boomerang of a volley; the last one serves the rest.
  std::vector<ProjectileConfig> projectilesConfig{ProjectileConfig{}};
  COILFIRE_FIELDS_DERIVED(BoomerangWeapon, WeaponBehaviour, projectilePool, projectilesConfig)

  int VolleySize();

  void Start() override;

 protected:
  void Attack() override;

 private:
  BoomerangSkillHandler* skills() { return GetSkillHandler<BoomerangSkillHandler>(); }
  engine::Routine Volley();
};

}  // namespace game
