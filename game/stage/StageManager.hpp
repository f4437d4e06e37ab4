#pragma once

#include "engine/async/Task.hpp"
#include "engine/core/Event.hpp"
#include "engine/data/AssetRef.hpp"
#include "game/core/RunState.hpp"
#include "game/toolkit/singletons/Singleton.hpp"

namespace game {

class Stage;
class SnakeController;
class StagesProgression;
class EnvironmentChunks;
class VisualSubstageTransition;

// Builds the stage for a level and drives its substages: spawns each substage's snake and boosts
// it to the entrance, and on each snake's death moves on to the next substage or wins the stage.
class StageManager : public Singleton<StageManager> {
 public:
  static engine::Event<>& OnStageCreated() { return RunState::Current().onStageCreated; }
  static engine::Event<>& OnSnakeEntranceCompleted() { return RunState::Current().onSnakeEntranceCompleted; }
  static engine::Event<>& OnSubstageCompleted() { return RunState::Current().onSubstageCompleted; }
  static engine::Event<>& OnSubstageStarted() { return RunState::Current().onSubstageStarted; }
  static engine::Event<>& OnStageCompleted() { return RunState::Current().onStageCompleted; }

  engine::AssetRef<StagesProgression> _stagesProgression;
  engine::AssetRef<StagesProgression> _noBatsStagesProgression;
  engine::Ref<VisualSubstageTransition> transition;

  StagesProgression* GetStagesProgression() const;
  Stage* stage() const { return stage_.Get(); }
  int StageLevel() const { return stageLevel_; }
  bool SnakeEntranceDone() const { return snakeEntranceDone_; }
  // The snake of the current substage's path.
  SnakeController* Snake() const;
  bool IsLastSubstage() const;
  static bool StageUp();
  static EnvironmentChunks* GetEnvironmentChunks() {
    const RunState* run = RunState::Find();
    return run ? run->environmentChunks() : nullptr;
  }
  static int LastLevelPlayed() {
    const RunState* run = RunState::Find();
    return run ? run->lastLevelPlayed() : -1;
  }

  void CreateStage(int stageLevel);
  // False (logged) when the substage has no snake to place; the stage then does not go on.
  bool SpawnSnake();
  engine::Task<void> NextSubstage();

 private:
  engine::Task<void> BuildAsync(engine::Ref<StagesProgression> campaign, int stageLevel);
  engine::Task<void> SpawnSnakeAsync();
  engine::Task<void> CompletionCheck(engine::Ref<SnakeController> snake);
  void StartStage();

  engine::Ref<Stage> stage_;
  int stageLevel_ = 0;
  bool snakeEntranceDone_ = false;
};

}  // namespace game
