#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

namespace game {

// The first run's aiming hint: once the snake has made its entrance the run waits, with a stick
// that leans to and fro under a finger, until the player first touches the screen.
class TutorialJoystick : public engine::Behaviour {
 public:
  // "True" once the hint was dismissed.
  static constexpr const char* KEY = "joystickTutorial";

  // The hint as a whole, shown and hidden.
  engine::Ref<engine::GameObject> joystickTutorial;
  // What the hint's animation moves: the stick's handle and the finger on it.
  engine::Ref<engine::RectTransform> handle;
  engine::Ref<engine::RectTransform> finger;
  bool tutorialCompleted = false;
  bool levelStarted = false;

  void OnEnable() override;
  void Update() override;

  static bool Dismissed();

 private:
  void Init();
  void AnimateTutorial();
  void DisableTutorial();

  float animationSeconds_ = 0;
};

}  // namespace game
