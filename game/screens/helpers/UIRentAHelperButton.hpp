#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/data/AssetRef.hpp"
#include "engine/tween/Tween.hpp"

namespace engine {
class Animator;
class Button;
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class Onboarding;
class UIRentAHelperModal;

// The home tab's hire-a-helper button. Until its tutorial is completed a press opens the hire
// window, where the first hire is free; afterwards a press plays a rewarded advert that hires.
// While hired stages are left it shows how many ("3x") and cannot be pressed.
class UIRentAHelperButton : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> adIcon;
  float secondsToStartPopupIcon = 0;
  engine::Ref<engine::RectTransform> hiredNoPurchased, hiredPurchased;
  engine::Ref<engine::Text> numbers;
  engine::Ref<UIRentAHelperModal> modal;
  engine::Ref<engine::Button> button;  // on a child object: hidden while a hire runs
  engine::AssetRef<Onboarding> onboarding;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  void OpenModal();
  void ShowRV();
  void CheckLock();
  void BounceAnimationButton();
  void ChooseFrame();
  void DisableButton();
  void UpdateText();

 private:
  // No tutorial asset: nothing left to teach, the advert hires.
  bool OnboardingCompleted() const;

  engine::Tween bounce_;
};

// The hire window: the offer (recruit, the first hire free) and the confirmation (continue).
// It can only be left from the confirmation.
class UIRentAHelperModal : public engine::Behaviour {
 public:
  engine::Ref<engine::RectTransform> contentDisabled, contentEnabled;
  engine::Ref<engine::Button> buttonRecruit, buttonContinue;
  engine::Ref<engine::Text> disableMessage, enableMessage;
  engine::Ref<engine::Animator> animatorHelper;
  bool showModalEnabled = false;

  void Start() override;
  void Update() override;

  void RecruitHelper();
  void CloseModal();
  void SetShowModalEnabled(bool value) { showModalEnabled = value; }
  void ChooseContent();
  void SetText();
};

}  // namespace game
