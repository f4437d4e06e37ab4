#pragma once

namespace game {

// The campaign's progression over the saved stage level.
class StagesProgression {
 public:
  // The saved 0-based stage level (0 without a stage record).
  static int CurrentStageLevel();
};

}  // namespace game
