/*
 * Drives a health component on an otherwise bare object and checks how health is lost,
 * regenerated, offered as a refill and restored by a revive. The tests change it directly or raise
 * the game and stage events it reacts to, then step the world at 60 frames a second where time
 * matters. Calling Awake again refills the health under the current upgrades and flags, which lets
 * one test run several cases on the same component. The bats flag is static and shared by the
 * tests, so the fixture sets it both before and after each one.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "game/data/economy/UpgradesConfigs.hpp"
#include "game/data/economy/UpgradesService.hpp"
#include "game/data/remote/RemoteVars.hpp"
#include "game/data/save/MonetizationData.hpp"
#include "game/data/settings/Settings.hpp"
#include "game/player/PlayerHealth.hpp"
#include "game/stage/GameManager.hpp"
#include "game/stage/StageManager.hpp"
#include "game/stage/enemies/EnemyBehaviour.hpp"
#include "tests/data/economy/EconomyFixture.hpp"

using game::GameManager;
using game::PlayerHealth;

namespace {

class PlayerHealthTest : public testing_economy::EconomyFixture {
 protected:
  void SetUp() override {
    EconomyFixture::SetUp();
    game::RemoteVars::HasBats = true;
    health = world->CreateGameObject("Gunner")->AddComponent<PlayerHealth>();
    // Set before Awake is called by hand, so the component starts with the interval that the
    // timings below rely on.
    health->regenerationIntervalTime = 3;
    health->Awake();
  }
  void TearDown() override {
    game::RemoteVars::HasBats = true;
    EconomyFixture::TearDown();
  }
  // Two regeneration upgrades bought and nothing else.
  void TwoRegenUpgrades() {
    auto* c = game::UpgradesConfigs::Instance();
    ASSERT_NE(c, nullptr);
    // The lists are parallel, one entry per upgrade step. Both steps give regeneration with a
    // multiplier of 1, so together they count as 2.
    c->upgradeStepsLevel.values = {0, 0};
    c->upgradeStepsType.values = {"HP_Regen", "HP_Regen"};
    c->upgradeStepsCost.values = {1, 1};
    c->upgradesMultiplier.values = {1, 1};
    c->upgradePremiumStepsType.values = {"None", "None"};
    c->upgradesPremiumMultiplier.values = {0, 0};
    c->OnLoaded();
    // Level 2 covers both steps and is set after the lists have been replaced.
    game::UpgradesService::SetUpgradesLevel(2);
  }
  void Seconds(float s) {
    // Adding one half rounds to the nearest whole frame, so a product just below 174 for 2.9 s is
    // not cut to 173.
    for (int i = 0; i < static_cast<int>(s * 60 + 0.5f); ++i) world->Step(1.0f / 60);
  }
  PlayerHealth* health = nullptr;
};

TEST_F(PlayerHealthTest, HitsClampAndAHitOfExactlyTheHealthKills) {
  const float max = health->MaxHealth();
  ASSERT_GT(max, 0);
  EXPECT_FLOAT_EQ(health->CurrentHealth(), max);
  // The sign decides the direction: a positive amount heals, even through this method.
  health->TakeDamage(+500, false, false);
  EXPECT_FLOAT_EQ(health->CurrentHealth(), max) << "healing never passes the maximum";
  health->TakeDamage(-300, false, false);
  EXPECT_FLOAT_EQ(health->CurrentHealth(), max - 300);
  const float left = health->CurrentHealth();
  // Only asks and changes nothing, so the killing hit below can still use the same remaining
  // health. The limit is inclusive.
  EXPECT_FALSE(health->DieWithThisDamage(left - 1));
  EXPECT_TRUE(health->DieWithThisDamage(left));

  int deaths = 0;
  auto death = GameManager::OnPlayerDeath().Subscribe([&] { ++deaths; });
  // Compared as a difference, so the test does not depend on what the record already holds.
  const int playedBefore = record<game::MonetizationData>().stagesPlayed;
  health->TakeDamage(-left, false, false);
  EXPECT_TRUE(health->IsDead());
  EXPECT_EQ(health->CurrentHealth(), 0);
  EXPECT_EQ(deaths, 1);
  EXPECT_TRUE(GameManager::IsPaused());
  EXPECT_EQ(record<game::MonetizationData>().stagesPlayed, playedBefore + 1);

  health->TakeDamage(-10, false, false);
  health->TakeDamage(+10, false, false);
  EXPECT_EQ(health->CurrentHealth(), 0) << "changes while dead are ignored";
  EXPECT_EQ(deaths, 1);
}

TEST_F(PlayerHealthTest, RegenerationStepsComeEveryIntervalAfterAHitUntilFull) {
  TwoRegenUpgrades();
  health->regenerationMultiplier = 0.01f;
  // Needed again after the upgrades and the multiplier change. The step becomes 0.01 * 2 = 2% of
  // the maximum.
  health->Awake();
  const float max = health->MaxHealth();
  EXPECT_FLOAT_EQ(health->RegenerationStep(), max * 0.02f);
  health->TakeDamage(-max * 0.05f, false, false);
  Seconds(2.9f);
  EXPECT_FLOAT_EQ(health->CurrentHealth(), max * 0.95f) << "no step before the interval";
  health->TakeDamage(-1, false, false);  // a hit while counting does not postpone the step
  Seconds(0.2f);
  EXPECT_NEAR(health->CurrentHealth(), max * 0.97f - 1, 0.01f);
  // Now 9.2 s after the first hit. The step at 6 s leaves 1% and one point missing, and the one at
  // 9 s would overshoot, so the cap is really reached.
  Seconds(6.1f);
  EXPECT_FLOAT_EQ(health->CurrentHealth(), max) << "capped at the maximum";
  Seconds(3);
  EXPECT_TRUE(health->RegenerationTime().IsDone()) << "once full the countdown stays finished";
}

TEST_F(PlayerHealthTest, NothingRegeneratesWithoutUpgradesOrWithoutBats) {
  for (bool upgrades : {false, true}) {
    SCOPED_TRACE(upgrades);
    if (upgrades) {
      TwoRegenUpgrades();
      // The first pass has bats but no upgrades, the second upgrades but no bats, so each lacks
      // just one condition.
      game::RemoteVars::HasBats = false;
    }
    health->Awake();
    int effects = 0;
    auto sub = health->OnHitEffect.Subscribe([&](float, bool, bool) { ++effects; });
    health->TakeDamage(-100, false, false);
    // Longer than two intervals of 3 s, so a step that should not happen would show.
    Seconds(7);
    EXPECT_FLOAT_EQ(health->CurrentHealth(), health->MaxHealth() - 100);
    EXPECT_EQ(effects, upgrades ? 0 : 1) << "without bats no hit reaction is shown";
  }
}

TEST_F(PlayerHealthTest, ASubstageStartingOnLowHealthOffersARefill) {
  struct Case {
    float share;
    bool offered;
  };
  for (Case c : {Case{0.4f, true}, Case{0.6f, false}}) {
    health->Awake();
    // Takes away the rest: for a share of 0.4 the hit is 60% of the maximum.
    health->TakeDamage(-health->MaxHealth() * (1 - c.share), false, false);
    // Stays at -1 when no offer is raised; an offer brings its own length, 10 seconds.
    float offered = -1;
    auto sub = PlayerHealth::OnReviveOffer().Subscribe([&](float seconds) { offered = seconds; });
    game::StageManager::OnSubstageStarted().Raise();
    EXPECT_EQ(offered, c.offered ? 10.0f : -1.0f) << c.share;
  }
}

TEST_F(PlayerHealthTest, AReviveRestoresPartOfTheMaximumOnlyWhenBatsExist) {
  for (bool bats : {false, true}) {
    SCOPED_TRACE(bats);
    health->Awake();
    // A bat in the scene; the revive kills it, but it stays until well after the health returns.
    engine::GameObject* bat = nullptr;
    if (bats) {
      bat = world->CreateGameObject("Bat");
      bat->AddComponent<game::EnemyBehaviour>()->delayToDestroy = 60;
    }
    health->TakeDamage(-health->MaxHealth(), false, false);
    ASSERT_TRUE(health->IsDead());
    GameManager::OnPlayerRevived().Raise();
    // Death pauses the game, so the pause is lifted before time is stepped towards the restored
    // health.
    GameManager::SetIsPaused(false);
    Seconds(0.1f + static_cast<float>(game::Settings::Instance() ? game::Settings::Instance()->SnakeReturnTime() : 0));
    EXPECT_FALSE(health->IsDead());
    // With a bat present the health returns at 80% of the maximum, otherwise in full.
    EXPECT_FLOAT_EQ(health->CurrentHealth(), health->MaxHealth() * (bats ? 0.8f : 1.0f));
    // Removed by hand, because its own delay of 60 s is far longer than this test runs.
    if (bat) world->DestroyImmediate(bat);
  }
}

}  // namespace
