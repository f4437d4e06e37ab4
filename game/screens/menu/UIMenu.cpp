/*
 * Sets up the menu scene: it publishes the tab table, passes on a pending redirect, wires the
 * buttons and announces at the end of the frame that the menu is loaded. OnAwake fills the static
 * table that UINavigationBar reads when it starts. Start only records the redirect in the run's
 * state; the bar carries it out after its own end-of-frame wait.
 */
#include "game/screens/menu/UIMenu.hpp"

#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/core/RunState.hpp"
#include "game/core/SceneLoader.hpp"
#include "game/core/SceneNames.hpp"
#include "game/core/StoreLink.hpp"
#include "game/data/analytics/PlayerTracking.hpp"
#include "game/data/save/MonetizationData.hpp"
#include "game/data/save/ProgressService.hpp"
#include "game/data/sound/SoundManager.hpp"
#include "game/screens/menu/UINavigationBar.hpp"
#include "game/screens/settings/UISettings.hpp"
#include "game/stage/GameManager.hpp"
#include "game/stage/StagesProgression.hpp"
#include "game/toolkit/haptics/Haptics.hpp"
#include "game/toolkit/ui/KeyEventTrigger.hpp"

namespace game {

std::vector<TabInformation>& UIMenu::tabsTable() {
  static std::vector<TabInformation> table;
  return table;
}

// The pointer goes into the static table, so it is valid only until the next OnAwake refills it;
// null means the tab has no row.
const TabInformation* UIMenu::FindTab(MenuTab tab) {
  for (const TabInformation& row : tabsTable())
    if (row.tab == tab) return &row;
  return nullptr;
}

bool UIMenu::IsBoarding() {
  const RunState* run = RunState::Find();
  return run && run->isBoarding();
}

void UIMenu::SetIsBoarding(bool boarding) {
  if (RunState* run = RunState::Find()) run->isBoarding_ = boarding;
}

void UIMenu::OnAwake() {
  std::vector<TabInformation>& table = tabsTable();
  // The table is static and outlives a menu instance, so rows left by an earlier menu must go
  // before this one's are added.
  table.clear();
  for (const TabInformation& row : tabs) {
    // Looks in the table being built, so the first row for a tab wins and a later duplicate is
    // logged and dropped.
    if (FindTab(row.tab)) {
      engine::Log::Error("UIMenu: two rows of the tab table for tab ", static_cast<int>(row.tab),
                         "; the first is kept");
      continue;
    }
    table.push_back(row);
  }
}

void UIMenu::Start() {
  // The redirect flag is used up here, so it applies to one menu start. A tab from GameManager
  // replaces the one set on the component; without a redirect the component's own value is used.
  if (GameManager::IsRedirected()) {
    GameManager::ResetRedirected();
    tabToRedirect = GameManager::TabToRedirect();
  }
  if (tabToRedirect != MenuTab::None) {
    UINavigationBar::SetMenuTabToRedirect(tabToRedirect);
    tabToRedirect = MenuTab::None;
  }
  // The stage level counts from 0, so level 0 is shown as "Stage 1".
  if (engine::Text* t = txtPlayLevel.Get())
    t->text = "Stage " + std::to_string(StagesProgression::CurrentStageLevel() + 1);
  // The button listeners hold a Ref and look the menu up at the tap, so a tap after the menu is
  // gone does nothing.
  engine::Ref<UIMenu> self(this);
  if (engine::Button* b = btnPlay.Get())
    b->onClick.Add([self] {
      if (UIMenu* m = self.Get()) m->OnTapToPlay();
    });
  if (engine::Button* b = btnSettings.Get())
    b->onClick.Add([self] {
      if (UIMenu* m = self.Get()) m->OpenSettings();
    });
  NOADSBtSetup();
  StartRoutine(RaiseLoadedAtEndOfFrame());
  PlayerTracking::SendEvent(TrackEventType::showHomeScreen, 0, false);
  GameManager::SetIsGameOver(false);
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayMusic(AudioType::bgmMenu);
}

engine::Routine UIMenu::RaiseLoadedAtEndOfFrame() {
  co_await engine::WaitForEndOfFrame();
  OnMenuLoaded.Raise();
}

void UIMenu::OnTapToPlay() {
  if (engine::Button* b = btnPlay.Get()) b->SetEnabled(false);  // no second load
  Brightforge::Haptics::Haptics::Vibrate(Brightforge::Haptics::FeedbackType::Button_click);
  PlayerTracking::SendEvent(TrackEventType::clickPlay);
  SceneLoader::Load(SceneNames::kGameplay, 0, true);
}

void UIMenu::OnEnable() {
  // This handler captures a bare this, so the subscription must not outlive the component;
  // OnDisable and OnDestroy both reset it.
  noAdsPurchased_ = StoreLink::OnNoADSPurchased.Subscribe([this] { OnNoADSPurchased(); });
}

void UIMenu::OnDisable() { noAdsPurchased_.Reset(); }

void UIMenu::OnDestroy() { noAdsPurchased_.Reset(); }

// Runs at Start and again after a no-ads purchase, so it has to give the right button from any
// earlier state. A missing save record counts as not purchased.
void UIMenu::NOADSBtSetup() {
  engine::Button* button = btnNOAds.Get();
  if (!button) return;
  const bool shown = StoreLink::AdsInteractionEnabled();
  if (button->gameObject().activeSelf() != shown) button->gameObject().SetActive(shown);
  const MonetizationData* data = ProgressService::GetProgress<MonetizationData>();
  const bool removed = data && data->NoAdsAcquired;
  if (KeyEventTrigger* trigger = button->gameObject().GetComponent<KeyEventTrigger>())
    trigger->TriggerEvent(removed ? "purchased" : "offer");
  // Without clearing, a second run would stack another tap handler, and after a purchase the old
  // one would still open the store.
  button->onClick.Clear();
  // The offer's popups stand in the shop's no-ads section: a tap opens the shop tab there.
  engine::Ref<UIMenu> self(this);
  if (!removed)
    button->onClick.Add([self] {
      if (UIMenu* m = self.Get())
        if (UINavigationBar* bar = m->uINavigationBar.Get()) bar->OpenStore();
    });
  if (removed)
    if (auto texts = button->gameObject().GetComponentsInChildren<engine::Text>(true); !texts.empty())
      texts.front()->text = "No Ads";
}

void UIMenu::OpenSettings() {
  if (UISettings* s = settings.Get()) s->OpenPanel();
}

// Hands the tab to GameManager, which is also where UIMenu::Start looks for a redirect.
void UIMenuRedirectionButton::GoToMenuRedirected() { GameManager::ReloadRedirected(tabToRedirect); }

}  // namespace game
