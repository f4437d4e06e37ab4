#pragma once

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace game {

// The Gameplay scene's aiming: a canvas behind every other screen whose whole area is the touch
// area of a floating and a dynamic stick, with JoystickControl and the finger aim on the gunner.
class AimControls {
 public:
  static constexpr int kCanvasSortingOrder = -100;  // every other screen takes the pointer first
  static void Build(engine::World& world, engine::GameObject& gunner);
};

}  // namespace game
