/*
 * Drives the upgrades tab of the loaded menu: buying steps with coins, earning premium steps
 * through an advert, and scrolling to the player's progress. Each test sets coins, stage or level
 * first, opens the tab, then presses cards and compares the views with UpgradesService, the wallet
 * and the recorded adverts and analytics. Coin progress is one level number, while premium
 * upgrades are a separate list of step indices. Several tests end with NewRun to check what was
 * saved.
 */
#include <gtest/gtest.h>

#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/data/economy/UpgradesService.hpp"
#include "game/data/save/ProgressService.hpp"
#include "game/screens/upgrades/UIUpgradeCard.hpp"
#include "game/screens/upgrades/UIUpgradeScroll.hpp"
#include "game/screens/upgrades/UIUpgradeStep.hpp"
#include "game/toolkit/ui/KeyEventTrigger.hpp"
#include "tests/screens/MenuFixture.hpp"

namespace {

using game::MenuTab;
using game::UpgradesService;
using Lock = game::UIUpgradeStep::LockState;

class UpgradesScreenTest : public testing_menu::MenuFixture {
 protected:
  // Stage, coins and level should be set before this call, as the tests here do, because the views
  // are read as they stand after the tab opens. The 0.6 seconds give the tab change time to play
  // out.
  void OpenUpgrades() {
    LoadMenu();
    Step(2);
    Tap(MenuTab::CharacterUpgrades);
    Seconds(0.6f);
  }
  // Finds a view by the step index it shows, not by its position in upgradeSteps, and skips empty
  // references. It returns null when no view shows that step; Card, Premium and Price use the
  // result without a check, so ask them only for steps that have a view.
  game::UIUpgradeStep* StepView(int index) {
    auto* list = world->FirstLive<game::UIUpgradeScroll>();
    for (const auto& s : list->upgradeSteps)
      if (s.Get() && s->Index() == index) return s.Get();
    return nullptr;
  }
  game::UIUpgradeCard* Card(int index) { return StepView(index)->UpgradeCard(); }
  // The cast gives null when the step's premium card is of another type or not set.
  game::UIUpgradeCardPremium* Premium(int index) {
    return dynamic_cast<game::UIUpgradeCardPremium*>(StepView(index)->upgradeCardPremium.Get());
  }
  std::string CardKey(game::UIUpgradeCard* card) { return card->GetComponent<game::KeyEventTrigger>()->LastKey(); }
  engine::Text* Price(int index) { return Card(index)->costsText.front().Get(); }
  std::vector<int> Premiums() { return upgrades().upgradesPremium; }
};

TEST_F(UpgradesScreenTest, StepsAreBoughtInOrderWhicheverCardIsPressedAndReadBackAfterARestart) {
  SetStageLevel(1);
  game::CurrencyManager::SetCurrentCoins(200);
  OpenUpgrades();
  struct Row {
    int index;
    Lock lock;
    const char* cardKey;
  };
  // On stage 1 with nothing bought, step 0 can be bought, step 1 waits for step 0, and step 6
  // waits for its stage. Both kinds of lock share the card key "locked", so the lock state is
  // compared as well.
  for (const Row& r : {Row{0, Lock::Current, "normal"}, Row{1, Lock::Locked_By_Step, "locked"},
                       Row{6, Lock::Locked_By_Level, "locked"}}) {
    SCOPED_TRACE(r.index);
    ASSERT_NE(StepView(r.index), nullptr);
    EXPECT_EQ(StepView(r.index)->LockStateStep(), r.lock);
    EXPECT_EQ(CardKey(Card(r.index)), r.cardKey);
    EXPECT_EQ(Price(r.index)->text, "25") << "every card shows the next step's price";
  }
  EXPECT_TRUE(StepView(6)->unlockLevelParent->activeSelf());
  EXPECT_EQ(StepView(6)->levelTexts.front()->text, "Stage 3");
  EXPECT_FALSE(StepView(3)->unlockLevelParent->activeSelf());

  std::vector<int> pressed;
  auto heard = game::UIUpgradeCard::OnUpgradePurchased.Subscribe([&](int i) { pressed.push_back(i); });
  Card(0)->PurchaseBtn()->Press();
  EXPECT_EQ(UpgradesService::UpgradesLevel(), 1);
  EXPECT_FLOAT_EQ(game::CurrencyManager::CurrentCoins(), 175);
  const services::AnalyticsEvent* economy = analytics->Find("upgrade_character");
  ASSERT_NE(economy, nullptr);
  // The search is for a substring of the serialized value, which leaves the number's format open.
  // It still tells the two prices apart, since the next step costs 35.
  EXPECT_NE(economy->params["spent"].dump().find("25"), std::string::npos)
      << "the price of the step bought, not the next one's: " << economy->params["spent"].dump();
  // The views are read only after half a second, whereas the level and the coins above are checked
  // straight after the press.
  Seconds(0.5f);
  EXPECT_EQ(StepView(0)->LockStateStep(), Lock::Completed);
  EXPECT_EQ(CardKey(Card(0)), "bought");
  EXPECT_EQ(StepView(1)->LockStateStep(), Lock::Current);
  EXPECT_EQ(Price(1)->text, "35");
  // A card of a later step still buys the next one.
  Card(4)->OnPurchaseClick();
  // 175 - 35 leaves 140. The event carries the index of the pressed card, so the list holds 0 and
  // 4 although the steps bought are 0 and 1.
  EXPECT_EQ(UpgradesService::UpgradesLevel(), 2);
  EXPECT_FLOAT_EQ(game::CurrencyManager::CurrentCoins(), 140);
  EXPECT_EQ(pressed, (std::vector<int>{0, 4}));

  NewRun();
  EXPECT_EQ(UpgradesService::UpgradesLevel(), 2);
  EXPECT_FLOAT_EQ(game::CurrencyManager::CurrentCoins(), 140);
}

TEST_F(UpgradesScreenTest, AStepTheCoinsDoNotCoverFlashesItsPriceAndLeadsToTheStore) {
  // One coin short of the first step's price of 25, the closest a purchase can come and still be
  // refused.
  game::CurrencyManager::SetCurrentCoins(24);
  OpenUpgrades();
  // Copied before the press, so the later comparison shows that the red is temporary and the
  // original colour returns.
  const engine::Color standard = Price(0)->color;
  int pressed = 0;
  auto heard = game::UIUpgradeCard::OnUpgradePurchased.Subscribe([&](int) { ++pressed; });
  Card(0)->PurchaseBtn()->Press();
  EXPECT_EQ(pressed, 1) << "raised whether bought or not";
  EXPECT_EQ(UpgradesService::UpgradesLevel(), 0);
  EXPECT_FLOAT_EQ(game::CurrencyManager::CurrentCoins(), 24);
  EXPECT_EQ(Price(0)->color, engine::Color(1, 0, 0, 1));
  Seconds(0.4f);
  EXPECT_EQ(Price(0)->color, standard);
  EXPECT_EQ(Bar()->SelectedScreen(), MenuTab::Store);

  NewRun();
  EXPECT_EQ(UpgradesService::UpgradesLevel(), 0) << "nothing saved";
}

TEST_F(UpgradesScreenTest, APremiumStepIsGrantedByAnAdvertOnceAndOnlyOnItsStage) {
  OpenUpgrades();
  // Step 2 needs stage 1 and holds a premium upgrade; step 5 needs stage 2.
  ASSERT_TRUE(StepView(2)->StepStats().hasPremiumUpgd);
  ASSERT_TRUE(StepView(5)->StepStats().hasPremiumUpgd);
  EXPECT_EQ(CardKey(Premium(2)), "normal");
  EXPECT_EQ(CardKey(Premium(5)), "locked");

  Premium(5)->purchaseButtonRV->Press();
  EXPECT_EQ(adverts->Shows(), 0) << "its stage is not reached";

  Premium(2)->purchaseButtonRV->Press();
  ASSERT_EQ(adverts->Shows(), 1);
  EXPECT_TRUE(Premiums().empty()) << "nothing before the advert is watched";
  // The grant is tied to the end of the advert, not to its start: the list is empty while it shows
  // and holds step 2 once it has been watched and a frame has passed.
  WatchToTheEnd();
  Step();
  EXPECT_EQ(Premiums(), std::vector<int>{2});
  EXPECT_EQ(CardKey(Premium(2)), "bought");
  EXPECT_FLOAT_EQ(UpgradesService::GetPremiumMultiplier(game::UpgradeType::Damage), 0.1f);
  EXPECT_NE(analytics->Find("ad_complete"), nullptr);

  // This is the card's other button, purchaseBtn instead of purchaseButtonRV. Once the step is
  // granted, pressing it must neither show an advert nor add a second 2 to the list.
  Premium(2)->purchaseBtn->Press();
  EXPECT_EQ(adverts->Shows(), 1) << "granted once";
  EXPECT_EQ(Premiums(), std::vector<int>{2});

  NewRun();
  EXPECT_EQ(Premiums(), std::vector<int>{2});
  EXPECT_EQ(UpgradesService::UpgradesLevel(), 0) << "no coin step comes with it";
}

TEST_F(UpgradesScreenTest, APremiumCardWaitsForTheUpgradesTutorial) {
  auto tutorial = std::make_unique<game::Onboarding>();
  tutorial->Name = "Upgrades";
  // Resources takes ownership of the tutorial; the raw pointer returned is used to flip its
  // completed flag while the screen is open.
  game::Onboarding* asset = world->Service<engine::Resources>().Add("UpgradesTutorial", std::move(tutorial));
  asset->SetIsCompleted(false);  // the fixture's player has done it
  upgrades().upgradesOnboarding = engine::AssetRef<game::Onboarding>(asset);
  OpenUpgrades();
  Premium(2)->purchaseButtonRV->Press();
  EXPECT_EQ(adverts->Shows(), 0);
  // The screen is not reopened in between, so the card has to look at the flag when pressed and
  // not just when it is built.
  asset->SetIsCompleted(true);
  Premium(2)->purchaseButtonRV->Press();
  EXPECT_EQ(adverts->Shows(), 1);
  asset->SetIsCompleted(false);
}

TEST_F(UpgradesScreenTest, OpeningTheTabJumpsToTheLastStepBought) {
  // Level 5 means steps 0 to 4 are bought, so 4 is the last one and 5 is next. Stage 3 is past the
  // stage 2 that step 5 needs, which keeps it from being locked by level.
  UpgradesService::SetUpgradesLevel(5);
  SetStageLevel(3);
  OpenUpgrades();
  auto* list = world->FirstLive<game::UIUpgradeScroll>();
  EXPECT_EQ(list->firstVisibleIndex, 4 - 1) << "step 4 at the top, one view of buffer above it";
  EXPECT_EQ(StepView(5)->LockStateStep(), Lock::Current);
}

}  // namespace
