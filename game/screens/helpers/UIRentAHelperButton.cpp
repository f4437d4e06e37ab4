/*
 * Runs the hire button and its window, both of which poll shared state each frame instead of being
 * told of changes. A press leads either to the window's free offer or to a rewarded advert,
 * depending on the tutorial, and both paths grant the hire through WinStreakConfig. The window has
 * two states held in showModalEnabled: false is the offer, true the confirmation. The advert path
 * opens it directly in the second state.
 */
#include "game/screens/helpers/UIRentAHelperButton.hpp"

#include <string>

#include "engine/anim/Animator.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/data/ClassRegistry.hpp"
#include "engine/tween/TransformTweens.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/core/Adverts.hpp"
#include "game/data/onboarding/Onboarding.hpp"
#include "game/stage/helpers/WinStreakConfig.hpp"

namespace game {

COILFIRE_REGISTER_CLASS(UIRentAHelperButton, engine::Behaviour);
COILFIRE_REGISTER_CLASS(UIRentAHelperModal, engine::Behaviour);

namespace {

// Called every frame by the widgets below, so it touches the object only when its state really
// changes; null is ignored.
void Show(engine::GameObject* g, bool shown) {
  if (g && g->activeSelf() != shown) g->SetActive(shown);
}

void Show(const engine::Ref<engine::RectTransform>& rect, bool shown) {
  Show(rect ? &rect->gameObject() : nullptr, shown);
}

// Without a config nothing counts as hired, so the button stays available and the count reads 0.
int HiredLeft() {
  const WinStreakConfig* config = WinStreakConfig::Instance();
  return config ? config->HiredHelperAmount() : 0;
}

int PerHire() {
  const WinStreakConfig* config = WinStreakConfig::Instance();
  return config ? config->numberHiredHelper : 0;
}

}  // namespace

bool UIRentAHelperButton::OnboardingCompleted() const {
  const Onboarding* tutorial = onboarding.Get();
  return !tutorial || tutorial->IsCompleted();
}

void UIRentAHelperButton::Start() {
  CheckLock();
  // Exactly one of the two acts: they test the tutorial's completion the opposite way.
  engine::Ref<UIRentAHelperButton> self(this);
  if (engine::Button* b = button.Get()) {
    b->onClick.Add([self] {
      if (UIRentAHelperButton* w = self.Get()) w->OpenModal();
    });
    b->onClick.Add([self] {
      if (UIRentAHelperButton* w = self.Get()) w->ShowRV();
    });
  }
  // The first hire costs no advert, so its icon would mislead. This is decided once, at the start.
  if (!OnboardingCompleted()) Show(adIcon.Get(), false);
}

void UIRentAHelperButton::OnEnable() { BounceAnimationButton(); }

// Killing with completion runs the punch to its end, so the button is not left at a half-punched
// scale from which the next bounce would start.
void UIRentAHelperButton::OnDisable() { bounce_.Kill(true); }

void UIRentAHelperButton::Update() {
  ChooseFrame();
  DisableButton();
  UpdateText();
}

// Hides the widget until its tutorial is due. It stays if there is no tutorial, if it is completed
// or if it should start now.
void UIRentAHelperButton::CheckLock() {
  Onboarding* tutorial = onboarding.Get();
  if (!tutorial || tutorial->IsCompleted() || tutorial->ShouldStart()) return;
  // Asking may have completed it (its stage lies behind): then the widget stays.
  if (!tutorial->IsCompleted()) gameObject().SetActive(false);
}

void UIRentAHelperButton::BounceAnimationButton() {
  bounce_.Kill(true);
  bounce_ = engine::DOPunchScale(gameObject().transform(), engine::Vector3(0.12f, 0.12f, 0), 0.9f, 5, 2)
                .SetEase(engine::Ease::InOutSine);
}

void UIRentAHelperButton::ChooseFrame() {
  const bool hired = HiredLeft() > 0;
  Show(hiredNoPurchased, !hired);
  Show(hiredPurchased, hired);
}

void UIRentAHelperButton::DisableButton() {
  // No second hire while one runs.
  if (engine::Button* b = button.Get()) Show(&b->gameObject(), HiredLeft() == 0);
}

void UIRentAHelperButton::UpdateText() {
  if (engine::Text* t = numbers.Get()) t->text = std::to_string(HiredLeft()) + "x";
}

void UIRentAHelperButton::OpenModal() {
  UIRentAHelperModal* m = modal.Get();
  if (!m || OnboardingCompleted()) return;
  m->gameObject().SetActive(true);
}

void UIRentAHelperButton::ShowRV() {
  // No advert is started without a window to confirm the hire in.
  if (!modal || !OnboardingCompleted()) return;
  // The callbacks hold the window and not this button, since the button may be destroyed while the
  // advert plays.
  engine::Ref<UIRentAHelperModal> window = modal;
  AdvertRules::ShowRV(
      RVPlacement::RV_RentAHelper,
      [window] {
        // The advert was watched: the hire is the player's even if the menu has gone meanwhile.
        if (WinStreakConfig* config = WinStreakConfig::Instance()) config->ApplyHiredHelper();
        if (UIRentAHelperModal* m = window.Get()) {
          // The state is set before the window appears and the content is chosen at once, so the
          // free offer does not flash up first.
          m->SetShowModalEnabled(true);
          m->gameObject().SetActive(true);
          m->ChooseContent();
        }
      },
      [] { engine::Log::Info("RV Closed"); });
}

void UIRentAHelperModal::Start() {
  engine::Ref<UIRentAHelperModal> self(this);
  if (engine::Button* b = buttonRecruit.Get())
    b->onClick.Add([self] {
      if (UIRentAHelperModal* m = self.Get()) m->RecruitHelper();
    });
  if (engine::Button* b = buttonContinue.Get())
    b->onClick.Add([self] {
      if (UIRentAHelperModal* m = self.Get()) m->CloseModal();
    });
}

void UIRentAHelperModal::Update() {
  ChooseContent();
  SetText();
}

// Shows one of the two contents and passes the same flag to the helper's animator. Update calls it
// each frame; the other callers do so to avoid waiting for the next one.
void UIRentAHelperModal::ChooseContent() {
  Show(contentDisabled, !showModalEnabled);
  Show(contentEnabled, showModalEnabled);
  if (engine::Animator* a = animatorHelper.Get()) a->SetBool("Enabled", showModalEnabled);
}

void UIRentAHelperModal::SetText() {
  // With 3 stages per hire the offer reads "It will help you for 3 stages".
  const std::string stages = std::to_string(PerHire());
  if (engine::Text* t = disableMessage.Get()) t->text = "It will help you for " + stages + " stages";
  if (engine::Text* t = enableMessage.Get())
    t->text = "Your helper will fight alongside you for " + stages + " stages!";
}

void UIRentAHelperModal::RecruitHelper() {
  // One free hire per offer: a second tap on the way to the confirmation grants nothing more.
  if (showModalEnabled) return;
  if (WinStreakConfig* config = WinStreakConfig::Instance()) config->ApplyHiredHelper();
  showModalEnabled = true;
  ChooseContent();
}

void UIRentAHelperModal::CloseModal() {
  if (!showModalEnabled) return;  // the offer is left only by recruiting
  // Going back to the offer before hiding means the next OpenModal starts with it again, and
  // RecruitHelper's guard is released.
  showModalEnabled = false;
  ChooseContent();
  gameObject().SetActive(false);
}

}  // namespace game
