/*
 * Registers the float list asset and reads its elements by a clamped index: in {1, 1.5, 2}, index
 * 7 gives 2.
 */
#include "game/stage/presets/FloatCollectionPreset.hpp"

#include "engine/data/ClassRegistry.hpp"
#include "game/toolkit/helpers/Helpers.hpp"

namespace game {

COILFIRE_REGISTER_CLASS(FloatCollectionPreset, engine::Asset);

float FloatCollectionPreset::operator[](int index) const {
  return Brightforge::Helpers::Helpers::GetClampedElement(collection.Values(), index);
}

}  // namespace game
