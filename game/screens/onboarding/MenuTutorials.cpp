/*
 * Four tutorials that lead the player through the menu with a pointing hand. Each subscribes to
 * UIMenu::OnMenuLoaded while enabled and decides at that event, from the stage level and for the
 * tabs also from saved flags, whether to start its routine. The routine raises the boarding flag
 * in UIMenu, points the hand, waits for one press and lowers the flag again. That flag is shared:
 * the guns, store and play-again tutorials do not start while it is up. The three tab tutorials
 * also wait for OnboardingController's start check before they point.
 */
#include "game/screens/onboarding/MenuTutorials.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/data/ClassRegistry.hpp"
#include "engine/platform/PlayerPrefs.hpp"
#include "engine/tween/TransformTweens.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/core/RunState.hpp"
#include "game/core/StoreLink.hpp"
#include "game/data/economy/CurrencyManager.hpp"
#include "game/data/economy/UpgradesService.hpp"
#include "game/data/save/GunsData.hpp"
#include "game/data/save/ProgressService.hpp"
#include "game/data/save/StoreData.hpp"
#include "game/data/save/UpgradesData.hpp"
#include "game/screens/guns/UIGunModal.hpp"
#include "game/screens/guns/UIGunScroll.hpp"
#include "game/screens/menu/UIMenu.hpp"
#include "game/screens/menu/UINavigationBar.hpp"
#include "game/screens/menu/UINavigationItem.hpp"
#include "game/screens/onboarding/OnboardingController.hpp"
#include "game/screens/upgrades/UIUpgradeScroll.hpp"
#include "game/stage/StagesProgression.hpp"
#include "game/toolkit/helpers/Helpers.hpp"
#include "game/toolkit/ui/ButtonBehaviour.hpp"
#include "game/toolkit/ui/RectTransformHelper.hpp"

