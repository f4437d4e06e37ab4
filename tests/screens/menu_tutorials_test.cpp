#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/platform/PlayerPrefs.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/data/economy/CurrencyManager.hpp"
#include "game/data/economy/UpgradesService.hpp"
#include "game/data/save/StageData.hpp"
#include "game/screens/onboarding/MenuTutorials.hpp"
#include "game/screens/onboarding/OnboardingController.hpp"
#include "game/store/shop/StoreManager.hpp"
#include "game/toolkit/ui/RectTransformHelper.hpp"
#include "tests/screens/MenuFixture.hpp"

namespace {

using Brightforge::Helpers::RectTransformHelper;
using game::MenuTab;

// The menu's tab tutorials as the player meets them: on a fresh player's save, at the stages the
// menu is built with (upgrades after stage 2, guns on stage 4, the shop from stage 6).
class MenuTutorialsTest : public testing_menu::MenuFixture {
 protected:
  void SetUp() override {
    MenuFixture::SetUp();
    SetMenuTutorialsDone(false);
    // The helper's tutorials, on stages of their own, are not these.
    for (const char* key : {"OnboardingWinStreakCompleted", "OnboardingRentAHelperCompleted"})
      engine::PlayerPrefs::SetInt(key, 1);
  }
  void Open(int savedStage) {
    record<game::StageData>().stageLevel = savedStage;
    LoadMenu();
    Seconds(1.0f);  // the feature announcements and the data-driven tutorials have had their start
  }
  void Reload() {
    world->scenes().LoadScene("Menu");
    Step(1);
    Seconds(1.0f);
  }
  // The game closed and started again on the menu: only what reached the store's file is left.
  void Restart() {
    NewRun();
    game::GameScenes::Register(*world);
    LoadMenu();
    Seconds(1.0f);
  }
  engine::GameObject* Hand() {
    auto* t = world->FirstLive<game::UpgradesOnboarding>();
    return t ? t->pointer.Get() : nullptr;
  }
  bool HandOn(MenuTab tab) { return HandOn(Button(tab)->gameObject(), world->FirstLive<game::UpgradesOnboarding>()); }
  bool HandOn(engine::GameObject& target, game::MenuTutorial* tutorial) {
    engine::GameObject* hand = Hand();
    if (!hand || !hand->activeInHierarchy()) return false;
    const engine::Vector3 want = tutorial->PointerTarget(target);
    const engine::Vector3 at = RectTransformHelper::WorldPosition(*hand);
    return glm::length(at - want) < 0.01f;
  }
  bool HandShown() {
    engine::GameObject* hand = Hand();
    return hand && hand->activeInHierarchy();
  }
  // A finger on the middle of the tab button, through whatever lies over it.
  void Press(MenuTab tab) {
    const engine::Vector2 p = Button(tab)->gameObject().GetComponent<engine::RectTransform>()->ScreenRect().center();
    auto& es = world->Service<engine::EventSystem>();
    es.FeedPointerDown(0, p);
    Step(1);
    es.FeedPointerUp(0, p);
    Step(1);
  }
  bool Interactable(MenuTab tab) { return Button(tab)->BtnOpen()->interactable; }
  engine::Button* Play() { return game::UIMenu::Instance()->btnPlay.Get(); }
  bool Blocking() {
    auto* c = world->FirstLive<game::OnboardingController>();
    return c && c->IsRunning();
  }
};

TEST_F(MenuTutorialsTest, TheUpgradesTabWaitsForItsStageThenItsTutorialLeadsThere) {
  Open(0);
  EXPECT_EQ(Button(MenuTab::CharacterUpgrades)->currentState, game::ButtonState::Locked);
  EXPECT_FALSE(Interactable(MenuTab::CharacterUpgrades));
  EXPECT_FALSE(HandShown());
  EXPECT_FALSE(game::UIMenu::IsBoarding());
  EXPECT_TRUE(Play()->gameObject().activeSelf());

  // Stage 2 won: the next menu runs the tutorial.
  game::UpgradesService::SetUpgradesLevel(1);
  const float cost = game::UpgradesService::CurrentCost();
  game::CurrencyManager::SetCurrentCoins(cost / 2);
  record<game::StageData>().stageLevel = 2;
  Reload();
  EXPECT_TRUE(game::UIMenu::IsBoarding());
  EXPECT_TRUE(HandOn(MenuTab::CharacterUpgrades));
  EXPECT_FALSE(Play()->gameObject().activeSelf()) << "the player may not leave";
  EXPECT_TRUE(Interactable(MenuTab::CharacterUpgrades));
  EXPECT_TRUE(Blocking()) << "only the tab gets through";
  EXPECT_FLOAT_EQ(game::CurrencyManager::CurrentCoins(), cost * 3);
  EXPECT_EQ(game::UpgradesService::UpgradesLevel(), 1) << "what was bought stays bought";
  EXPECT_EQ(engine::PlayerPrefs::GetInt("tutorialStarted", 0), 1);

  Press(MenuTab::Home);  // swallowed by the blocker
  EXPECT_EQ(Bar()->SelectedScreen(), MenuTab::Home);
  Press(MenuTab::CharacterUpgrades);
  EXPECT_EQ(Bar()->SelectedScreen(), MenuTab::CharacterUpgrades);
  EXPECT_FALSE(HandShown());
  EXPECT_FALSE(game::UIMenu::IsBoarding());
  EXPECT_FALSE(Blocking());
  EXPECT_TRUE(Play()->gameObject().activeSelf());
  EXPECT_EQ(engine::PlayerPrefs::GetInt("tutorialStarted", 0), 0);
  EXPECT_TRUE(game::UpgradesOnboarding::OnboardCompleted());

  // Done for good: nothing at the next menu, no more coins.
  game::CurrencyManager::SetCurrentCoins(0);
  Reload();
  EXPECT_FALSE(HandShown());
  EXPECT_FALSE(game::UIMenu::IsBoarding());
  EXPECT_FALSE(Blocking());
  EXPECT_TRUE(Interactable(MenuTab::CharacterUpgrades));
  EXPECT_FLOAT_EQ(game::CurrencyManager::CurrentCoins(), 0);
}

TEST_F(MenuTutorialsTest, TheUpgradesTutorialCutShortStartsAgainAndGivesCoinsOnce) {
  const float cost = game::UpgradesService::CurrentCost();
  game::CurrencyManager::SetCurrentCoins(cost * 10);
  Open(2);
  EXPECT_FLOAT_EQ(game::CurrencyManager::CurrentCoins(), cost * 10) << "a full wallet is left alone";
  ASSERT_TRUE(HandOn(MenuTab::CharacterUpgrades));

  // The game closed before the press: the tutorial comes back from its start.
  game::CurrencyManager::SetCurrentCoins(0);
  Restart();
  EXPECT_TRUE(HandOn(MenuTab::CharacterUpgrades));
  EXPECT_TRUE(Blocking());
  EXPECT_TRUE(Interactable(MenuTab::CharacterUpgrades));
  EXPECT_FLOAT_EQ(game::CurrencyManager::CurrentCoins(), 0) << "coins are given once";

  // Pressed, yet the completion was lost: a stage later the tab is free without the tutorial.
  Press(MenuTab::CharacterUpgrades);
  engine::PlayerPrefs::SetInt("OnboardingUpgradesCompleted", 0);
  engine::PlayerPrefs::SetInt("OnboardingGunsCompleted", 1);  // the guns tutorial would have this menu
  record<game::StageData>().stageLevel = 3;
  Reload();
  EXPECT_EQ(Button(MenuTab::CharacterUpgrades)->currentState, game::ButtonState::Normal);
  EXPECT_TRUE(Interactable(MenuTab::CharacterUpgrades));
  EXPECT_FALSE(HandShown());
}

TEST_F(MenuTutorialsTest, TheGunsTabIsShutBeforeItsStageTaughtOnItAndFreeAfter) {
  engine::PlayerPrefs::SetInt("OnboardingUpgradesCompleted", 1);
  engine::PlayerPrefs::SetInt("OnboardingStoreCompleted", 1);
  struct Case {
    int saved;
    bool locked, runs;
  };
  for (const Case c : {Case{0, true, false}, Case{2, true, false}, Case{3, false, true}, Case{4, false, false}}) {
    SCOPED_TRACE(c.saved);
    record<game::StageData>().stageLevel = c.saved;
    if (c.saved == 0)
      Open(0);
    else
      Reload();
    EXPECT_EQ(Button(MenuTab::Guns)->currentState == game::ButtonState::Locked, c.locked);
    EXPECT_EQ(HandOn(MenuTab::Guns), c.runs);
    EXPECT_EQ(game::UIMenu::IsBoarding(), c.runs);
    if (!c.runs) continue;
    EXPECT_EQ(engine::PlayerPrefs::GetInt("guns_onboard_started", 0), 1);
    EXPECT_FALSE(Play()->IsInteractable());
    for (MenuTab other : {MenuTab::Home, MenuTab::CharacterUpgrades, MenuTab::Store})
      EXPECT_FALSE(Interactable(other)) << static_cast<int>(other);
    EXPECT_TRUE(Interactable(MenuTab::Guns));
    Press(MenuTab::Guns);
    EXPECT_EQ(Bar()->SelectedScreen(), MenuTab::Guns);
    EXPECT_FALSE(HandShown());
    EXPECT_FALSE(game::UIMenu::IsBoarding());
    EXPECT_TRUE(Play()->IsInteractable());
    EXPECT_TRUE(Interactable(MenuTab::Home));
    EXPECT_TRUE(game::UIGunsOnboarding::OnboardCompleted());
    // Taught: the next menu on the same stage runs nothing.
    Reload();
    EXPECT_FALSE(HandShown());
    EXPECT_FALSE(Blocking());
    EXPECT_TRUE(Interactable(MenuTab::Guns));
  }
}

TEST_F(MenuTutorialsTest, AGunsTutorialLeftUnfinishedRunsAgainOnItsStageAndFreesTheTabAfter) {
  engine::PlayerPrefs::SetInt("OnboardingUpgradesCompleted", 1);
  engine::PlayerPrefs::SetInt("OnboardingStoreCompleted", 1);
  Open(3);
  ASSERT_TRUE(HandOn(MenuTab::Guns));
  Restart();  // the game closed before the press
  EXPECT_TRUE(HandOn(MenuTab::Guns));
  EXPECT_TRUE(Blocking());
  EXPECT_TRUE(Interactable(MenuTab::Guns));
  record<game::StageData>().stageLevel = 4;  // played on without it
  Reload();
  EXPECT_FALSE(HandShown());
  EXPECT_FALSE(Blocking());
  EXPECT_TRUE(Interactable(MenuTab::Guns));
  EXPECT_NE(Button(MenuTab::Guns)->currentState, game::ButtonState::Locked);
}

TEST_F(MenuTutorialsTest, TheStoreTutorialRunsFromItsStageUntilTheFreeCoinsAreTaken) {
  engine::PlayerPrefs::SetInt("OnboardingUpgradesCompleted", 1);
  Open(4);
  EXPECT_FALSE(HandShown()) << "before its stage";

  // Free coins already taken in this window: nothing, and the tab is free.
  record<game::StageData>().stageLevel = 5;
  Reload();
  game::StoreManager::Instance()->SetCurrentCoinsRV(1);
  Reload();
  EXPECT_FALSE(HandShown());
  EXPECT_FALSE(Blocking());
  EXPECT_EQ(Button(MenuTab::Store)->currentState, game::ButtonState::Normal);

  game::StoreManager::Instance()->SetCurrentCoinsRV(0);
  Reload();
  EXPECT_TRUE(HandOn(MenuTab::Store));
  EXPECT_TRUE(Blocking());
  Restart();  // the game closed before the press: the same again
  EXPECT_TRUE(HandOn(MenuTab::Store));
  EXPECT_TRUE(Blocking());
  EXPECT_FALSE(Play()->gameObject().activeSelf());
  EXPECT_FALSE(game::StoreManager::Instance()->ScrollView()->vertical);
  for (MenuTab other : {MenuTab::Home, MenuTab::CharacterUpgrades, MenuTab::Guns})
    EXPECT_FALSE(Interactable(other)) << static_cast<int>(other);
  Press(MenuTab::CharacterUpgrades);
  EXPECT_EQ(Bar()->SelectedScreen(), MenuTab::Home);
  Press(MenuTab::Store);
  EXPECT_EQ(Bar()->SelectedScreen(), MenuTab::Store);
  EXPECT_FALSE(HandShown());
  EXPECT_FALSE(game::UIMenu::IsBoarding());
  EXPECT_TRUE(Play()->gameObject().activeSelf());
  EXPECT_TRUE(game::StoreManager::Instance()->ScrollView()->vertical);
  EXPECT_TRUE(Interactable(MenuTab::CharacterUpgrades));
  // Past the guns stage its tutorial counts as done, so the guns tab opens again too.
  EXPECT_TRUE(Interactable(MenuTab::Guns));
  EXPECT_TRUE(game::StoreOnboarding::OnboardCompleted());

  Reload();
  EXPECT_FALSE(HandShown());
  EXPECT_FALSE(Blocking());
}

TEST_F(MenuTutorialsTest, BeforeTheSecondStageTheHandPointsAtPlay) {
  Open(1);
  auto* hint = world->FirstLive<game::PlayAgainOnboarding>();
  ASSERT_NE(hint, nullptr);
  EXPECT_TRUE(HandOn(Play()->gameObject(), hint));
  EXPECT_TRUE(game::UIMenu::IsBoarding());
  EXPECT_FALSE(Interactable(MenuTab::Home)) << "the tabs shut a moment after the menu loads";
  EXPECT_FALSE(Blocking()) << "Play is a plain press";
  Play()->Press();
  Step(1);
  EXPECT_FALSE(HandShown());
  EXPECT_FALSE(game::UIMenu::IsBoarding());
}

}  // namespace
