#include "game/toolkit/anim/TimeCalculator.hpp"

#include "engine/core/Log.hpp"
#include "engine/data/ClassRegistry.hpp"

namespace game {

float TimeCalculator::CalculateTime() const {
  const float t = CalculateTotalTime(totalDistance, divisions);
  engine::Log::Info("Tempo total do percurso: ", t, " segundos.");
  return t;
}

float TimeCalculator::CalculateTotalTime(float distance, int slices) const {
  if (slices <= 0) return 0;
  const float step = distance / static_cast<float>(slices);
  float total = 0;
  for (int i = 0; i < slices; ++i) {
    const float a = VelocityFunction(static_cast<float>(i) * step);
    const float b = VelocityFunction(static_cast<float>(i + 1) * step);
    total += step / ((a + b) * 0.5f);
  }
  return total;
}

COILFIRE_REGISTER_CLASS(TimeCalculator, engine::Behaviour);

}  // namespace game
