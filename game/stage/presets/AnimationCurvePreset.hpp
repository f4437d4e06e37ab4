#pragma once

#include "engine/data/Asset.hpp"
#include "engine/data/FieldReader.hpp"
#include "engine/tween/AnimationCurve.hpp"

namespace game {

// A snake's speed factor over its progress past the entrance (0 to 1).
class AnimationCurvePreset : public engine::Asset {
 public:
  engine::AnimationCurve curve;
  COILFIRE_FIELDS(AnimationCurvePreset, curve)
  const engine::AnimationCurve& Curve() const { return curve; }
};

}  // namespace game
