// The run's figures for the analytics reports, which sit below the stage and cannot ask it.

#include "engine/core/World.hpp"
#include "game/data/analytics/AnalyticsSources.hpp"
#include "game/snake/SnakeController.hpp"
#include "game/stage/GameManager.hpp"
#include "game/stage/Stage.hpp"
#include "game/stage/StageManager.hpp"

namespace game {

namespace {

// Collects the figures from the live managers at the moment of the call. Without a world or a game
// manager the answer is empty, which a caller can tell apart from a run with zero figures.
std::optional<RunFigures> CurrentRun() {
  if (!engine::World::CurrentOrNull()) return std::nullopt;
  GameManager* manager = GameManager::Instance();
  if (!manager) return std::nullopt;
  RunFigures run;
  run.segmentsKilled = manager->SegmentsKilledCount();
  run.levelUpCount = manager->LevelUpCount();
  run.currentLevelInGame = manager->CurrentLevelInGame();
  run.timeInLevel = manager->TimeInLevel();
  run.targetScore = manager->Target_Score();
  run.reachedScore = manager->Reached_Score();
  run.perksSelected = manager->PerksSelected();
  run.failReason = GameManager::FailReason();
  // Stage and snake may be missing while a run exists; their fields then keep the defaults of
  // RunFigures.
  if (StageManager* stages = StageManager::Instance()) {
    if (Stage* stage = stages->stage()) run.substageIndex = stage->CurrentSubstageIndex();
    if (SnakeController* snake = stages->Snake()) run.snakeDistance = snake->DistanceFromPlayer();
  }
  return run;
}

// Initialising this constant stores the function pointer, so nothing has to call an install step.
// Its value is not read.
[[maybe_unused]] const bool installed = [] {
  AnalyticsSources::run = CurrentRun;
  return true;
}();

}  // namespace

}  // namespace game
