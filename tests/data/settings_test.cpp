/*
 * Checks settings both as a plainly constructed object and as the asset reached while a world is
 * alive, then compares that asset with the remote variables after their defaults are filled. A
 * last test checks that a wallet's saved text ignores the process locale. Remote variables and
 * locale outlive a test, so the tests changing them put them back.
 */
#include "game/data/settings/Settings.hpp"

#include <gtest/gtest.h>

#include <clocale>
#include <locale>

#include "engine/core/World.hpp"
#include "game/data/remote/RemoteVars.hpp"
#include "game/data/save/CurrenciesData.hpp"

namespace {

TEST(Settings, CodeDefaultsAllowNoReviveAndGiveZeroInterstitialRulesButTheExtension) {
  game::Settings defaults;
  EXPECT_EQ(defaults.ReviveMaxPerLevel(), 0);
  EXPECT_EQ(defaults.GemsInitialAmount(), 0.0f);
  EXPECT_EQ(defaults.ReviveGemsCost(), 0);
  EXPECT_EQ(defaults.RerollGemsCost(), 0);
  EXPECT_EQ(defaults.InitialStageInterstitial(), 0);
  EXPECT_EQ(defaults.InterstitialCooldown(), 0);
  EXPECT_EQ(defaults.InterstitialCooldownStage(), 0);
  EXPECT_EQ(defaults.IapInterstitialTimerIncrease(), 60);
  EXPECT_FLOAT_EQ(defaults.RicochetReduction(), 0.25f);
  EXPECT_FLOAT_EQ(defaults.AirStrikeTriggerDefault(), 0.7f);
}

TEST(Settings, TheAssetIsFoundThroughTheHubAndSeedsTheRemoteDefaults) {
  engine::World world;
  game::Settings* settings = game::Settings::Instance();
  ASSERT_NE(settings, nullptr);
  EXPECT_EQ(settings->GemsInitialAmount(), 10.0f);
  EXPECT_FALSE(settings->GhostReduction().empty());
  // Cleared first so that the values compared below come from this EnsureDefaults call, not from
  // an earlier test.
  game::RemoteVars::ResetForNewRun();
  game::RemoteVars::EnsureDefaults();
  EXPECT_EQ(game::RemoteVars::interstitialStartingLevel, settings->InitialStageInterstitial());
  EXPECT_EQ(game::RemoteVars::interstitialCooldownTimer, settings->InterstitialCooldown());
  EXPECT_EQ(game::RemoteVars::balanceType, "standard");
  EXPECT_FALSE(game::RemoteVars::interstitialEnabled);
  game::RemoteVars::ResetForNewRun();
}

TEST(SavedText, NumbersAreWrittenTheSameUnderADecimalCommaLocale) {
  std::locale previous;
  try {
    // An unknown name throws before the global locale changes, so the skip has nothing to restore.
    std::locale::global(std::locale("de_DE.UTF-8"));
  } catch (const std::exception&) {
    GTEST_SKIP() << "no de_DE.UTF-8 locale on this machine";
  }
  std::setlocale(LC_ALL, "de_DE.UTF-8");
  game::CurrenciesData wallet;
  wallet.coins = 2.5f;
  // Below 2^24, so the float is exact; default stream precision would give 1.23457e+07, and German
  // grouping 12.345.678.
  wallet.gems = 12345678.0f;
  const auto table = wallet.GetCurrentData();
  std::locale::global(previous);
  std::setlocale(LC_ALL, "C");
  EXPECT_EQ(table.at("coins"), "2.5");
  EXPECT_EQ(table.at("gems"), "12345678");
}

}  // namespace
