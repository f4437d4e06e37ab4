#pragma once

#include "game/snake/SegmentType.hpp"
#include "game/toolkit/singletons/SingletonSO.hpp"

namespace game {

// The constants of a body segment's base hit points, balanced in data.
class SnakeHealthConfig : public SingletonSO<SnakeHealthConfig> {
 public:
  // Multipliers
  float distMultiConst = 0.495f;
  float segmentsMultiConst = 0.265f;
  float speedMultiConst = 0.85f;
  float hpMultiConst = 1.004f;
  // Base values
  float distBase = 35;
  float segmentsBase = 20;
  float speedBase = 0.85f;
  float hpBase = 80;
  float hpIncrement = 25;
  // Segments: divisors per kind
  float basic = 1;
  float armored = 1.8f;
  float furious = 1.544f;
  float healer = 1.5f;
  float invulnerable = 1.3f;
  float layer = 1.9f;
  float regenerator = 1.15f;
  float shielded = 2.08f;
  float explosive = 0.55f;

  COILFIRE_FIELDS(SnakeHealthConfig, distMultiConst, segmentsMultiConst, speedMultiConst, hpMultiConst, distBase,
                  segmentsBase, speedBase, hpBase, hpIncrement, basic, armored, furious, healer, invulnerable, layer,
                  regenerator, shielded, explosive)

  // The kind's divisor; 1 for the head, the tail and anything else.
  float Divisor(SegmentType type) const;

  // Read the shared instance; without it the formula cannot run and answers 0 (logged).
  static float GetSegmentsMultiplier(SegmentType segmentType);
  static float CalcSnakeHealth(int totalSegments, int segOrderId, float speed, float distance, SegmentType segmentType);
  // The same formula on a given table (tests, tools).
  float Calc(int totalSegments, int segOrderId, float speed, float distance, SegmentType segmentType) const;
};

}  // namespace game
