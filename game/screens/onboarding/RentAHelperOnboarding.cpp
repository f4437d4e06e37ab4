/*
 * Runs the hire tutorial as one routine started on each menu load: it hides or shows the hire
 * button by stage level, holds the menu's buttons and waits for two presses, first on the hire
 * button, then on the recruit button. Completion is kept in PlayerPrefs, while running_ tells
 * whether there is a boarding state to undo. When the component is disabled or destroyed midway,
 * the menu is given back without marking completion, so the next menu load begins at the first
 * step.
 */
#include "game/screens/onboarding/RentAHelperOnboarding.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/data/ClassRegistry.hpp"
#include "engine/platform/PlayerPrefs.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/screens/helpers/UIRentAHelperButton.hpp"
#include "game/screens/menu/UIMenu.hpp"
#include "game/screens/onboarding/HelperTutorialLock.hpp"
#include "game/stage/StagesProgression.hpp"
#include "game/stage/helpers/WinStreakConfig.hpp"

namespace game {

COILFIRE_REGISTER_CLASS(RentAHelperOnboarding, engine::Behaviour);

bool RentAHelperOnboarding::OnboardCompleted() { return engine::PlayerPrefs::GetInt(COMPLETED_KEY, 0) == 1; }

void RentAHelperOnboarding::SetOnboardCompleted(bool completed) {
  engine::PlayerPrefs::SetInt(COMPLETED_KEY, completed ? 1 : 0);
}

void RentAHelperOnboarding::OnEnable() {
  menuLoaded_ = UIMenu::OnMenuLoaded.Subscribe([this] { StartRoutine(TutorialSequence()); });
}

void RentAHelperOnboarding::OnDisable() {
  menuLoaded_.Reset();
  Release();
}

void RentAHelperOnboarding::OnDestroy() { Release(); }

// Disable and destroy may both come here; the first call clears running_ and the second does
// nothing.
void RentAHelperOnboarding::Release() {
  if (!running_) return;
  running_ = false;
  UIMenu::SetIsBoarding(false);
  if (engine::GameObject* hand = pointer.Get()) hand->SetActive(false);
  HelperTutorialLock::Release(*this, 0, uINavigationBar.Get());
}

// The buttons, Play and every tab, held by this tutorial among any others.
void RentAHelperOnboarding::LockButtons() {
  HelperTutorialLock::Hold(*this, 0, buttonsToBLock, HelperTutorialLock::Bar(uINavigationBar));
}

void RentAHelperOnboarding::UnlockButtons() {
  // Owner and flow number must match those in LockButtons, or the hold stays.
  HelperTutorialLock::Release(*this, 0, HelperTutorialLock::Bar(uINavigationBar));
}

void RentAHelperOnboarding::MovePointer(const engine::Vector3& position, float timer) {
  HelperTutorialLock::MovePointer(HelperTutorialLock::Hand(pointer), position, timer);
}

// The flag is read after the wait, because the recruit button may be pressed meanwhile. The
// tutorial is then over, and the hand must not come back.
engine::Routine RentAHelperOnboarding::PointAtRecruitLater(float seconds) {
  co_await engine::WaitForSeconds(seconds);
  if (OnboardCompleted()) co_return;
  if (engine::Button* recruit = recruitButton.Get())
    HelperTutorialLock::PointAt(HelperTutorialLock::Hand(pointer), recruit->gameObject(), {8, -8, 0}, 0);
}

engine::Routine RentAHelperOnboarding::TutorialSequence() {
  const int level = StagesProgression::CurrentStageLevel();
  // With levelTutorial 7, level 5 only hides the button, level 6 runs the tutorial, and level 7 or
  // above counts as completed.
  if (level > levelTutorial - 1) SetOnboardCompleted(true);
  // A hire already running (one granted just before the game was closed) needs no tutorial; its
  // button is hidden until the hire is used up, so a press could never come.
  const WinStreakConfig* config = WinStreakConfig::Instance();
  if (level + 1 == levelTutorial && config && config->HelperHiredActive()) SetOnboardCompleted(true);
  if (!OnboardCompleted())
    if (UIRentAHelperButton* widget = uIRentAHelper.Get()) widget->gameObject().SetActive(false);
  if (level + 1 != levelTutorial || OnboardCompleted()) co_return;

  running_ = true;
  UIMenu::SetIsBoarding(true);
  // Presses that come before the hand (the widget's own tutorial may point first) count too.
  bool opened = false, recruited = false;
  // Declared after the two flags, so that on leaving the routine the subscriptions go first and no
  // handler outlives the flag it writes to.
  engine::Subscription openClick, recruitClick;
  if (engine::Button* b = rentAHelperButton.Get()) openClick = b->onClick.Subscribe([&opened] { opened = true; });
  if (engine::Button* b = recruitButton.Get()) recruitClick = b->onClick.Subscribe([&recruited] { recruited = true; });
  LockButtons();
  // The cast comes before the division: 300 gives 0.3 seconds, where whole numbers would give 0.
  co_await engine::WaitForSeconds(static_cast<float>(millisecondsToPopupButton) / 1000.0f);
  LockButtons();
  if (UIRentAHelperButton* widget = uIRentAHelper.Get()) widget->gameObject().SetActive(true);
  co_await engine::WaitForSeconds(0.5f);

  if (engine::Button* open = rentAHelperButton.Get(); open && !opened)
    HelperTutorialLock::PointAt(HelperTutorialLock::Hand(pointer), open->gameObject(), {-8, -8, 0}, -90);
  co_await engine::WaitUntil([&opened] { return opened; });

  if (engine::GameObject* hand = HelperTutorialLock::Hand(pointer)) hand->SetActive(false);
  // If the recruit press has already come, no hand is scheduled and the wait below passes at once.
  if (!recruited) StartRoutine(PointAtRecruitLater(3));
  co_await engine::WaitUntil([&recruited] { return recruited; });

  running_ = false;
  UIMenu::SetIsBoarding(false);
  // Set before UnlockButtons and Save, so that the save includes it and a hand still waiting in
  // PointAtRecruitLater finds it.
  SetOnboardCompleted(true);
  if (engine::GameObject* hand = HelperTutorialLock::Hand(pointer)) hand->SetActive(false);
  UnlockButtons();
  engine::PlayerPrefs::Save();
}

}  // namespace game
