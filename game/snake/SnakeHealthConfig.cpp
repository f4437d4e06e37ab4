/*
 * Computes a body segment's base hit points from its place in the snake, the snake's length and
 * speed, and the path distance. The static calls fetch the shared instance and hand over to const
 * methods that read only their own table. The distance, speed and length terms each equal 1 when
 * the input equals its base value, so the constants tune around a reference snake.
 */
#include "game/snake/SnakeHealthConfig.hpp"

#include <cmath>

#include "engine/core/Log.hpp"
#include "engine/data/ClassRegistry.hpp"
#include "game/toolkit/helpers/Helpers.hpp"

namespace game {

COILFIRE_REGISTER_CLASS(SnakeHealthConfig, engine::Asset);

float SnakeHealthConfig::Divisor(SegmentType type) const {
  switch (type) {
    case SegmentType::BODY_BASIC:
      return basic;
    case SegmentType::BODY_ARMORED:
      return armored;
    case SegmentType::BODY_FURIOUS:
      return furious;
    case SegmentType::BODY_HEALER:
      return healer;
    case SegmentType::BODY_INVULNERABLE:
      return invulnerable;
    case SegmentType::BODY_LAYER:
      return layer;
    case SegmentType::BODY_REGENERATOR:
      return regenerator;
    case SegmentType::BODY_SHIELDED:
      return shielded;
    case SegmentType::BODY_EXPLOSIVE:
      return explosive;
    default:
      return 1;
  }
}

// Answers the kind's divisor, so a larger value means fewer hit points; without the asset it
// answers 1, which changes nothing when divided by.
float SnakeHealthConfig::GetSegmentsMultiplier(SegmentType segmentType) {
  const SnakeHealthConfig* config = Instance();
  return config ? config->Divisor(segmentType) : 1.0f;
}

float SnakeHealthConfig::CalcSnakeHealth(int totalSegments, int segOrderId, float speed, float distance,
                                         SegmentType segmentType) {
  const SnakeHealthConfig* config = Instance();
  if (!config) {
    engine::Log::Error("SnakeHealthConfig is not in the asset hub; segment hit points cannot be computed");
    return 0;
  }
  return config->Calc(totalSegments, segOrderId, speed, distance, segmentType);
}

// Both speed and totalSegments are divisors, so callers pass nonzero values.
float SnakeHealthConfig::Calc(int totalSegments, int segOrderId, float speed, float distance,
                              SegmentType segmentType) const {
  const float div = Divisor(segmentType);
  const float distanceTerm = (distance / distBase - 1) * distMultiConst + 1;
  const float speedTerm = (speedBase / speed - 1) * speedMultiConst + 1;
  const float bodyTerm =
      (segmentsBase / static_cast<float>(totalSegments) - 1) * segmentsMultiConst * (distance / distBase) + 1;
  const float order = static_cast<float>(segOrderId);
  // Rounds to a multiple of ten before the other terms apply. With the default table, order 0
  // gives 80; order 1 gives 80 + 25 * 1.004 = 105.1, which becomes 110.
  const int numberTerm = 10 * Brightforge::Helpers::Helpers::RoundToInt(
                                  (hpBase + hpIncrement * order * std::pow(hpMultiConst, order)) / 10);
  // The product itself is not rounded: 110 for an armored segment at the base values ends as 110 /
  // 1.8, about 61.1.
  return distanceTerm / div * speedTerm * bodyTerm * static_cast<float>(numberTerm);
}

}  // namespace game
