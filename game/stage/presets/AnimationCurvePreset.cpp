/*
 * Registers the speed curve preset as an engine asset class.
 */
#include "game/stage/presets/AnimationCurvePreset.hpp"

#include "engine/data/ClassRegistry.hpp"

namespace game {

COILFIRE_REGISTER_CLASS(AnimationCurvePreset, engine::Asset);

}  // namespace game
