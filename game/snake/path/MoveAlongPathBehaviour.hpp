#pragma once

#include <memory>

#include "engine/core/Component.hpp"
#include "engine/data/FieldReader.hpp"
#include "game/snake/path/DotsPath.hpp"
#include "game/snake/path/PathElement.hpp"

namespace game {

// A test-scene driver: moves its object along the scene's first spline, perc per cent of the way,
// perc growing by speed each second. All drivers of a world share one path, sampled every unit.
class MoveAlongPathBehaviour : public engine::Behaviour {
 public:
  float speed = 1;
  float perc = 0;
  COILFIRE_FIELDS(MoveAlongPathBehaviour, speed, perc)

  void Start() override;
  void Update() override;

  // The current world's shared path; none until a driver has started in a scene with a spline.
  static const DotsPath* SharedPath();
  // Drops the current world's shared path (its spline went with its scene); the drivers already
  // on it keep it.
  static void ResetSharedPath();

 private:
  std::unique_ptr<MovablePathElement> moveController;
};

}  // namespace game
