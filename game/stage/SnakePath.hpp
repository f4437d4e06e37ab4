#pragma once

#include <memory>

#include "engine/core/Component.hpp"
#include "engine/render/SplineContainer.hpp"
#include "game/snake/path/DotsPath.hpp"

namespace game {

class SnakeController;
class SnakeSO;

// The path a substage's snake crawls along; every notable distance is an offset back from its end.
class SnakePath : public engine::Behaviour {
 public:
  static constexpr float PATH_DOTS_GAP = 0.1f;

  float spawnOffset = 0;
  float entranceOffset = 0;
  float rewindOffset = 0;
  float spawnEnemiesOffset = 0;
  engine::Ref<engine::SplineContainer> spline;

  // Sampled on first use.
  DotsPath* Path();
  SnakeController* Snake() const { return snake_.Get(); }

  float SpawnDistance() { return Length() - spawnOffset; }
  float EntranceDistance() { return Length() - entranceOffset; }
  float RewindDistance() { return Length() - rewindOffset; }

  SnakeController* AddSnake(SnakeSO* snakeSO);

 private:
  float Length();
  std::unique_ptr<DotsPath> path_;
  engine::Ref<SnakeController> snake_;
};

}  // namespace game
