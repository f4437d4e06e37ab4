/*
 * Shows the win streak as a count out of a maximum and, after a won stage, lets an icon fly in and
 * add the last win. The displayed number is winCountFake, which may lag one behind the config's
 * count. Start sets it one short, the menu's loaded event triggers WinOpeningAnimation, and the
 * landing of the icon in PlayIconSequence makes up the difference. Text and frame are redrawn from
 * it each frame.
 */
#include "game/screens/helpers/UIWinStreakButton.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/data/ClassRegistry.hpp"
#include "engine/tween/DOTween.hpp"
#include "engine/tween/TransformTweens.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/data/onboarding/Onboarding.hpp"
#include "game/screens/helpers/UIWinStreakModal.hpp"
#include "game/screens/menu/UIMenu.hpp"
#include "game/stage/StageManager.hpp"
#include "game/stage/helpers/WinStreakConfig.hpp"
#include "game/toolkit/helpers/Helpers.hpp"

namespace game {

COILFIRE_REGISTER_CLASS(UIWinStreakButton, engine::Behaviour);

namespace {
constexpr float kAddedIconDelay = 0.2f;
}

WinStreakConfig* UIWinStreakButton::Config() { return WinStreakConfig::Instance(); }

void UIWinStreakButton::Start() {
  // Locking comes first, but the rest still runs on a hidden widget, so it is ready when something
  // shows it again.
  CheckLock();
  InitialSettings();
  engine::Ref<UIWinStreakButton> self(this);
  if (engine::Button* b = button.Get())
    b->onClick.Add([self] {
      if (UIWinStreakButton* w = self.Get()) w->OpenModal();
    });
}

void UIWinStreakButton::OnEnable() {
  BounceAnimationButton();
  menuLoaded_ = UIMenu::OnMenuLoaded.Subscribe([this] { WinOpeningAnimation(); });
}

void UIWinStreakButton::OnDisable() {
  // The callback captures a bare this, so it must not stay subscribed while the widget is
  // disabled; OnEnable subscribes afresh.
  menuLoaded_.Reset();
  bounce_.Kill(true);
}

void UIWinStreakButton::Update() {
  ChooseFrame();
  UpdateText();
}

void UIWinStreakButton::OpenModal() {
  if (UIWinStreakModal* m = modal.Get()) m->gameObject().SetActive(true);
}

void UIWinStreakButton::CheckLock() {
  Onboarding* tutorial = onboarding.Get();
  if (!tutorial || tutorial->IsCompleted() || tutorial->ShouldStart()) return;
  // Asking may have completed it (its stage lies behind): then the widget stays.
  if (!tutorial->IsCompleted()) gameObject().SetActive(false);
}

void UIWinStreakButton::InitialSettings() {
  const WinStreakConfig* config = Config();
  if (!config) return;
  const int max = std::max(0, config->winStreakMax);
  const int clamped = config->WinCountClamped();
  // Just after a won stage the count is shown one short: the flying icon adds the win.
  const bool justWon = StageManager::StageUp() && config->WinCount() <= max;
  // With a maximum of 5, a third win just earned shows 2 and a fifth shows 4. A streak already
  // past the maximum has no win to add and shows 5. The clamp keeps a count of 0 from becoming -1.
  winCountFake = std::clamp(justWon ? clamped - 1 : clamped, 0, max);
  if (engine::RectTransform* icon = winIconCount.Get()) {
    icon->gameObject().SetActive(false);
    // The icon waits at scale 0, ready to grow when the sequence begins.
    icon->gameObject().transform().SetLocalScale(engine::Vector3(0));
  }
}

void UIWinStreakButton::BounceAnimationButton() {
  bounce_.Kill(true);
  engine::Transform& t = gameObject().transform();
  bounce_ = engine::DOPunchScale(t, engine::Vector3(0.12f, 0.12f, 0), 0.9f, 5, 2).SetEase(engine::Ease::InOutSine);
}

void UIWinStreakButton::WinOpeningAnimation() {
  const WinStreakConfig* config = Config();
  if (!config) return;
  // No stage was just played and the tutorial is done, so the true count is shown without a
  // flight.
  if (!config->ReturnedFromAStage() && config->WinStreakOnboardCompleted()) {
    winCountFake = config->WinCountClamped();
    return;
  }
  const int wins = config->WinCount();
  // These cases match those in which InitialSettings holds no win back, apart from a count of 0,
  // which has nothing to add.
  if (wins == 0 || wins > config->winStreakMax || !StageManager::StageUp()) return;
  // The delay outlives a short hide (the win-streak tutorial hides the widget and pops it in
  // again); it ends with the menu's scene, and a widget hidden when it runs plays nothing.
  engine::Ref<UIWinStreakButton> self(this);
  // With secondsToStartPopupIcon at 0.5 the icon starts after 0.7 s.
  Brightforge::Helpers::Helpers::Delay(secondsToStartPopupIcon + kAddedIconDelay, [self] {
    UIWinStreakButton* w = self.Get();
    if (w && w->gameObject().activeInHierarchy()) w->PlayIconSequence();
  });
}

void UIWinStreakButton::PlayIconSequence() {
  engine::RectTransform* icon = winIconCount.Get();
  engine::RectTransform* target = gameObject().GetComponent<engine::RectTransform>();
  engine::Ref<UIWinStreakButton> self(this);
  // The end of the flight, shared with the case that has no icon to fly, so the held-back win is
  // added either way: 2 becomes 3. The cap keeps the count within the maximum if it was already
  // full.
  auto landed = [self] {
    UIWinStreakButton* w = self.Get();
    if (!w) return;
    w->BounceAnimationButton();
    w->isAnimationEnd_ = true;
    if (WinStreakConfig* config = Config()) {
      w->winCountFake = std::min(w->winCountFake + 1, std::max(0, config->winStreakMax));
      // Clearing the mark lets a later menu load take the early exit in WinOpeningAnimation once
      // the tutorial is completed.
      config->ResetReturnedFromAStage();
    }
  };
  if (!icon || !target) {
    landed();
    return;
  }
  engine::GameObject& iconObject = icon->gameObject();
  iconObject.SetActive(true);
  engine::Transform& t = iconObject.transform();
  t.SetLocalScale(engine::Vector3(0));
  // The resting place is stored before anything moves; the flight starts here and the icon is put
  // back here afterwards.
  const engine::Vector3 from = icon->position();
  const engine::Vector3 to = target->position();
  engine::Ref<engine::RectTransform> iconRef(icon);
  // A jump of one hop, 22 units high above the straight line, written through the rectangle.
  auto jump = engine::DOVirtual::Float(0, 1, durationDoJump, [iconRef, from, to](float k) {
    if (engine::RectTransform* r = iconRef.Get()) {
      // Half a sine wave: no lift at k = 0, 22 at k = 0.5 and none again at k = 1, so the icon
      // ends exactly on the target.
      const float lift = 22.0f * std::sin(std::numbers::pi_v<float> * k);
      r->SetPosition(from + (to - from) * k + engine::Vector3(0, lift, 0));
    }
  });
  const engine::Ease ease = engine::Ease::InOutSine;
  // Grow, punch, fly and shrink run one after another, 0.9 s plus durationDoJump in all. The icon
  // is reset before the win is counted, and the link ends the sequence if the widget is destroyed.
  engine::DOTween::Sequence()
      .Append(engine::DOScale(t, engine::Vector3(1, 1, 0), 0.1f).SetEase(ease))
      .Append(engine::DOPunchScale(t, engine::Vector3(0.3f, 0.3f, 0), 0.7f, 5, 5).SetEase(ease))
      .Append(jump.SetEase(ease))
      .Append(engine::DOScale(t, engine::Vector3(0), 0.1f).SetEase(ease))
      .AppendCallback([iconRef, from] {
        if (engine::RectTransform* r = iconRef.Get()) {
          r->SetPosition(from);
          r->gameObject().SetActive(false);
        }
      })
      .AppendCallback(landed)
      .SetLink(gameObject());
}

void UIWinStreakButton::ChooseFrame() {
  // Judged by the displayed count, so the frame and sparkles change when the icon lands on the
  // last win and not before.
  const bool reached = WinStreakReached();
  auto show = [](engine::GameObject* g, bool shown) {
    if (g && g->activeSelf() != shown) g->SetActive(shown);
  };
  show(winNoReached ? &winNoReached->gameObject() : nullptr, !reached);
  show(winReached ? &winReached->gameObject() : nullptr, reached);
  show(sparkles.Get(), reached);
}

void UIWinStreakButton::UpdateText() {
  const WinStreakConfig* config = Config();
  if (engine::Text* t = numbers.Get())
    t->text = std::to_string(winCountFake) + "/" + std::to_string(config ? config->winStreakMax : 0);
}

bool UIWinStreakButton::WinStreakReached() const {
  const WinStreakConfig* config = Config();
  // At a maximum of 5 a displayed 4 is not enough; without a config the streak is never reached.
  return config && winCountFake >= config->winStreakMax;
}

}  // namespace game
