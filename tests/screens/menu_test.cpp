/*
 * Drives the menu scene frame by frame and checks its tab bar, red dots and no-adverts offer
 * through the fixture's helpers. A tap goes through a tab button, which raises the tab event and
 * the click tracking, and then the bar decides whether to slide. A redirect reaches the bar
 * without that event. Most results settle only after some frames or once a slide has ended, so
 * each check depends on the steps taken before it. Saved stage, coins and tutorial completion are
 * set up front because the buttons derive their lock and dot from them.
 */
#include <gtest/gtest.h>

#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/data/economy/UpgradesService.hpp"
#include "game/data/save/ProgressService.hpp"
#include "game/data/save/UpgradesData.hpp"
#include "game/stage/GameManager.hpp"
#include "game/store/adverts/MonetizationSystem.hpp"
#include "game/toolkit/ui/KeyEventTrigger.hpp"
#include "tests/screens/MenuFixture.hpp"

namespace {

using game::MenuTab;

class MenuTest : public testing_menu::MenuFixture {};

TEST_F(MenuTest, TabsSlideOneAtATimeAndEveryTapIsHeard) {
  LoadMenu();
  Step(2);
  game::UINavigationBar* bar = Bar();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->SelectedScreen(), MenuTab::Home);
  EXPECT_TRUE(CanvasOn(MenuTab::Home));
  EXPECT_FALSE(CanvasOn(MenuTab::CharacterUpgrades));
  EXPECT_FALSE(CanvasOn(MenuTab::Store));
  EXPECT_EQ(Button(MenuTab::Home)->currentState, game::ButtonState::Selected);

  // The callback writes to heard by reference, so heard is declared first and outlives the
  // subscription object.
  std::vector<MenuTab> heard;
  auto listen = game::UINavigationItem::OnMenuChanged.Subscribe([&](MenuTab t) { heard.push_back(t); });
  Tap(MenuTab::CharacterUpgrades);
  EXPECT_EQ(bar->SelectedScreen(), MenuTab::CharacterUpgrades);
  EXPECT_TRUE(bar->IsTransitioning());
  EXPECT_TRUE(CanvasOn(MenuTab::Home)) << "both screens show while they slide";
  EXPECT_TRUE(CanvasOn(MenuTab::CharacterUpgrades));
  Tap(MenuTab::Guns);  // refused while the slide runs, yet heard and tracked
  EXPECT_EQ(bar->SelectedScreen(), MenuTab::CharacterUpgrades);
  EXPECT_FALSE(CanvasOn(MenuTab::Guns));
  // Long enough for the slide to finish. Until then the bar refuses other tabs, and the old
  // screen's canvas stays on.
  Seconds(0.6f);
  EXPECT_FALSE(bar->IsTransitioning());
  EXPECT_FALSE(CanvasOn(MenuTab::Home));
  auto* screen = game::UIMenu::FindTab(MenuTab::CharacterUpgrades)->screen->GetComponent<engine::RectTransform>();
  EXPECT_NEAR(screen->anchoredPosition.x, 0, 0.01f);
  EXPECT_EQ(Button(MenuTab::Home)->currentState, game::ButtonState::Normal);
  EXPECT_EQ(Button(MenuTab::CharacterUpgrades)->currentState, game::ButtonState::Selected);

  Tap(MenuTab::CharacterUpgrades);  // the tab shown: nothing moves
  EXPECT_FALSE(bar->IsTransitioning());
  // Three taps, three events: the accepted one, the one refused during the slide and the one on
  // the tab already shown. The event reports a tap, not a change of screen, so a listener has to
  // ask the bar what is open.
  EXPECT_EQ(heard, (std::vector<MenuTab>{MenuTab::CharacterUpgrades, MenuTab::Guns, MenuTab::CharacterUpgrades}));
  EXPECT_EQ(Tracked("clickUpgrades"), 2);
  EXPECT_EQ(Tracked("clickWeapons"), 1);

  Tap(MenuTab::Store);
  Seconds(0.6f);
  EXPECT_TRUE(CanvasOn(MenuTab::Store));
  EXPECT_FALSE(CanvasOn(MenuTab::CharacterUpgrades));
}

