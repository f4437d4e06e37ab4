#pragma once

#include <vector>

#include "engine/async/Task.hpp"
#include "engine/core/Component.hpp"
#include "engine/data/TemplateRef.hpp"
#include "game/stage/StagesProgression.hpp"
#include "game/toolkit/types/ConvertedList.hpp"

namespace engine {
class SplineContainer;
}

namespace game {

class Stage;

// Carries a stage over to its next substage: old obstacles burst away, the old path fades, the
// dead snake is hidden, the next substage comes on with its obstacles rising, its path is
// revealed behind a travelling particle and its snake is spawned.
class VisualSubstageTransition : public engine::Behaviour {
 public:
  float substageOutDuration = 1;
  float substageInDuration = 1;
  std::vector<ObjectPair<Theme, engine::TemplateRef>> particlesPathByTheme;
  std::vector<ObjectPair<Theme, engine::TemplateRef>> particlesObstaclesByTheme;
  engine::TemplateRef obstaclesDestroyparticle;

  bool WantsUpdate() const override { return false; }

  engine::Task<void> ChangePath(Stage* stage);
  engine::Task<void> PathOut(engine::SplineContainer* path);
  engine::Task<void> PathIn(engine::SplineContainer* path, engine::TemplateRef particle);

 private:
  void ObstaclesIn(Theme theme);
};

}  // namespace game
