#pragma once

#include <functional>

#include "engine/core/Component.hpp"

namespace game {

// Editor tool: the time to cover a route whose speed follows a curve over the normalised
// distance, by the trapezoid rule on speed.
class TimeCalculator : public engine::Behaviour {
 public:
  static constexpr float totalDistance = 1;

  std::function<float(float)> SpeedMultiplierCurve;
  int divisions = 100;

  // Logs the route time for the whole distance.
  float CalculateTime() const;
  float CalculateTotalTime(float distance, int slices) const;
  float VelocityFunction(float distance) const { return SpeedMultiplierCurve ? SpeedMultiplierCurve(distance) : 0; }

  bool WantsUpdate() const override { return false; }
};

}  // namespace game