TEST_F(MenuTest, ARedirectOpensItsTabAtTheEndOfTheFirstFrameOnlyOnce) {
  LoadMenu();
  Step(2);
  std::vector<MenuTab> heard;
  auto listen = game::UINavigationItem::OnMenuChanged.Subscribe([&](MenuTab t) { heard.push_back(t); });
  int loaded = 0;
  // Subscribed after the first menu has loaded, so loaded counts only later loads: 1 after the
  // redirect, 2 after the plain reload.
  auto menuLoaded = game::UIMenu::OnMenuLoaded.Subscribe([&] {
    ++loaded;
    // The tutorials start here: the bar's buttons are ready for them.
    EXPECT_EQ(Button(MenuTab::Guns)->MyIndex(), 2);
    EXPECT_EQ(Button(MenuTab::Guns)->Tab(), MenuTab::Guns);
  });
  engine::GameObject* g = world->CreateGameObject("Redirect");
  auto* redirect = g->AddComponent<game::UIMenuRedirectionButton>();
  redirect->tabToRedirect = MenuTab::Guns;
  // Leaves the redirect pending across the scene load. The new menu takes it in its first frame,
  // which is why the flag is still set here and cleared two steps later.
  redirect->GoToMenuRedirected();
  EXPECT_TRUE(game::GameManager::IsRedirected());
  Step(1);  // the menu loads at the end of this frame
  Step(1);  // its first frame
  EXPECT_FALSE(game::GameManager::IsRedirected()) << "the redirect is taken once";
  EXPECT_EQ(loaded, 1);
  EXPECT_EQ(Bar()->SelectedScreen(), MenuTab::Guns);
  EXPECT_TRUE(Bar()->IsTransitioning()) << "it slides in from the initial tab";
  EXPECT_TRUE(heard.empty()) << "only taps raise the tab event";
  EXPECT_EQ(Tracked("clickWeapons"), 0);

  // A plain reload with no new redirect has to land on Home. A redirect that was not used up would
  // open Guns again.
  world->scenes().LoadScene("Menu");
  Step(3);
  EXPECT_EQ(Bar()->SelectedScreen(), MenuTab::Home);
  EXPECT_EQ(loaded, 2);
}

TEST_F(MenuTest, ATabWaitsForItsTutorialUnlessItsStageHasCome) {
  struct Case {
    const char* name;
    int stageLevel;  // saved, 0-based
    int stageForceUnlock;
    bool due, completed;
    bool locked;
  };
  // The saved level is 0-based and stageForceUnlock is 1-based: saved 1 is stage 2, below 3, so
  // locked; saved 2 is stage 3, so free. A stageForceUnlock of 0 never frees the tab by stage, or
  // the "not due" row on stage 1 would be open.
  const std::vector<Case> cases = {
      {"not due", 0, 0, false, false, true},
      {"before the force-unlock stage", 1, 3, false, false, true},
      {"on the force-unlock stage", 2, 3, false, false, false},
      {"past the force-unlock stage", 5, 3, false, false, false},
      {"due", 0, 0, true, false, false},
      {"completed", 0, 0, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a new run, so the scenes are registered again and the stage is saved before
    // the menu loads.
    NewRun();
    game::GameScenes::Register(*world);
    SetStageLevel(c.stageLevel);
    LoadMenu();
    game::Onboarding* tutorial = MakeTutorial("ShopTab", c.due);
    tutorial->SetIsCompleted(c.completed);
    // The shop tab: no coded tutorial of the menu locks or frees it.
    game::UINavigationItem* guns = Button(MenuTab::Store);
    // The variable guns holds the Store button here. Its tutorial and stage are set after the load
    // but before the two frames in which the button settles its state.
    guns->onboarding = engine::AssetRef<game::Onboarding>(tutorial);
    guns->stageForceUnlock = c.stageForceUnlock;
    Step(2);
    EXPECT_EQ(guns->currentState == game::ButtonState::Locked, c.locked);
    EXPECT_EQ(guns->BtnOpen()->interactable, !c.locked);
    if (c.locked) {
      Tap(MenuTab::Store);
      EXPECT_EQ(Bar()->SelectedScreen(), MenuTab::Home) << "a locked tab does not open";
    }
    // A tutorial locks every button and then lets them go: a locked tab stays locked.
    Bar()->LockInteractionForAllButtons(false);
    EXPECT_FALSE(Button(MenuTab::Home)->BtnOpen()->interactable);
    Bar()->UnlockInteractionForAllButtons();
    EXPECT_TRUE(Button(MenuTab::Home)->BtnOpen()->interactable);
    EXPECT_EQ(guns->BtnOpen()->interactable, !c.locked);
    // Every case uses the same tutorial name, so a completion left set could carry over into the
    // next case.
    tutorial->SetIsCompleted(false);
  }
}

TEST_F(MenuTest, RedDotsShowWhatCanBeBoughtOrClaimedOnceTheirTutorialsAreDone) {
  LoadMenu();
  Step(8);
  game::UINavigationItem* upgradesTab = Button(MenuTab::CharacterUpgrades);
  game::UINavigationItem* guns = Button(MenuTab::Guns);
  // The limits below are built around this cost. It must be above zero, or having no coins would
  // already be enough to buy.
  const float cost = game::UpgradesService::CurrentCost();
  ASSERT_GT(cost, 0);
  EXPECT_FALSE(upgradesTab->HasNotification());
  EXPECT_FALSE(guns->HasNotification());
  EXPECT_TRUE(Button(MenuTab::Store)->HasNotification()) << "a new player's free coins wait in the shop";

  struct Case {
    float coins;
    bool upgradesDot;
  };
  // The limit is inclusive: at a cost of 100, 99 coins leave the dot off and 100 light it. From
  // the second case on, each amount flips the dot, so the check after four frames shows that the
  // old value is still held and the one after six that the new one has arrived.
  for (const Case c : {Case{cost - 1, false}, Case{cost, true}, Case{0, false}, Case{cost + 1, true}}) {
    SCOPED_TRACE(c.coins);
    const bool before = upgradesTab->HasNotification();
    game::CurrencyManager::SetCurrentCoins(c.coins);
    Step(4);
    EXPECT_EQ(upgradesTab->HasNotification(), before) << "not before five frames";
    Step(2);
    EXPECT_EQ(upgradesTab->HasNotification(), c.upgradesDot);
  }
  game::CurrencyManager::SetCurrentCoins(100000);
  Step(6);
  EXPECT_TRUE(guns->HasNotification()) << "the pistol's next level";

  // A tutorial still to come keeps its tab's dot off.
  game::Onboarding* tutorial = MakeTutorial("UpgradesTutorial", false);
  upgrades().upgradesOnboarding = engine::AssetRef<game::Onboarding>(tutorial);
  // Each amount differs from the one before, so the refresh does not depend on how setting an
  // equal amount is treated.
  game::CurrencyManager::SetCurrentCoins(100001);
  Step(6);
  EXPECT_FALSE(upgradesTab->HasNotification());
  tutorial->SetIsCompleted(true);
  game::CurrencyManager::SetCurrentCoins(100002);
  Step(6);
  EXPECT_TRUE(upgradesTab->HasNotification());
  tutorial->SetIsCompleted(false);

  // Every step bought: nothing left to buy.
  game::UpgradesService::SetUpgradesLevel(game::UpgradesService::TotalSteps());
  game::CurrencyManager::SetCurrentCoins(1e9f);
  Step(6);
  EXPECT_FALSE(upgradesTab->HasNotification());
}

}  // namespace

