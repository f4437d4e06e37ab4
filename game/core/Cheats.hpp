#pragma once

namespace game {

// The test operations' switches that game code reads when its objects start, so a change made
// while testing reaches what is created afterwards. Nothing here is saved.
class Cheats {
 public:
  // The run builds stage level 58 once instead of the saved level (the stage benchmark).
  static inline bool BenchmarckLoaded = false;
  // The in-run display shows itself when it starts.
  static inline bool hud = true;
  // Every snake built afterwards shows its segments' hit-point labels.
  static inline bool numbers = true;
  // The aim line shows itself when it starts.
  static inline bool aimLine = true;

  // Back to the defaults (tests).
  static void Reset() {
    BenchmarckLoaded = false;
    hud = true;
    numbers = true;
    aimLine = true;
  }
};

}  // namespace game
