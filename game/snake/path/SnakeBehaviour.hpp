#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/data/FieldReader.hpp"
#include "game/snake/path/PathElement.hpp"

namespace game {

// A test-scene snake: each frame its scales move on at speed, forwards or back. It starts with
// its scales cleared, so on its own it moves nothing.
class SnakeBehaviour : public engine::Behaviour {
 public:
  float pathGap = 1;
  float speed = 1;
  bool goForward = true;
  COILFIRE_FIELDS(SnakeBehaviour, pathGap, speed, goForward)

  std::vector<std::unique_ptr<MovablePathElement>> scales;

  void Start() override;
  void Update() override;
};

}  // namespace game
