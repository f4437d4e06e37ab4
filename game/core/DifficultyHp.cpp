/*
 * Hit points are rounded in two stages, the second working on the first's whole number: 12 at
 * difficulty 1.2 gives 14, then increment 1.5 gives 21, not 22.
 */
#include "game/core/DifficultyHp.hpp"

#include "game/toolkit/helpers/Helpers.hpp"

namespace game {

float DifficultyHp::WithDifficulty(float baseHp, float difficulty) {
  return Brightforge::Helpers::Helpers::RoundToNearestMultiple(baseHp * difficulty, 1);
}

float DifficultyHp::Total(float hpWithDifficulty, float hpIncrement, float factor) {
  return Brightforge::Helpers::Helpers::RoundToNearestMultiple(hpWithDifficulty * hpIncrement * factor, 1);
}

}  // namespace game
