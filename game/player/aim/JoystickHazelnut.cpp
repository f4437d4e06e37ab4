/*
 * Faces the body at the point where the pointer's ray meets a horizontal plane through it.
 * OnEnable hides the stick, and Update aims on held frames while AimGate allows it. Position and
 * rotation go through two helpers that prefer the Rigidbody over the transform.
 */
#include "game/player/aim/JoystickHazelnut.hpp"

#include "engine/camera/Camera.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/data/ClassRegistry.hpp"
#include "engine/input/Input.hpp"
#include "game/player/aim/AimGate.hpp"

namespace game {

COILFIRE_REGISTER_CLASS(JoystickHazelnut, engine::Behaviour);

void JoystickHazelnut::OnEnable() {
  if (joystick) joystick->gameObject().SetActive(false);
  groundPlane = engine::Plane(engine::Up(), BodyPosition());
}

void JoystickHazelnut::Update() {
  if (!AimGate::FingerAimAllowed()) return;
  if (!world().Service<engine::InputSystem>().GetMouseButton(0)) return;
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return;
  ray = camera->ScreenPointToRay(world().Service<engine::InputSystem>().mousePosition());
  // Rebuilt here because the body may have changed height since OnEnable.
  groundPlane = engine::Plane(engine::Up(), BodyPosition());
  float enter = 0;
  if (!groundPlane.Raycast(ray, enter)) return;  // parallel to the ground, or behind the camera
  engine::Vector3 direction = ray.GetPoint(enter) - BodyPosition();
  direction.y = 0;
  // A pointer right over the body gives no usable direction, so the last one is used again.
  if (glm::dot(direction, direction) < 1e-10f)
    direction = lastDirection;
  else
    lastDirection = direction;
  SetBodyRotation(engine::LookRotation(direction, engine::Up()));
}

engine::Vector3 JoystickHazelnut::BodyPosition() const { return rb ? rb->position() : transform().position(); }

void JoystickHazelnut::SetBodyRotation(const engine::Quaternion& q) {
  if (rb)
    rb->MoveRotation(q);
  else
    transform().SetRotation(q);
}

}  // namespace game
