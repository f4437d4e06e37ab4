/*
 * Checks UpgradesService, which sells a ladder of upgrades strictly in order and turns the steps
 * bought into a value per type. Tests usually install a short ladder with Ladder before the
 * service first reads it, then move through it with Buy or jump with SetUpgradesLevel. A purchase
 * depends on three pieces of shared state: the coins, the stage level and the number of steps
 * already bought. Premium upgrades are kept apart from that number, as a saved list of step
 * indices, and add to the value. NewRun shows what was saved.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "game/data/economy/CurrencyManager.hpp"
#include "game/data/economy/UpgradesService.hpp"
#include "game/data/save/ProgressService.hpp"
#include "tests/data/economy/EconomyFixture.hpp"

using game::CurrencyManager;
using game::UpgradesConfigs;
using game::UpgradesService;
using game::UpgradeType;

namespace {

// One row of the ladder, spread by Ladder over six parallel tables. level is the stage level the
// step requires, not its position. Left at their defaults, the premium fields mean that the step
// has no premium upgrade.
struct Step {
  int level;
  const char* type;
  int cost;
  float value;
  const char* premiumType = "None";
  float premiumValue = 0;
};

class UpgradesTest : public testing_economy::EconomyFixture {
 protected:
  // Replaces the game's ladder with these steps before the service first reads it.
  UpgradesConfigs& Ladder(const std::vector<Step>& steps) {
    UpgradesConfigs* c = UpgradesConfigs::Instance();
    if (!c) throw std::runtime_error("no UpgradesConfigs in the asset hub");
    // All six tables are emptied together, because the service matches them by index and a
    // leftover entry would shift a column against the others.
    c->upgradeStepsLevel.values.clear();
    c->upgradeStepsType.values.clear();
    c->upgradeStepsCost.values.clear();
    c->upgradesMultiplier.values.clear();
    c->upgradePremiumStepsType.values.clear();
    c->upgradesPremiumMultiplier.values.clear();
    for (const Step& s : steps) {
      c->upgradeStepsLevel.values.push_back(s.level);
      c->upgradeStepsType.values.push_back(s.type);
      c->upgradeStepsCost.values.push_back(s.cost);
      c->upgradesMultiplier.values.push_back(s.value);
      c->upgradePremiumStepsType.values.push_back(s.premiumType);
      c->upgradesPremiumMultiplier.values.push_back(s.premiumValue);
    }
    // The asset was loaded before its tables were replaced, so its load hook is run again by hand.
    // Unknown type texts and tables of unequal length are reported from here.
    c->OnLoaded();
    return *c;
  }

  // Buys the current step; whether it succeeded.
  bool Buy() {
    // Stays 0 if neither callback runs before EvolveUpgrade returns, which the check below turns
    // into a test failure. That way a silent refusal cannot pass for a reported one.
    int result = 0;
    UpgradesService::EvolveUpgrade([&] { result = 1; }, [&] { result = -1; });
    EXPECT_NE(result, 0);
    return result == 1;
  }

  // Two Damage steps with an XP step between them, so the latest step of a type can be told from
  // the last step bought. The XP row carries a Damage premium, which shows that a premium's type
  // is independent of its step's. Only the last step needs stage level 1.
  const std::vector<Step> kThree = {
      {0, "Damage", 10, 1.1f}, {0, "XP", 20, 1.2f, "Damage", 0.5f}, {1, "Damage", 30, 1.25f}};
};

// Coins is left out because its multiplier comes from a source outside the ladder, and asking for
// it with no source set logs a warning.
constexpr UpgradeType kAllButCoins[] = {UpgradeType::None,     UpgradeType::Damage, UpgradeType::XP,
                                        UpgradeType::HP_Regen, UpgradeType::HP_Max, UpgradeType::Luck};

TEST_F(UpgradesTest, AFreshSaveOwnsNothing) {
  Ladder(kThree);
  EXPECT_EQ(UpgradesService::UpgradesLevel(), 0);
  EXPECT_EQ(UpgradesService::TotalSteps(), 3);
  EXPECT_EQ(UpgradesService::CurrentCost(), 10);
  for (UpgradeType type : kAllButCoins) {
    SCOPED_TRACE(static_cast<int>(type));
    // The second argument is the value to use when no step of the type has been bought.
    EXPECT_EQ(UpgradesService::GetMultiplier(type, 1), 1);
    EXPECT_EQ(UpgradesService::GetCountUpgrade(type), 0);
    EXPECT_EQ(UpgradesService::GetLevel(type), 0);
  }
}

TEST_F(UpgradesTest, StepsAreBoughtOneAfterAnotherWithCoinsAndStageLevel) {
  Ladder(kThree);
  currencies().coins = 100;
  ASSERT_TRUE(Buy());
  EXPECT_EQ(UpgradesService::UpgradesLevel(), 1);
  EXPECT_EQ(CurrencyManager::CurrentCoins(), 90);
  ASSERT_TRUE(Buy());
  EXPECT_EQ(CurrencyManager::CurrentCoins(), 70);
  // Step 2 needs stage level 1.
  EXPECT_FALSE(UpgradesService::IsCurrentStepAvailable());
  EXPECT_FALSE(Buy());
  EXPECT_EQ(CurrencyManager::CurrentCoins(), 70);
  EXPECT_EQ(UpgradesService::UpgradesLevel(), 2);
  // The step's level is compared with the saved stage level directly: 0 is refused and 1 is
  // enough.
  SetStageLevel(1);
  ASSERT_TRUE(Buy());
  EXPECT_EQ(CurrencyManager::CurrentCoins(), 40);

  // Saved at once.
  NewRun();
  EXPECT_EQ(UpgradesService::UpgradesLevel(), 3);
}

TEST_F(UpgradesTest, TooFewCoinsFailsAndChangesNothing) {
  Ladder(kThree);
  // Half a coin short of the first cost of 10. Coins are fractional, and the refusal must leave
  // the fraction as it was.
  currencies().coins = 9.5f;
  EXPECT_FALSE(Buy());
  EXPECT_EQ(CurrencyManager::CurrentCoins(), 9.5f);
  EXPECT_EQ(UpgradesService::UpgradesLevel(), 0);
}

TEST_F(UpgradesTest, BuyingPastTheLastStepIsRefusedAndTakesNothing) {
  Ladder(kThree);
  // Stage level and coins are both more than enough, so the end of the ladder is the only possible
  // reason for the refusal. With three steps bought the next index is 3, one past the last.
  SetStageLevel(5);
  UpgradesService::SetUpgradesLevel(3);
  currencies().coins = 1000;
  EXPECT_EQ(UpgradesService::CurrentStepStats(), nullptr);
  EXPECT_FALSE(Buy());
  EXPECT_EQ(CurrencyManager::CurrentCoins(), 1000);
  EXPECT_EQ(UpgradesService::UpgradesLevel(), 3);
}

TEST_F(UpgradesTest, ThePurchaseIsAnnouncedBeforeTheLevelRises) {
  Ladder(kThree);
  currencies().coins = 100;
  std::vector<std::pair<int, int>> seen;  // step index, level at the time
  const auto id = UpgradesService::OnUpgradePurchased.Add([&](const UpgradesService::UpgradeStepStats& step) {
    seen.emplace_back(step.level, UpgradesService::UpgradesLevel());
  });
  Buy();
  Buy();
  UpgradesService::OnUpgradePurchased.Unsubscribe(id);
  // In each pair the level equals the index of the step being sold, so a handler that reads
  // UpgradesLevel sees the count without the current purchase.
  EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{0, 0}, {1, 1}}));
}

TEST_F(UpgradesTest, TheLatestBoughtStepOfATypeGivesItsValue) {
  Ladder(kThree);
  UpgradesService::SetUpgradesLevel(3);
  // Later steps replace earlier ones and do not multiply: 1.25, not 1.1 * 1.25.
  EXPECT_FLOAT_EQ(UpgradesService::GetMultiplier(UpgradeType::Damage, 1), 1.25f);
  EXPECT_FLOAT_EQ(UpgradesService::GetMultiplier(UpgradeType::XP, 1), 1.2f);
  EXPECT_FLOAT_EQ(UpgradesService::GetMultiplier(UpgradeType::HP_Max, 1), 1);
  EXPECT_EQ(UpgradesService::GetCountUpgrade(UpgradeType::Damage), 2);
  // GetLevel gives the index of the latest bought step of the type, not how many there are. XP
  // shows the difference from Damage's matching numbers: its one step is at index 1, and Damage's
  // latest is at index 2.
  EXPECT_EQ(UpgradesService::GetLevel(UpgradeType::Damage), 2);
  EXPECT_EQ(UpgradesService::GetLevel(UpgradeType::XP), 1);
  UpgradesService::SetUpgradesLevel(2);
  EXPECT_FLOAT_EQ(UpgradesService::GetMultiplier(UpgradeType::Damage, 1), 1.1f);
}

// Each type's value with one step of every type bought and a premium upgrade of every type.
TEST_F(UpgradesTest, EveryTypeHasItsOwnValueAndCount) {
  Ladder({{0, "Damage", 1, 1.1f, "Damage", 0.05f},
          {0, "XP", 1, 1.2f, "XP", 0.1f},
          {0, "HP_Regen", 1, 1.3f, "HP_Regen", 0.15f},
          {0, "HP_Max", 1, 1.4f, "HP_Max", 0.2f},
          {0, "Luck", 1, 1.5f, "Luck", 0.25f},
          {0, "Coins", 1, 9.0f, "Coins", 9.0f}});
  UpgradesService::SetUpgradesLevel(6);
  // The id is a step index. Each type then has one bought step and one premium, so the count is 2
  // and the value is their sum, for example 1.1 + 0.05 = 1.15 for Damage.
  for (int id = 0; id < 6; ++id) UpgradesService::EvolvePremiumUpgrade(id);
  struct Case {
    UpgradeType type;
    float value;
    int count;
    int level;
  };
  for (const Case& c : {Case{UpgradeType::Damage, 1.15f, 2, 0}, Case{UpgradeType::XP, 1.3f, 2, 1},
                        Case{UpgradeType::HP_Regen, 1.45f, 2, 2}, Case{UpgradeType::HP_Max, 1.6f, 2, 3},
                        Case{UpgradeType::Luck, 1.75f, 2, 4}, Case{UpgradeType::None, 1.0f, 0, 0}}) {
    SCOPED_TRACE(static_cast<int>(c.type));
    EXPECT_FLOAT_EQ(UpgradesService::GetMultiplier(c.type, 1), c.value);
    EXPECT_EQ(UpgradesService::GetCountUpgrade(c.type), c.count);
    EXPECT_EQ(UpgradesService::GetLevel(c.type), c.level);
  }
  EXPECT_EQ(UpgradesService::GetCountUpgrade(UpgradeType::Coins), 2);

  // Coins comes from the run's difficulty row, never from the ladder nor the default.
  UpgradesService::coinsMultiplierSource = [] { return 1.7f; };
  EXPECT_FLOAT_EQ(UpgradesService::GetMultiplier(UpgradeType::Coins, 5), 1.7f);
  // The source is static and must be cleared, or it would carry over into later tests. The
  // clearing also sets up the next check: without a source the multiplier is 1 and a warning is
  // logged.
  UpgradesService::coinsMultiplierSource = nullptr;
  engine::LogCapture log;
  EXPECT_FLOAT_EQ(UpgradesService::GetMultiplier(UpgradeType::Coins, 1), 1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no run manager"));
}

TEST_F(UpgradesTest, PremiumUpgradesAddUpCountTwiceAndSurviveAReset) {
  Ladder(kThree);
  // Premium 1 is granted while no step has been bought, so it does not depend on progress along
  // the ladder. Granting it twice stores the index twice and adds its 0.5 twice.
  UpgradesService::EvolvePremiumUpgrade(1);
  UpgradesService::EvolvePremiumUpgrade(1);
  EXPECT_FLOAT_EQ(UpgradesService::GetPremiumMultiplier(UpgradeType::Damage), 1.0f);
  EXPECT_EQ(UpgradesService::GetCountUpgrade(UpgradeType::Damage), 2);
  EXPECT_TRUE(UpgradesService::GetUpgradePremium(1).first);
  EXPECT_FALSE(UpgradesService::GetUpgradePremium(0).first);

  UpgradesService::SetUpgradesLevel(3);
  // The latest Damage step plus the premiums: 1.25 + 1.0 = 2.25. After the reset the passed
  // default takes the step's place, giving 1 + 1.0 = 2.0.
  EXPECT_FLOAT_EQ(UpgradesService::GetMultiplier(UpgradeType::Damage, 1), 2.25f);
  UpgradesService::ResetUpgrades();
  EXPECT_FLOAT_EQ(UpgradesService::GetMultiplier(UpgradeType::Damage, 1), 2.0f);
  EXPECT_FLOAT_EQ(UpgradesService::GetMultiplier(UpgradeType::XP, 1), 1.0f);
  NewRun();
  EXPECT_EQ(UpgradesService::UpgradesLevel(), 0);
  EXPECT_EQ(upgrades().upgradesPremium, (std::vector<int>{1, 1}));
}

TEST_F(UpgradesTest, SavedPremiumIndicesOutsideTheTablesAreSkippedWithAWarning) {
  Ladder(kThree);
  // The ladder has three rows, so only index 1 is valid. The other two add no value and are not
  // counted under None either.
  upgrades().upgradesPremium = {1, 7, -1};
  engine::LogCapture log;
  EXPECT_FLOAT_EQ(UpgradesService::GetPremiumMultiplier(UpgradeType::Damage), 0.5f);
  EXPECT_EQ(UpgradesService::GetCountUpgrade(UpgradeType::Damage), 1);
  EXPECT_EQ(UpgradesService::GetCountUpgrade(UpgradeType::None), 0);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "premium upgrade 7"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "premium upgrade -1"));
}

TEST_F(UpgradesTest, StepRecordsGroupByStageLevelAndCarryTheirModel) {
  Ladder({{0, "Damage", 10, 1.1f}, {0, "Luck", 20, 1, "XP", 0.1f}, {2, "XP", 30, 1.2f}, {2, "HP_Max", 40, 1.3f}});
  const auto& steps = UpgradesService::StepStats();
  ASSERT_EQ(steps.size(), 4u);
  // A step is marked false where its stage level differs from the step before it, here at index 2,
  // where 0 becomes 2. The first step has no predecessor and is marked true.
  const bool groups[] = {true, true, false, true};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(steps[i].level, i);
    EXPECT_EQ(steps[i].prevStepSameGroup, groups[i]) << i;
  }
  EXPECT_EQ(steps[2].levelToReach, 2);
  EXPECT_EQ(steps[3].cost, 40);
  EXPECT_TRUE(steps[1].hasPremiumUpgd);
  EXPECT_FALSE(steps[0].hasPremiumUpgd);
  ASSERT_NE(steps[1].model, nullptr);  // the game's ladder presents every type but Coins
  EXPECT_EQ(steps[1].model->Type, UpgradeType::Luck);
  // Four steps have indices 0 to 3, and an index past the end gives null.
  EXPECT_EQ(UpgradesService::GetUpgradeStepStats(4), nullptr);

  currencies().coins = 15;
  EXPECT_TRUE(steps[0].CanUpgrade());
  EXPECT_FALSE(steps[1].CanUpgrade());  // too few coins
  currencies().coins = 100;
  EXPECT_FALSE(steps[2].CanUpgrade());  // stage level not reached
}

TEST_F(UpgradesTest, ATypeTextThatNamesNothingIsDroppedAndReported) {
  engine::LogCapture log;
  // Dropping "Speed" shortens the list of types to Damage and XP, while the costs stay 10, 20, 30.
  // Records pair the two by index, so the XP that came from the third row gets the second row's
  // cost of 20.
  Ladder({{0, "Damage", 10, 1.1f}, {0, "Speed", 20, 1.2f}, {0, "2", 30, 1.3f}});
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "\"Speed\""));
  const auto& steps = UpgradesService::StepStats();
  ASSERT_EQ(steps.size(), 2u);
  EXPECT_EQ(steps[1].type, UpgradeType::XP);  // "2" by number, one place early
  EXPECT_EQ(steps[1].cost, 20);
}

TEST_F(UpgradesTest, TablesOfDifferentLengthsAreReportedAtLoad) {
  UpgradesConfigs& ladder = Ladder(kThree);
  ladder.upgradeStepsCost.values.pop_back();
  // Created after the first load so that only messages from the second OnLoaded are captured. The
  // length of upgradeStepsLevel is the one the other tables are measured against.
  engine::LogCapture log;
  ladder.OnLoaded();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "upgradeStepsCost has 2 entries but upgradeStepsLevel has 3"));
}

// The authored ladder: a couple of upgrades after the first win, every table one entry per step.
TEST_F(UpgradesTest, TheGamesLadderFitsTheFirstStages) {
  engine::LogCapture log;
  NewRun();
  UpgradesConfigs* ladder = UpgradesConfigs::Instance();
  ASSERT_NE(ladder, nullptr);
  EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "UpgradesConfigs"));
  ASSERT_GE(UpgradesService::TotalSteps(), 20);
  EXPECT_EQ(static_cast<int>(UpgradesService::StepStats().size()), UpgradesService::TotalSteps());
  // The first win pays 70 coins at stage level 1.
  SetStageLevel(1);
  currencies().coins = 70;
  // Counts purchases until the first refusal. The loop must end, since each success raises the
  // level and the end of the ladder refuses.
  int bought = 0;
  while (Buy()) ++bought;
  EXPECT_GE(bought, 2);
  EXPECT_LE(bought, 4);
  // A Coins step would cost the player coins without any effect on the multiplier, which ignores
  // the ladder for that type.
  for (const auto& step : UpgradesService::StepStats()) EXPECT_NE(step.type, UpgradeType::Coins);
}

}  // namespace
