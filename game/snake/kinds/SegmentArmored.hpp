#pragma once

#include "game/snake/Segment.hpp"

namespace game {

// Absorbs a share of every hit except the air strike's.
class SegmentArmored : public Segment {
 public:
  float percentArmor = 0.25f;
  COILFIRE_FIELDS_DERIVED(SegmentArmored, Segment, percentArmor)

  void Awake() override;
  using Segment::ModifyHealth;
  void ModifyHealth(float amount, TypeFeedback typeFeedback, TypeDamage typeDamage) override;

  // A share of 1 or more would turn hits into heals; such data counts as no armour.
  static bool IsValidShare(float share) { return share >= 0 && share < 1; }
  float ArmorShare() const { return IsValidShare(percentArmor) ? percentArmor : 0.0f; }
};

}  // namespace game
