#pragma once

#include "engine/core/Component.hpp"
#include "engine/data/FieldReader.hpp"
#include "engine/tween/AnimationCurve.hpp"

namespace game {

// Editor tool: the time to cover a route whose speed follows a curve over the normalised
// distance, by the trapezoid rule on speed.
class TimeCalculator : public engine::Behaviour {
 public:
  static constexpr float totalDistance = 1;

  engine::AnimationCurve SpeedMultiplierCurve;
  int divisions = 100;
  COILFIRE_FIELDS(TimeCalculator, SpeedMultiplierCurve, divisions)

  // Logs the route time for the whole distance.
  float CalculateTime() const;
  float CalculateTotalTime(float distance, int slices) const;
  float VelocityFunction(float distance) const { return SpeedMultiplierCurve.Evaluate(distance); }

  bool WantsUpdate() const override { return false; }
};

}  // namespace game
