#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace game {

class UINavigationBar;
class UIRentAHelperButton;

// The hire tutorial of the menu: the hire button stays hidden until its stage, then pops in and
// the hand points at it and, once the hire window is open, at its recruit button.
class RentAHelperOnboarding : public engine::Behaviour {
 public:
  int levelTutorial = 7;
  int millisecondsToPopupButton = 300;
  engine::Ref<engine::GameObject> pointer;  // none: the tutorial layer's hand
  engine::Ref<UIRentAHelperButton> uIRentAHelper;
  engine::Ref<engine::Button> rentAHelperButton;
  engine::Ref<engine::Button> recruitButton;
  std::vector<engine::Ref<engine::Button>> buttonsToBLock;
  engine::Ref<UINavigationBar> uINavigationBar;

  static constexpr const char* COMPLETED_KEY = "rentahelperOnboardCompleted";
  static bool OnboardCompleted();
  static void SetOnboardCompleted(bool completed);

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

  void MovePointer(const engine::Vector3& position, float timer);
  bool IsRunning() const { return running_; }

 private:
  void LockButtons();
  void UnlockButtons();
  engine::Routine TutorialSequence();
  // The hand comes to the recruit button a while after the window opened; the wait belongs to
  // this component, so it ends with the menu.
  engine::Routine PointAtRecruitLater(float seconds);
  void Release();

  engine::Subscription menuLoaded_;
  bool running_ = false;
};

}  // namespace game
