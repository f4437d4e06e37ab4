#pragma once

#include <vector>

#include "engine/data/FieldReader.hpp"
#include "game/toolkit/singletons/SingletonSO.hpp"
#include "game/toolkit/types/ConvertedList.hpp"

namespace game {

// The enemies' tuning: one bat-damage multiplier per stage level, index 0 for the first level.
class EnemiesConfig : public SingletonSO<EnemiesConfig> {
 public:
  ConvertedList<float> batDamageMultiplier;
  COILFIRE_FIELDS(EnemiesConfig, batDamageMultiplier)

  // A copy of the values.
  std::vector<float> BatDamageMultiplier() const { return batDamageMultiplier.Values(); }
  // The editor's validation: fills the list from its pasted text and clears the text.
  void OnValidate() { batDamageMultiplier.ValidateAndSet(true); }
};

}  // namespace game
