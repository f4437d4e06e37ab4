/*
 * Turns the object about its Y axis by the pointer's horizontal step since the last held frame,
 * which lastXPos carries over.
 */
#include "game/player/aim/Swipe.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/data/ClassRegistry.hpp"
#include "engine/input/Input.hpp"
#include "game/player/aim/AimGate.hpp"

namespace game {

COILFIRE_REGISTER_CLASS(Swipe, engine::Behaviour);

void Swipe::OnEnable() {
  if (joystick) joystick->gameObject().SetActive(false);
}

void Swipe::Update() {
  if (!AimGate::FingerAimAllowed()) return;
  const engine::InputSystem& input = world().Service<engine::InputSystem>();
  const float x = input.mousePosition().x;
  if (input.GetMouseButtonDown(0)) {
    // Only recorded: turning now would include the jump from the previous swipe's end.
    lastXPos = x;
    return;
  }
  if (!input.GetMouseButton(0)) return;
  transform().Rotate({0, (x - lastXPos) * sensitivity, 0});
  lastXPos = x;
}

}  // namespace game
