/*
 * Runs the menu's tab bar: it shows one starting screen, slides between screens on a tab change
 * and refreshes the red dots. Taps reach UpdateScreen through UINavigationItem, and it swaps the
 * button looks and starts the slide. selectedScreen and isTransitioning guard that path: no change
 * is accepted before a first screen is set or while a slide runs. Rows come from UIMenu's static
 * table, which must be filled before this bar starts.
 */
#include "game/screens/menu/UINavigationBar.hpp"

#include <string>

#include "engine/camera/Camera.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Screen.hpp"
#include "engine/tween/Ease.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiTweens.hpp"
#include "game/core/RunState.hpp"
#include "game/core/StoreLink.hpp"
#include "game/data/analytics/CustomEventsAdapt.hpp"
#include "game/data/economy/CurrencyManager.hpp"
#include "game/data/economy/GunsService.hpp"
#include "game/data/economy/UpgradesService.hpp"
#include "game/screens/menu/TutorialGates.hpp"
#include "game/screens/menu/UIMenu.hpp"
#include "game/screens/menu/UINavigationItem.hpp"
#include "game/stage/StagesProgression.hpp"
#include "game/toolkit/ui/ButtonBehaviour.hpp"

namespace game {

namespace {

// The canvas is searched from the row's screen upwards, because the screen rectangle is what
// slides while the canvas is what gets switched on and off.
engine::Canvas* CanvasOf(const TabInformation& row) {
  engine::GameObject* screen = row.screen.Get();
  return screen ? screen->GetComponentInParent<engine::Canvas>() : nullptr;
}

void SetCanvas(const TabInformation* row, bool enabled) {
  if (engine::Canvas* c = row ? CanvasOf(*row) : nullptr) c->SetEnabled(enabled);
}

UINavigationItem* ButtonOf(const TabInformation* row) { return row ? row->button.Get() : nullptr; }

}  // namespace

void UINavigationBar::SetMenuTabToRedirect(MenuTab tab) {
  if (RunState* run = RunState::Find()) run->menuTabToRedirect_ = tab;
}

MenuTab UINavigationBar::MenuTabToRedirect() {
  const RunState* run = RunState::Find();
  return run ? run->menuTabToRedirect() : MenuTab::None;
}

void UINavigationBar::Start() { StartRoutine(StartNavigation()); }

engine::Routine UINavigationBar::StartNavigation() {
  engine::Canvas* own = gameObject().GetComponentInParent<engine::Canvas>();
  if (engine::Canvas* root = own ? own->rootCanvas() : nullptr)
    mainCamera.Reset(dynamic_cast<engine::Camera*>(root->worldCamera.Get()));
  const std::vector<TabInformation>& tabs = UIMenu::Tabs();
  // Canvases are all switched off first and the initial one is switched on after the loop, so the
  // scene may be saved with any of them enabled.
  for (std::size_t i = 0; i < tabs.size(); ++i) {
    SetCanvas(&tabs[i], false);
    if (UINavigationItem* b = tabs[i].button.Get()) b->Init(*this, static_cast<int>(i), tabs[i].tab);
  }
  engine::Log::Info("Start Navigation Bar");
  const TabInformation* initial = UIMenu::FindTab(initialScreen);
  SetCanvas(initial, true);
  if (UINavigationItem* b = ButtonOf(initial)) b->Select();
  // Set directly, because UpdateScreen refuses to work while selectedScreen is None.
  selectedScreen = initialScreen;
  ValidateResources();
  UpdateScreen(initialScreen);
  // UIMenu::Start may run after this Start in the same frame; waiting for the end of the frame
  // lets it store its redirect before it is read.
  co_await engine::WaitForEndOfFrame();
  RedirectToMenuTab();
}

void UINavigationBar::OnEnable() {
  // Both handlers capture a bare this, so they have to be dropped whenever the bar is disabled or
  // destroyed.
  currencyUpdated_ = CurrencyManager::OnCurrencyUpdated.Subscribe([this] { ValidateResources(); });
  gunSelected_ = GunsService::OnGunSelected.Subscribe([this] { ValidateResources(); });
}

void UINavigationBar::OnDisable() {
  currencyUpdated_.Reset();
  gunSelected_.Reset();
}

void UINavigationBar::OnDestroy() { OnDisable(); }

void UINavigationBar::RedirectToMenuTab() {
  const MenuTab tab = MenuTabToRedirect();
  if (tab == MenuTab::None) return;
  UpdateScreen(tab);
  // Cleared after use, so the same redirect is not followed again by a later menu of the run.
  SetMenuTabToRedirect(MenuTab::None);
}

void UINavigationBar::UpdateScreen(MenuTab tab) {
  // A request for the current tab, one before the first selection and one during a slide are
  // dropped, not queued.
  if (tab == selectedScreen || selectedScreen == MenuTab::None || isTransitioning) return;
  const TabInformation* next = UIMenu::FindTab(tab);
  if (!next) return;
  if (UINavigationItem* b = ButtonOf(UIMenu::FindTab(selectedScreen))) b->Unselect();
  // The new canvas is enabled before the slide starts, otherwise the incoming screen would move in
  // unseen. The old one stays on until the slide completes.
  SetCanvas(next, true);
  TransitionScreens(selectedScreen, tab);
  // Changed only after the call above, which needs the old tab; the slide's completion then
  // compares against the new value.
  selectedScreen = tab;
  if (UINavigationItem* b = ButtonOf(next)) b->Select();
}

engine::Canvas* UINavigationBar::GetCanvas(MenuTab tab) const {
  const TabInformation* row = UIMenu::FindTab(tab);
  return row ? CanvasOf(*row) : nullptr;
}

// Slides the old screen out and the new one in with two tweens of equal length and easing. The
// completion of the outgoing tween switches the old canvas off and lets tab changes through again.
void UINavigationBar::TransitionScreens(MenuTab currentTab, MenuTab nextTab) {
  if (isTransitioning) return;
  const TabInformation* from = UIMenu::FindTab(currentTab);
  const TabInformation* to = UIMenu::FindTab(nextTab);
  engine::GameObject* fromScreen = from ? from->screen.Get() : nullptr;
  engine::GameObject* toScreen = to ? to->screen.Get() : nullptr;
  auto* current = fromScreen ? fromScreen->GetComponent<engine::RectTransform>() : nullptr;
  auto* next = toScreen ? toScreen->GetComponent<engine::RectTransform>() : nullptr;
  UINavigationItem* fromButton = ButtonOf(from);
  UINavigationItem* toButton = ButtonOf(to);
  // These checks must come before isTransitioning is set: the flag is cleared only by the tween's
  // completion, so returning later without a tween would block the bar for good.
  if (!current || !next || !fromButton || !toButton) return;  // an editor error
  isTransitioning = true;
  CustomEventsAdapt::Navigation(StagesProgression::CurrentStageLevel(), toScreen->name() + " (GameObject)");

  const float w = static_cast<float>(engine::Screen::width());
  // A screen point's x in the local space of a rectangle's parent.
  auto localX = [this](engine::RectTransform& r, float screenX) {
    engine::Vector2 local{0, 0};
    if (auto* parent = r.transform().parent()
                           ? r.transform().parent()->gameObject().GetComponent<engine::RectTransform>()
                           : nullptr)
      engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*parent, {screenX, 0}, local);
    (void)mainCamera;
    return local.x;
  };
  float nextStart = 0, currentTarget = 0;
  // The row order gives the direction: a higher index enters from the right, a lower one from the
  // left. For a parent 1080 units wide, centred on a 1080-pixel screen at scale 1, x = w maps to
  // 540 and x = -w to -1620. Going right, the new screen starts at 2 * 540 = 1080 and the old one
  // ends at -1620; going left, the two values swap roles.
  if (toButton->MyIndex() > fromButton->MyIndex()) {
    nextStart = 2 * localX(*next, w);
    currentTarget = localX(*current, -w);
  } else {
    nextStart = localX(*next, -w);
    currentTarget = 2 * localX(*current, w);
  }
  // Placed at its start point before the tween is made, so that it moves from off screen to the
  // centre at 0.
  next->anchoredPosition = {nextStart, 0};
  engine::DOAnchorPos(*next, {0, 0}, transitionDuration).SetEase(engine::Ease::OutQuad);
  engine::Ref<UINavigationBar> self(this);
  engine::Ref<engine::GameObject> oldScreen(fromScreen), newScreen(toScreen);
  engine::DOAnchorPos(*current, {currentTarget, 0}, transitionDuration)
      .SetEase(engine::Ease::OutQuad)
      .OnComplete([self, currentTab, oldScreen, newScreen] {
        UINavigationBar* bar = self.Get();
        if (!bar) return;
        // The old screen goes unless the player has come back to it meanwhile.
        if (bar->selectedScreen != currentTab)
          if (engine::Canvas* c = bar->GetCanvas(currentTab)) c->SetEnabled(false);
        bar->isTransitioning = false;
        engine::Log::Info("_currentScreen: ", oldScreen.Get() ? oldScreen->name() : std::string(),
                          " _nextScreen: ", newScreen.Get() ? newScreen->name() : std::string());
      });
}

