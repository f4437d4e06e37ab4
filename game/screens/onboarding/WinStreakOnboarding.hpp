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
class RectTransform;
}  // namespace engine

namespace game {

class UINavigationBar;
class UIWinStreakButton;
class UIWinStreakModal;
class WinStreakConfig;

// The win-streak tutorial of the menu: the widget stays hidden until its stage, then pops in,
// plays its count and is pointed at until pressed. On any menu load after a won stage that filled
// the streak, it opens the win-streak window with the helper earned.
class WinStreakOnboarding : public engine::Behaviour {
 public:
  int levelTutorial = 5;
  int millisecondsToPopupButton = 300;
  // The count's animation may not play (the menu reached without a won stage): it is waited for
  // this long at most.
  float secondsToWaitAnimation = 3;
  engine::Ref<engine::GameObject> pointer;  // none: the tutorial layer's hand
  engine::Ref<UIWinStreakButton> uIWinStreak;
  engine::Ref<UIWinStreakModal> uIWinStreakModal;
  engine::Ref<engine::Button> winStreakButton;
  engine::Ref<engine::RectTransform> winStreakIconCount;
  std::vector<engine::Ref<engine::Button>> buttonsToBLock;
  engine::Ref<UINavigationBar> uINavigationBar;

  static constexpr const char* COMPLETED_KEY = "winStreakOnboardCompleted";
  static bool OnboardCompleted();
  static void SetOnboardCompleted(bool completed);
  static WinStreakConfig* Config();

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

  void MovePointer(const engine::Vector3& position, float timer);
  bool IsRunning() const { return running_; }

 private:
  // The two flows that hold the menu lock, each under its own name.
  static constexpr int kTutorialFlow = 0;
  static constexpr int kWindowFlow = 1;

  void LockButtons();
  void UnlockButtons();
  void LockMenu(bool locked);
  engine::Routine TutorialSequence();
  engine::Routine HelperWindowSequence();
  engine::Routine WaitForAnimation();
  // A flow cut short (the menu left, the game closed) gives the menu back; the key stays unwritten
  // so that the tutorial starts again from its first step.
  void Release();

  engine::Subscription menuLoaded_;
  bool running_ = false;
};

}  // namespace game
