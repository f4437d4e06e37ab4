#pragma once

namespace game {

// The one random source the game draws from (GetRandom and the game's own picks). Forwards to the
// engine's seedable generator so a run replays from its seed.
struct GlobalRandom {
  // Integer in [min, max); min when the range is empty.
  static int Range(int min, int max);
};

}  // namespace game
