/*
 * Turns the object about its Y axis at a rate set by the direction of the drag from the press
 * point; past minDist its length no longer matters.
 */
#include "game/player/aim/JoystickX.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/data/ClassRegistry.hpp"
#include "engine/input/Input.hpp"
#include "game/player/aim/AimGate.hpp"

namespace game {

COILFIRE_REGISTER_CLASS(JoystickX, engine::Behaviour);

void JoystickX::Update() {
  if (!AimGate::FingerAimAllowed()) return;
  const engine::InputSystem& input = world().Service<engine::InputSystem>();
  const engine::Vector2 pointer(input.mousePosition());
  if (input.GetMouseButtonDown(0)) centerPos = pointer;
  if (!input.GetMouseButton(0)) return;
  const engine::Vector2 delta = pointer - centerPos;
  const float distance = glm::length(delta);
  // The second test guards the division below when minDist is 0.
  if (distance < minDist || distance <= 0) return;
  const float fromUp = std::acos(std::clamp(delta.y / distance, -1.0f, 1.0f));  // 0 up .. pi down
  // A drag 45 degrees off vertical turns at 0.707 * 360, about 255 degrees per second.
  float degrees = std::sin(fromUp) * speed * engine::Time::deltaTime();
  if (delta.x < 0) degrees = -degrees;
  transform().Rotate({0, degrees, 0});
}

}  // namespace game
