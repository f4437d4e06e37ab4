#pragma once

#include "engine/core/Event.hpp"
#include "game/toolkit/singletons/Singleton.hpp"

namespace game {

class Stage;
class SnakeController;

// Builds the stage and drives its substages.
class StageManager : public Singleton<StageManager> {
 public:
  static inline engine::Event<> OnSnakeEntranceCompleted;

  Stage* stage() const { return stage_.Get(); }
  void SetStage(Stage* stage) { stage_.Reset(stage); }
  // The snake of the current substage's path.
  SnakeController* Snake() const;

 private:
  engine::Ref<Stage> stage_;
};

}  // namespace game
