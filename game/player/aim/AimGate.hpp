#pragma once

#include "game/stage/GameManager.hpp"
#include "game/stage/StageManager.hpp"

namespace game {

// The finger aims act while the run is not paused and the snake has made its entrance.
struct AimGate {
  static bool FingerAimAllowed() {
    if (GameManager::IsPaused()) return false;
    StageManager* stages = StageManager::Instance();
    return stages && stages->SnakeEntranceDone();
  }
};

}  // namespace game
