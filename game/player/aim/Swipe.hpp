#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/ui/Joystick.hpp"

namespace game {

// Swipe aim: turns by the finger's horizontal motion, frame by frame.
class Swipe : public engine::Behaviour {
 public:
  Swipe() = default;
  explicit Swipe(engine::Ref<engine::FloatingJoystick> stick) : joystick(std::move(stick)) {}

  engine::Ref<engine::FloatingJoystick> joystick;  // kept hidden while this aims
  float sensitivity = 0.4f;                        // degrees per pixel
  float lastXPos = 0;

  void OnEnable() override;
  void Update() override;
};

}  // namespace game
