#include "game/snake/kinds/SegmentArmored.hpp"

#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/data/ClassRegistry.hpp"

namespace game {

namespace {
// (1 - 0.3) × -10 is -6.9999995 in floats: without this a 30 % armour would let 6 through and
// show 4 absorbed. Values within float noise of a whole number count as that number.
float Whole(float v) {
  const float r = std::round(v);
  return std::abs(v - r) <= 1e-5f + std::abs(v) * 1e-6f ? r : v;
}
}  // namespace

void SegmentArmored::Awake() {
  Segment::Awake();
  if (IsValidShare(percentArmor)) return;
  engine::Log::Error("SegmentArmored '", gameObject().name(), "': percentArmor ", percentArmor,
                     " is outside 0 (no armour) to below 1 (a share of 1 or more would heal on every hit); "
                     "the segment has no armour");
  percentArmor = 0;
}

void SegmentArmored::ModifyHealth(float amount, TypeFeedback typeFeedback, TypeDamage typeDamage) {
  const float reduced = (1 - ArmorShare()) * amount;
  const bool airStrike = typeDamage == TypeDamage::AirStrike;
  const float applied = airStrike ? amount : reduced;
  Segment::ModifyHealth(std::trunc(Whole(applied)), typeFeedback, typeDamage, nullptr);
  // The absorbed part is shown as a second number, also after a killing hit.
  HitEffect(airStrike ? std::ceil(Whole(amount)) : std::ceil(Whole(std::abs(amount - reduced))), TypeFeedback::Defense,
            nullptr);
}

COILFIRE_REGISTER_CLASS(SegmentArmored, Segment);

}  // namespace game
