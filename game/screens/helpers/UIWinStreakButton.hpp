#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Object.hpp"
#include "engine/data/AssetRef.hpp"
#include "engine/tween/Tween.hpp"

namespace engine {
class Button;
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class Onboarding;
class UIWinStreakModal;
class WinStreakConfig;

// The home tab's win-streak counter "{won}/{needed}": after a won stage a small icon flies into it
// and the count goes up by one; a full streak shows the gold frame and its sparkles. A press
// opens the win-streak window.
class UIWinStreakButton : public engine::Behaviour {
 public:
  float secondsToStartPopupIcon = 0.4f;  // 0.2 s more is always added
  float durationDoJump = 0.7f;
  engine::Ref<engine::RectTransform> winNoReached, winReached;
  engine::Ref<engine::RectTransform> winIconCount;
  engine::Ref<engine::Text> numbers;
  engine::Ref<UIWinStreakModal> modal;
  engine::Ref<engine::GameObject> sparkles;
  engine::Ref<engine::Button> button;
  // While this tutorial is neither completed nor due, the widget stays hidden.
  engine::AssetRef<Onboarding> onboarding;
  int winCountFake = 0;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  void OpenModal();
  void CheckLock();
  void InitialSettings();
  void BounceAnimationButton();
  void WinOpeningAnimation();
  void ChooseFrame();
  void UpdateText();

  bool IsAnimationEnd() const { return isAnimationEnd_; }
  bool WinStreakReached() const;

 private:
  static WinStreakConfig* Config();
  void PlayIconSequence();

  bool isAnimationEnd_ = false;
  engine::Subscription menuLoaded_;
  engine::Tween bounce_;
};

}  // namespace game
