#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "engine/physics/Ray.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/ui/Joystick.hpp"

namespace game {

// Finger aim: while the pointer is held, the gunner faces the ground point under it at once.
// It takes over from JoystickControl when joystick aiming is off.
class JoystickHazelnut : public engine::Behaviour {
 public:
  JoystickHazelnut() = default;
  JoystickHazelnut(engine::Ref<engine::FloatingJoystick> stick, engine::Ref<engine::Rigidbody> body)
      : joystick(std::move(stick)), rb(std::move(body)) {}

  engine::Ref<engine::FloatingJoystick> joystick;  // kept hidden while this aims
  engine::Vector3 lastDirection{0, 0, 1};
  engine::Ref<engine::Rigidbody> rb;  // the gunner's body; without one the component's own object turns
  engine::Ray ray;
  engine::Plane groundPlane;

  void OnEnable() override;
  void Update() override;

 private:
  engine::Vector3 BodyPosition() const;
  void SetBodyRotation(const engine::Quaternion& q);
};

}  // namespace game
