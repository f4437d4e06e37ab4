/*
 * Starts two independent routines on each menu load: the tutorial that reveals the win-streak
 * button and waits for its press, and the one that opens the window with the earned helper. Both
 * wait for the widget's count animation, and each holds the menu lock under its own flow number,
 * so that one finishing does not free what the other still holds. Completion of the tutorial is
 * kept in PlayerPrefs; leaving the menu releases both holds.
 */
#include "game/screens/onboarding/WinStreakOnboarding.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/data/ClassRegistry.hpp"
#include "engine/platform/PlayerPrefs.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/screens/helpers/UIWinStreakButton.hpp"
#include "game/screens/helpers/UIWinStreakModal.hpp"
#include "game/screens/menu/UIMenu.hpp"
#include "game/screens/onboarding/HelperTutorialLock.hpp"
#include "game/stage/StageManager.hpp"
#include "game/stage/StagesProgression.hpp"
#include "game/stage/helpers/WinStreakConfig.hpp"

namespace game {

COILFIRE_REGISTER_CLASS(WinStreakOnboarding, engine::Behaviour);

bool WinStreakOnboarding::OnboardCompleted() { return engine::PlayerPrefs::GetInt(COMPLETED_KEY, 0) == 1; }

void WinStreakOnboarding::SetOnboardCompleted(bool completed) {
  engine::PlayerPrefs::SetInt(COMPLETED_KEY, completed ? 1 : 0);
}

WinStreakConfig* WinStreakOnboarding::Config() { return WinStreakConfig::Instance(); }

// Besides being inactive the icon is scaled to zero, so whatever shows it has to bring back the
// scale as well.
void WinStreakOnboarding::Start() {
  if (engine::RectTransform* icon = winStreakIconCount.Get()) {
    icon->gameObject().SetActive(false);
    icon->gameObject().transform().SetLocalScale(engine::Vector3(0));
  }
}

void WinStreakOnboarding::OnEnable() {
  menuLoaded_ = UIMenu::OnMenuLoaded.Subscribe([this] {
    StartRoutine(TutorialSequence());
    StartRoutine(HelperWindowSequence());
  });
}

void WinStreakOnboarding::OnDisable() {
  menuLoaded_.Reset();
  Release();
}

void WinStreakOnboarding::OnDestroy() { Release(); }

void WinStreakOnboarding::Release() {
  if (running_) {
    running_ = false;
    UIMenu::SetIsBoarding(false);
    if (engine::GameObject* hand = pointer.Get()) hand->SetActive(false);
  }
  // Outside the running_ test on purpose: the window flow holds the lock without ever setting
  // running_.
  UINavigationBar* bar = HelperTutorialLock::Bar(uINavigationBar);
  HelperTutorialLock::Release(*this, kTutorialFlow, bar);
  HelperTutorialLock::Release(*this, kWindowFlow, bar);
}

void WinStreakOnboarding::MovePointer(const engine::Vector3& position, float timer) {
  HelperTutorialLock::MovePointer(HelperTutorialLock::Hand(pointer), position, timer);
}

// The buttons, Play and every tab, held by the tutorial among any others.
void WinStreakOnboarding::LockButtons() {
  HelperTutorialLock::Hold(*this, kTutorialFlow, buttonsToBLock, HelperTutorialLock::Bar(uINavigationBar));
}

void WinStreakOnboarding::UnlockButtons() {
  HelperTutorialLock::Release(*this, kTutorialFlow, HelperTutorialLock::Bar(uINavigationBar));
}

void WinStreakOnboarding::LockMenu(bool locked) {
  if (locked)
    LockButtons();
  else
    UnlockButtons();
}

// Ends at the first of three: the widget is gone, its animation has ended, or the summed frame
// times reach secondsToWaitAnimation. The limit keeps a count that never plays from holding the
// menu locked for good.
engine::Routine WinStreakOnboarding::WaitForAnimation() {
  for (float waited = 0; waited < secondsToWaitAnimation; waited += engine::Time::deltaTime()) {
    const UIWinStreakButton* widget = uIWinStreak.Get();
    if (!widget || widget->IsAnimationEnd()) co_return;
    co_await engine::NextFrame();
  }
}

engine::Routine WinStreakOnboarding::TutorialSequence() {
  const int level = StagesProgression::CurrentStageLevel();
  // With levelTutorial 5, level 3 only hides the widget, level 4 runs the tutorial, and level 5 or
  // above counts as completed.
  if (level > levelTutorial - 1) SetOnboardCompleted(true);
  if (!OnboardCompleted())
    if (UIWinStreakButton* widget = uIWinStreak.Get()) widget->gameObject().SetActive(false);
  if (level + 1 != levelTutorial || OnboardCompleted()) co_return;

  running_ = true;
  UIMenu::SetIsBoarding(true);
  LockMenu(true);
  // A press that comes before the hand (the widget's own tutorial may point first) counts too.
  bool pressed = false;
  // Declared after the flag its handler writes to, so it is destroyed before it.
  engine::Subscription click;
  if (engine::Button* b = winStreakButton.Get()) click = b->onClick.Subscribe([&pressed] { pressed = true; });
  co_await engine::WaitForSeconds(static_cast<float>(millisecondsToPopupButton) / 1000.0f);
  LockMenu(true);
  // Shown before the wait below, which watches this widget's animation.
  if (UIWinStreakButton* widget = uIWinStreak.Get()) widget->gameObject().SetActive(true);
  co_await Nested(WaitForAnimation());
  co_await engine::WaitForSeconds(0.2f);

  if (engine::Button* button = winStreakButton.Get(); button && !pressed)
    HelperTutorialLock::PointAt(HelperTutorialLock::Hand(pointer), button->gameObject(), {8, -8, 0}, 0);
  // An early press has already set the flag, so this passes at once and the hand was never brought
  // in.
  co_await engine::WaitUntil([&pressed] { return pressed; });

  running_ = false;
  UIMenu::SetIsBoarding(false);
  // Written only after the press; a tutorial cut short before this point leaves the key as it was.
  SetOnboardCompleted(true);
  if (engine::GameObject* hand = HelperTutorialLock::Hand(pointer)) hand->SetActive(false);
  LockMenu(false);
  engine::PlayerPrefs::Save();
}

engine::Routine WinStreakOnboarding::HelperWindowSequence() {
  // All the conditions must hold, and the count must equal the maximum exactly: with a maximum of
  // 3, a count of 2 opens nothing. The lock is taken only after this test, so leaving here has
  // nothing to release.
  const WinStreakConfig* config = Config();
  if (!config || !config->HelperFreeActive() || config->WinCount() != config->winStreakMax ||
      !config->ReturnedFromAStage() || !StageManager::StageUp())
    co_return;
  HelperTutorialLock::Hold(*this, kWindowFlow, buttonsToBLock, HelperTutorialLock::Bar(uINavigationBar));
  co_await Nested(WaitForAnimation());
  co_await engine::WaitForSeconds(0.2f);
  if (UIWinStreakModal* window = uIWinStreakModal.Get()) {
    // The helper is enabled before the window is activated, so the window already has that state
    // when it appears.
    window->SetHelperEnabled(true);
    window->gameObject().SetActive(true);
  }
  // A tutorial running now (this one's own, or the hire's) keeps what it holds until its press.
  HelperTutorialLock::Release(*this, kWindowFlow, HelperTutorialLock::Bar(uINavigationBar));
}

}  // namespace game