// The step check comes first, so cost and level requirement are asked only while a step is left.
// The stage level is compared as counted from 0: a requirement of 2 is met when the menu label
// reads "Stage 3".
bool UINavigationBar::HasUpgradeAvailable() {
  // Equal coins buy the step, as the purchase rule says; nothing is left once every step is bought.
  return UpgradesService::CurrentStepStats() &&
         CurrencyManager::HasEnoughCurrency(CurrencyType::Coins, UpgradesService::CurrentCost()) &&
         StagesProgression::CurrentStageLevel() >= UpgradesService::CurrentLevelRequirement();
}

void UINavigationBar::ValidateResources() { StartRoutine(RefreshDots()); }

// The state is read after the wait, not at the call, so a dot shows what is true five frames
// later. Several calls close together each run their own refresh, and the later ones merely set
// the same result again.
engine::Routine UINavigationBar::RefreshDots() {
  co_await engine::WaitFrames(5);
  ApplyDots();
}

void UINavigationBar::ApplyDots() {
  // A dot needs both something to collect or buy and a finished tutorial for that screen.
  if (UINavigationItem* b = btnUpgrades.Get()) b->Notification(HasUpgradeAvailable() && TutorialGates::UpgradesDone());
  if (UINavigationItem* b = btnShop.Get())
    b->Notification(StoreLink::CanClaimFreeWithoutRV() && TutorialGates::StoreDone());
  if (UINavigationItem* b = btnGuns.Get())
    b->Notification(TutorialGates::GunsDone() && GunsService::HasGunInteractAvailable());
}

void UINavigationBar::LockInteractionForAllButtons(bool onlyUnlocked) {
  if (onlyUnlocked) return;
  engine::Log::Info("LockInteractionForAllButtons");
  // Only the button's flag is cleared. currentState stays as it was, and
  // UnlockInteractionForAllButtons works out from it which tabs may be pressed again.
  for (const TabInformation& row : UIMenu::Tabs())
    if (UINavigationItem* item = row.button.Get())
      if (Brightforge::ButtonBehaviour* b = item->BtnOpen()) b->interactable = false;
}

void UINavigationBar::UnlockInteractionForAllButtons() {
  // A tab still locked for its tutorial stays locked.
  for (const TabInformation& row : UIMenu::Tabs())
    if (UINavigationItem* item = row.button.Get())
      if (Brightforge::ButtonBehaviour* b = item->BtnOpen())
        b->interactable = item->currentState != ButtonState::Locked && item->currentState != ButtonState::Unreachable;
}

}  // namespace game