namespace {

TEST_F(MenuTest, TheNoAdsOfferShowsOnceAdvertsHaveStartedAndStopsSellingOnceBought) {
  // Set before the menu loads, since the offer's visibility is checked on a freshly loaded menu.
  // The later change to 1 is likewise followed by a reload.
  game::RemoteVars::interstitialStartingLevel = 99;
  LoadMenu();
  Step(2);
  engine::Button* noAds = game::UIMenu::Instance()->btnNOAds.Get();
  ASSERT_NE(noAds, nullptr);
  EXPECT_FALSE(noAds->gameObject().activeSelf()) << "no adverts yet, nothing to remove";

  game::RemoteVars::interstitialStartingLevel = 1;
  world->scenes().LoadScene("Menu");
  Step(3);
  // The reload builds another menu, so the button is fetched again instead of using the pointer
  // into the old scene.
  noAds = game::UIMenu::Instance()->btnNOAds.Get();
  ASSERT_TRUE(noAds->gameObject().activeSelf());
  EXPECT_EQ(noAds->GetComponent<game::KeyEventTrigger>()->LastKey(), "offer");
  noAds->Press();
  EXPECT_EQ(Bar()->SelectedScreen(), MenuTab::Store) << "the offer stands in the shop";

  // No frame is stepped before the next checks: the button has to change its key and label during
  // the purchase call itself.
  game::MonetizationSystem::PurchaseNOAds();
  EXPECT_EQ(noAds->GetComponent<game::KeyEventTrigger>()->LastKey(), "purchased");
  EXPECT_EQ(noAds->gameObject().GetComponentsInChildren<engine::Text>(true).front()->text, "No Ads");
  // Lets the slide to the shop end first, because a tap on Home during it would be refused and the
  // last check would start from the wrong tab.
  Seconds(0.6f);
  Tap(MenuTab::Home);
  Seconds(0.6f);
  noAds->Press();
  EXPECT_EQ(Bar()->SelectedScreen(), MenuTab::Home) << "a tap does nothing once adverts are gone";
}

}  // namespace
