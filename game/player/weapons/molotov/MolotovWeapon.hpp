#pragma once

#include "engine/core/Routine.hpp"
#include "game/player/weapons/WeaponBehaviour.hpp"
#include "game/player/weapons/molotov/Molotov.hpp"
#include "game/player/weapons/skills/SkillHandler.hpp"
#include "game/toolkit/pool/QueuePool.hpp"

namespace game {

class MolotovSkillHandler : public SkillHandler {
 public:
  // Added to the fire radius of 1.
  float areaSize = 0;
  // Bottles added to the first one.
  int projectilesAmount = 0;
  // Added to the fire duration's factor of 1.
  float durationMultiplier = 0;
  bool ApplySkill(WeaponSkill* skill) override;
};

// Throws bottles, half a second apart, each at a random segment on screen; each leaves a fire
// that burns whatever stands in it until it dies down or the substage ends.
class MolotovWeapon : public WeaponBehaviour {
 public:
  static constexpr float kBottleGap = 0.5f;

  MolotovWeapon();

  QueuePool<Molotov> projectilePool;
  float jumpPower = 0;
  float jumpDuration = 0;
  float flamesDuration = 0;
  COILFIRE_FIELDS_DERIVED(MolotovWeapon, WeaponBehaviour, projectilePool, jumpPower, jumpDuration, flamesDuration)

  int VolleySize();
  float FireRange();
  float FireDuration();

  void Start() override;

 protected:
  void Attack() override;

 private:
  MolotovSkillHandler* skills() { return GetSkillHandler<MolotovSkillHandler>(); }
  engine::Routine Volley();
};

}  // namespace game
