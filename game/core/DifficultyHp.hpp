#pragma once

namespace game {

// Hit points by the difficulty row of the run, for segments, bats and breakables alike: the base
// scaled by the row's difficulty, then by its increment (and a stage's own factor), each rounded
// to a whole number.
struct DifficultyHp {
  static float WithDifficulty(float baseHp, float difficulty);
  static float Total(float hpWithDifficulty, float hpIncrement, float factor = 1);
};

}  // namespace game