namespace game {

COILFIRE_REGISTER_CLASS(UpgradesOnboarding, engine::Behaviour);
COILFIRE_REGISTER_CLASS(UIGunsOnboarding, engine::Behaviour);
COILFIRE_REGISTER_CLASS(StoreOnboarding, engine::Behaviour);
COILFIRE_REGISTER_CLASS(PlayAgainOnboarding, engine::Behaviour);

using Brightforge::Helpers::RectTransformHelper;

namespace {

bool PrefFlag(const char* key) { return engine::PlayerPrefs::GetInt(key, 0) == 1; }
void SetPrefFlag(const char* key, bool value) { engine::PlayerPrefs::SetInt(key, value ? 1 : 0); }

// The Play button: hidden or shut while a tutorial keeps the player in the menu.
engine::Button* Play() {
  UIMenu* menu = UIMenu::Instance();
  return menu ? menu->BtnPlay() : nullptr;
}

UINavigationItem* GunsTab() {
  const TabInformation* row = UIMenu::FindTab(MenuTab::Guns);
  return row ? row->button.Get() : nullptr;
}

}  // namespace

// --- MenuTutorial ---

void MenuTutorial::MovePointer(engine::Vector3 position, float timer) {
  engine::GameObject* hand = pointer.Get();
  if (!hand) return;
  hand->SetActive(true);
  if (timer <= 0)
    RectTransformHelper::SetWorldPosition(*hand, position);
  else
    engine::DOMove(hand->transform(), position, timer);
}

engine::Vector3 MenuTutorial::PointerTarget(const engine::GameObject& target) const {
  // On an overlay canvas the world is the screen: the offset grows with the canvas's scale.
  engine::GameObject* hand = pointer.Get();
  const engine::Canvas* canvas = hand ? hand->GetComponentInParent<engine::Canvas>(true) : nullptr;
  // With the default offset (20, 30, 0) and a canvas scale of 2, the offset added is (40, 60, 0).
  // With no hand or no canvas the scale is 1 and the offset goes in unchanged.
  const float scale = canvas ? canvas->scaleFactor() : 1;
  return RectTransformHelper::WorldPosition(target) + pointerOffset * scale;
}

void MenuTutorial::PointAt(const engine::GameObject& target) {
  // Lab can leave the hand turned, so the rotation is put back first.
  if (engine::GameObject* hand = pointer.Get()) hand->transform().SetEulerAngles({0, 0, 0});
  MovePointer(PointerTarget(target), 0);
}

void MenuTutorial::SetBoarding(bool boarding) {
  // Remembers that this tutorial raised the shared flag, so OnDestroy lowers it only for the one
  // that did.
  boarding_ = boarding;
  UIMenu::SetIsBoarding(boarding);
}

void MenuTutorial::OnDestroy() {
  // A menu left mid-tutorial leaves no tutorial running behind it.
  if (boarding_) SetBoarding(false);
}

void MenuTutorial::HidePointer() {
  if (engine::GameObject* hand = pointer.Get()) hand->SetActive(false);
}

// The wait also ends when the button or the tutorial is gone, and a null button gives nothing to
// wait for, so callers must check pressed_ afterwards. Clearing it first keeps the press of an
// earlier wait from counting.
engine::detail::RoutineAwait MenuTutorial::WaitForPress(Brightforge::ButtonBehaviour* button) {
  pressed_ = false;
  if (!button) return engine::WaitFrames(0);
  engine::Ref<MenuTutorial> self(this);
  // The listener outlives the wait; it only counts while this tutorial is alive.
  button->AddListener(
      [self] {
        if (MenuTutorial* t = self.Get()) t->pressed_ = true;
      },
      Brightforge::InteractionType::ClickUp, false);
  engine::Ref<Brightforge::ButtonBehaviour> watched(button);
  return engine::WaitUntil([self, watched] { return !self.Get() || self->pressed_ || !watched.Get(); });
}

engine::detail::RoutineAwait MenuTutorial::WaitForDataTutorials() {
  engine::Ref<MenuTutorial> self(this);
  return engine::WaitUntil([self] {
    if (!self.Get()) return true;
    OnboardingController* c = self->world().FirstLive<OnboardingController>();
    return !c || c->StartChecked();
  });
}

// --- UpgradesOnboarding ---

bool UpgradesOnboarding::IsRunTutorial() {
  const RunState* run = RunState::Find();
  return run && run->upgradesTutorialDue();
}

void UpgradesOnboarding::SetRunTutorial(bool due) {
  if (RunState* run = RunState::Find()) run->upgradesTutorialDue_ = due;
}

bool UpgradesOnboarding::OnboardStarted() { return PrefFlag(STARTED_KEY); }
void UpgradesOnboarding::SetOnboardStarted(bool started) { SetPrefFlag(STARTED_KEY, started); }

bool UpgradesOnboarding::OnboardCompleted() {
  const UpgradesData* d = ProgressService::GetProgress<UpgradesData>();
  return d && d->upgradesOnboardCompleted();
}

// Two sources: the run's flag starts the tutorial the first time, and the saved started flag
// brings back one that began but never got its press.
bool UpgradesOnboarding::IsDue() const { return !OnboardCompleted() && (IsRunTutorial() || OnboardStarted()); }

void UpgradesOnboarding::OnEnable() {
  // Locked only before the tutorial stage: past it the tab is free, taught or not, so a tutorial
  // that never completed cannot leave it locked.
  if (UINavigationItem* b = button.Get();
      b && !OnboardCompleted() && !IsDue() && StagesProgression::CurrentStageLevel() < levelTutorial)
    b->Lock();
  // The order matters: OnLevelCompleted may set the run's flag that StartTutorial reads through
  // IsDue. Swapped, the tutorial would come one menu load late.
  menuLoaded_ = UIMenu::OnMenuLoaded.Subscribe([this] {
    OnLevelCompleted();
    StartTutorial();
  });
}

// The handler holds a bare this, so the subscription must not outlive the component; OnDestroy
// calls this too.
void UpgradesOnboarding::OnDisable() { menuLoaded_.Reset(); }

void UpgradesOnboarding::ValidateLevel(int tergetlevel) {
  if (levelTutorial != tergetlevel + 1 || OnboardCompleted()) return;
  if (UINavigationItem* b = button.Get()) b->Unselect();
  SetRunTutorial(true);
}

// ValidateLevel adds back the 1 taken off here, so the test comes down to the stage level
// equalling levelTutorial: with both at 2, this passes 1, and 1 + 1 matches.
void UpgradesOnboarding::OnLevelCompleted() { ValidateLevel(StagesProgression::CurrentStageLevel() - 1); }

void UpgradesOnboarding::LabelTutorial() {
  if (UIUpgradeScroll* list = world().FindObjectOfType<UIUpgradeScroll>()) list->ScrollEnable(false);
}

void UpgradesOnboarding::StartTutorial() {
  if (!IsDue()) return;
  StartRoutine(RunTutorial());
}

engine::Routine UpgradesOnboarding::RunTutorial() {
  SetBoarding(true);
  // The run's flag is spent here and the saved one takes over, so a tutorial cut short before the
  // press is due again at the next menu load.
  SetRunTutorial(false);
  SetOnboardStarted(true);
  const float cost = UpgradesService::CurrentCost();
  engine::Log::Info("Upgrades Onboarding Cost: ", cost);
  // Enough for a few steps, once: a tutorial run again gives nothing more, and what was bought
  // stays bought.
  if (!PrefFlag(COINS_GIVEN_KEY)) {
    // The wallet is raised to three times the current cost, not added to: at a cost of 50 the
    // target is 150, so 40 coins become 150 and 200 stay 200.
    const float target = cost * 3;
    if (CurrencyManager::CurrentCoins() < target) CurrencyManager::SetCurrentCoins(target);
    SetPrefFlag(COINS_GIVEN_KEY, true);
    engine::PlayerPrefs::Save();
  }
  engine::Log::Info("Upgrades Onboarding Current Coins : ", CurrencyManager::CurrentCoins());
  if (engine::Button* play = Play()) play->gameObject().SetActive(false);

  UINavigationItem* tab = button.Get();
  if (!tab) co_return;
  // Shut until the wait below is over: WaitForPress has not attached its listener yet, so a press
  // now would go uncounted.
  if (Brightforge::ButtonBehaviour* open = tab->BtnOpen()) open->interactable = false;
  co_await WaitForDataTutorials();
  // Resolved again, since the tab may have been destroyed during the wait and the old pointer
  // would dangle.
  tab = button.Get();
  if (!tab) co_return;
  tab->gameObject().SetActive(true);
  tab->Select();
  tab->Unselect();
  PointAt(tab->gameObject());
  engine::Log::Info("Upgrades Onboarding Started");
  co_await WaitForPress(tab->BtnOpen());
  if (!pressed_) co_return;

  engine::Log::Info("Upgrades Onboarding Button Clicked");
  HidePointer();
  // Cleared at the press, not at completion. Completion is read from UpgradesData, and until it is
  // reported there ValidateLevel can make the tutorial due again at the same level.
  SetOnboardStarted(false);
  if (const TabInformation* home = UIMenu::FindTab(MenuTab::Home))
    if (UINavigationItem* b = home->button.Get()) b->Unselect();
  SetBoarding(false);
  if (engine::Button* play = Play()) play->gameObject().SetActive(true);
  engine::Log::Info("Upgrades Onboarding Completed");
}

// --- UIGunsOnboarding ---

bool UIGunsOnboarding::OnboardStarted() { return PrefFlag(STARTED_KEY); }
void UIGunsOnboarding::SetOnboardStarted(bool started) { SetPrefFlag(STARTED_KEY, started); }

bool UIGunsOnboarding::OnboardCompleted() {
  const GunsData* d = ProgressService::GetProgress<GunsData>();
  return d && d->gunsOnboardCompleted();
}

void UIGunsOnboarding::OnEnable() {
  menuLoaded_ = UIMenu::OnMenuLoaded.Subscribe([this] { ValidateLevel(); });
}

void UIGunsOnboarding::OnDisable() { menuLoaded_.Reset(); }

UINavigationBar* UIGunsOnboarding::Bar() {
  if (!_uINavigationBar) _uINavigationBar.Reset(world().FindObjectOfType<UINavigationBar>());
  return _uINavigationBar.Get();
}

UIGunScroll* UIGunsOnboarding::Guns() {
  if (!_uIGuns) _uIGuns.Reset(world().FindObjectOfType<UIGunScroll>(true));
  return _uIGuns.Get();
}

// With levelTutorial 4, a stage level of 3 starts the tutorial, 0 to 2 lock the tab unless the
// tutorial was already started, and 4 or more frees it, as does completion at any level.
void UIGunsOnboarding::ValidateLevel() {
  const int saved = StagesProgression::CurrentStageLevel();
  UINavigationItem* tab = GunsTab();
  if (!OnboardCompleted() && saved <= levelTutorial - 1) {
    // Another tab's tutorial has this menu load; this one comes at the next.
    if (UIMenu::IsBoarding()) return;
    // RunOnboard leaves the started flag set after the press, so the tutorial can run again at
    // later menu loads until GunsData reports it completed or its stage is passed.
    if (OnboardStarted() || saved + 1 == levelTutorial)
      StartRoutine(RunOnboard());
    else if (tab)
      tab->Lock();
    return;
  }
  // Past the tutorial stage the tab is free, taught or not.
  if (!UIMenu::IsBoarding() && tab) tab->Unselect();
}

// Shuts or opens together the guns list's scrolling, its modal's close button, Play and the tabs;
// a piece that is not found is skipped. RunOnboard locks before its waits and unlocks after the
// press.
void UIGunsOnboarding::SetLocks(bool locked) {
  if (UIGunScroll* guns = Guns()) {
    guns->ScrollEnable(!locked);
    if (UIGunModal* modal = guns->Modal())
      if (engine::Button* close = modal->closeBtn.Get()) close->SetInteractable(!locked);
  }
  if (engine::Button* play = Play()) play->SetInteractable(!locked);
  if (UINavigationBar* bar = Bar()) {
    if (locked)
      bar->LockInteractionForAllButtons(false);
    else
      bar->UnlockInteractionForAllButtons();
  }
}

engine::Routine UIGunsOnboarding::RunOnboard() {
  SetBoarding(true);
  SetOnboardStarted(true);
  engine::Log::Info("Running guns onboard");
  SetLocks(true);
  co_await WaitForDataTutorials();
  UINavigationItem* tab = GunsTab();
  if (!tab) co_return;
  tab->Select();
  tab->Unselect();
  PointAt(tab->gameObject());
  co_await WaitForPress(tab->BtnOpen());
  if (!pressed_) co_return;
  HidePointer();
  SetLocks(false);
  SetBoarding(false);
}

// --- StoreOnboarding ---

bool StoreOnboarding::StoreOpened() {
  const StoreData* d = ProgressService::GetProgress<StoreData>();
  return d && d->storeOpened;
}

void StoreOnboarding::SetStoreOpened(bool opened) {
  if (StoreData* d = ProgressService::GetProgress<StoreData>()) d->storeOpened = opened;
}

bool StoreOnboarding::OnboardCompleted() {
  const StoreData* d = ProgressService::GetProgress<StoreData>();
  return d && d->storeOnboardingCompleted();
}

void StoreOnboarding::OnEnable() {
  menuLoaded_ = UIMenu::OnMenuLoaded.Subscribe([this] { CheckTutorial(); });
}

void StoreOnboarding::OnDisable() { menuLoaded_.Reset(); }

void StoreOnboarding::SetShopScroll(bool vertical) { StoreLink::SetScrollVertical(vertical); }

void StoreOnboarding::CheckTutorial() {
  // Cleared at every menu load: a tutorial cut short never leaves its data-driven half waiting.
  SetPrefFlag(RUNNING_KEY, false);
  // With levelShowTutorial 6, the first stage level that goes on is 5.
  if (StagesProgression::CurrentStageLevel() < levelShowTutorial - 1 || StoreOpened()) return;
  // Another tab's tutorial has this menu load.
  if (UIMenu::IsBoarding()) return;
  // Without the shop in the scene there are no free coins to lead to.
  if (StoreLink::FreeCoinsClaimed() != 0 || OnboardCompleted())
    engine::Log::Info("Store onboarding already completed");
  else
    StartRoutine(RunTutorial());
  // Reached both when the tutorial starts and when it was already done; the early returns above
  // leave the tab as it is.
  if (UINavigationItem* b = btnStore.Get()) b->Unselect();
}

engine::Routine StoreOnboarding::RunTutorial() {
  SetBoarding(true);
  // Must be set before the wait below: the controller picks its tutorial before it reports
  // StartChecked, and the data-driven one needs this flag by then.
  SetPrefFlag(RUNNING_KEY, true);
  if (engine::Button* play = Play()) play->gameObject().SetActive(false);
  SetShopScroll(false);
  UINavigationBar* bar = world().FindObjectOfType<UINavigationBar>();
  if (bar) bar->LockInteractionForAllButtons(false);
  co_await WaitForDataTutorials();
  UINavigationItem* tab = btnStore.Get();
  if (!tab) co_return;
  // The lock above covers this tab as well, so it alone is reopened, once the controller's check
  // is over.
  if (Brightforge::ButtonBehaviour* open = tab->BtnOpen()) open->interactable = true;
  tab->gameObject().SetActive(true);
  PointAt(tab->gameObject());
  co_await WaitForPress(tab->BtnOpen());
  if (!pressed_) co_return;
  HidePointer();
  SetPrefFlag(RUNNING_KEY, false);
  if (engine::Button* play = Play()) play->gameObject().SetActive(true);
  SetBoarding(false);
  SetShopScroll(true);
  // Searched for again, since the bar found before the waits may be gone. The guns button is set
  // after this call, or the general unlock would open it too.
  if (UINavigationBar* b = world().FindObjectOfType<UINavigationBar>()) b->UnlockInteractionForAllButtons();
  // The guns tab stays shut until its own tutorial.
  if (UINavigationItem* guns = GunsTab())
    if (Brightforge::ButtonBehaviour* open = guns->BtnOpen()) open->interactable = UIGunsOnboarding::OnboardCompleted();
  ProgressService::SaveAllProgress();
}

// --- PlayAgainOnboarding ---

void PlayAgainOnboarding::OnEnable() {
  menuLoaded_ = UIMenu::OnMenuLoaded.Subscribe([this] {
    // Nothing is saved for this hint, so it comes back at each menu load while the stage level is
    // 1 and no other tutorial is boarding.
    if (StagesProgression::CurrentStageLevel() == 1 && !UIMenu::IsBoarding()) StartRoutine(RunHint());
  });
}

void PlayAgainOnboarding::OnDisable() {
  menuLoaded_.Reset();
  // The press handler writes to a local of RunHint, so it must go before that routine's frame
  // does.
  playPressed_.Reset();
}

// The offset is added as it is, in world units, without the canvas scaling of PointerTarget.
void PlayAgainOnboarding::Lab(const engine::GameObject& pos, engine::Vector3 offset, engine::Vector3 angle) {
  if (engine::GameObject* hand = pointer.Get()) hand->transform().SetEulerAngles(angle);
  MovePointer(RectTransformHelper::WorldPosition(pos) + offset, 0);
}

engine::Routine PlayAgainOnboarding::RunHint() {
  SetBoarding(true);
  // The delayed call may fire after this component is gone, so it holds a reference rather than
  // this.
  engine::Ref<PlayAgainOnboarding> self(this);
  // The tabs shut a moment later, on their own clock: the press may come first.
  Brightforge::Helpers::Helpers::Delay(0.2f, [self] {
    if (!self.Get()) return;
    if (UINavigationBar* bar = self->world().FindObjectOfType<UINavigationBar>(true))
      bar->LockInteractionForAllButtons(false);
  });
  engine::Button* play = playAgainBtn.Get();
  if (!play) co_return;
  PointAt(play->gameObject());
  // Lives in the coroutine frame, so the captured reference stays valid across the wait. The
  // subscription has to be dropped before the routine returns, which is why the Reset comes ahead
  // of the test of pressed.
  bool pressed = false;
  playPressed_ = play->onClick.Subscribe([&pressed] { pressed = true; });
  engine::Ref<engine::Button> watched(play);
  co_await engine::WaitUntil([&pressed, watched] { return pressed || !watched.Get(); });
  playPressed_.Reset();
  if (!pressed) co_return;
  HidePointer();
  SetBoarding(false);
  engine::PlayerPrefs::Save();
}

}  // namespace game
