#pragma once

#include <memory>

#include "engine/core/Component.hpp"
#include "engine/render/SplineContainer.hpp"
#include "game/snake/path/DotsPath.hpp"
#include "game/stage/Stage.hpp"

namespace game {

class SnakeController;
class SnakeSO;

// The path a substage's snake crawls along; every notable distance is an offset back from its end.
class SnakePath : public engine::Behaviour {
 public:
  static constexpr float PATH_DOTS_GAP = 0.1f;

  TypeSpline splineType = TypeSpline::None;
  float spawnOffset = 0;
  float entranceOffset = 0;
  float rewindOffset = 0;
  float spawnEnemiesOffset = 0;
  float AirStrikeEnableDistance = 0;
  float AirStrikeDisableOffset = 0;
  engine::Ref<engine::SplineContainer> spline;

  bool WantsUpdate() const override { return false; }

  TypeSpline SplineType() const { return splineType; }
  // Sampled on first use.
  DotsPath* Path();
  // The same path, shared with what rides on it (so it outlives this component while they do).
  std::shared_ptr<const DotsPath> SharedPath();
  operator DotsPath*() { return Path(); }

  float SpawnDistance() { return Length() - spawnOffset; }
  float EntranceDistance() { return Length() - entranceOffset; }
  float RewindDistance() { return Length() - rewindOffset; }
  float SpawnEnemiesDistance() { return Length() - spawnEnemiesOffset; }

  // The cached container, else the one on this object, else the first in the children (whose
  // ribbon mesh is then rebuilt); logged when there is none.
  engine::SplineContainer* Spline();
  // The path's snake; logged when there is none.
  SnakeController* Snake();
  // The path's snake, or none while it has not been spawned yet: a question asked at every stage's
  // start, so not reported.
  SnakeController* SpawnedSnake();
  // Replaces the path's snake with a new one built at the spawn distance.
  SnakeController* AddSnake(SnakeSO* snakeSO);

  // Fills the offsets left at 0 from the spline's length, in the authoring order.
  void ValidateOffsets(float airStrikeTriggerDefault);

 private:
  float Length();
  std::shared_ptr<DotsPath> path_;
  engine::Ref<SnakeController> snake_;
};

}  // namespace game
