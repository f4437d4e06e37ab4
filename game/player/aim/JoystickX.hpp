#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

namespace game {

// Drag-sideways aim: turns left or right by how far the finger is dragged sideways from where it
// went down; a drag straight up or down turns nothing.
class JoystickX : public engine::Behaviour {
 public:
  float speed = 360;   // degrees per second with the finger straight to the side
  float minDist = 20;  // pixels of drag below which nothing turns
  engine::Vector2 centerPos{0, 0};

  void SetSpeed(float newSpeed) { speed = newSpeed; }
  void Update() override;
};

}  // namespace game
