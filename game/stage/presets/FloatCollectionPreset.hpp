#pragma once

#include <vector>

#include "engine/data/Asset.hpp"
#include "engine/data/FieldReader.hpp"
#include "game/toolkit/types/ConvertedList.hpp"

namespace game {

// Per-substage hit-point multipliers of a stage's snakes.
class FloatCollectionPreset : public engine::Asset {
 public:
  ConvertedList<float> collection;
  COILFIRE_FIELDS(FloatCollectionPreset, collection)

  const std::vector<float>& Collection() const { return collection.Values(); }
  // The element at the index clamped to the list; 0 for an empty list.
  float operator[](int index) const;
};

}  // namespace game
