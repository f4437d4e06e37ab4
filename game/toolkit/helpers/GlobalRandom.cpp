/*
 * Draws uniform integers with an exclusive upper bound: Range(0, 3) gives 0, 1 or 2.
 */
#include "game/toolkit/helpers/GlobalRandom.hpp"

#include <random>

namespace game {

int GlobalRandom::Range(int min, int max) {
  if (max <= min) return min;
  static std::mt19937 generator{std::random_device{}()};
  return std::uniform_int_distribution<int>(min, max - 1)(generator);
}

}  // namespace game
