#pragma once

#include "game/player/weapons/WeaponBehaviour.hpp"

namespace game {

class PistolSkillHandler;

// The gun every new player owns at level 1 and has equipped.
class PistolWeapon : public WeaponBehaviour {
 public:
  float shotGap = 0;
  float percentDamageReduction = 0;
  COILFIRE_FIELDS_DERIVED(PistolWeapon, WeaponBehaviour, shotGap, percentDamageReduction)

  // The base veto, then ghost and ricochet kept apart in draws.
  bool EvaluatePerk(Perk* perk) override;

  // Volleys fired so far.
  int attacksFired = 0;

 protected:
  void Attack() override;
  PistolSkillHandler* skills();
};

}  // namespace game
