/*
 * Checks the rules that decide when an advert may show, what it pays and how it moves the
 * interstitial cooldown. Tests call MonetizationSystem as the game does, while a local advert
 * service plays the film under their control and the saved MonetizationData record shows the
 * result. An advert stays current until it is advanced to its end or closed, so a test has to
 * finish one before it relies on the next. Cooldowns use the real clock, which is why they are
 * compared within two seconds.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Culture.hpp"
#include "game/data/remote/RemoteVars.hpp"
#include "game/data/save/MonetizationData.hpp"
#include "game/stage/StagesProgression.hpp"
#include "game/store/adverts/BidNetworkManager.hpp"
#include "game/store/adverts/MonetizationSystem.hpp"
#include "services/Services.hpp"
#include "services/fakes/RecordingServices.hpp"
#include "tests/data/economy/EconomyFixture.hpp"

using game::MonetizationData;
using game::MonetizationSystem;
using game::RemoteVars;
using game::RVPlacement;
using services::AdvertFailure;
using services::AdvertKind;
using std::chrono::seconds;

namespace {

// Every record loaded, as the boot does, so the rules save as in the game.
class AdvertsTest : public testing_economy::EconomyFixture {
 protected:
  void SetUp() override {
    EconomyFixture::SetUp();
    // Reset, defaults, then overrides, in that order, or the values set below would be lost. They
    // open the gate: starting level 1 and no stage count, so each test closes only the condition
    // it is about.
    RemoteVars::ResetForNewRun();
    RemoteVars::EnsureDefaults();
    RemoteVars::interstitialStartingLevel = 1;
    RemoteVars::interstitialCooldownTimer = 60;
    RemoteVars::interstitialCooldownStage = 0;
    RemoteVars::rvCooldownReset = true;
    game::BidNetworkManager::ResetForTests();
    adverts = std::make_shared<services::LocalAdvertService>();
    analytics = std::make_shared<services::RecordingAnalytics>();
    services::Services::Install(adverts);
    services::Services::Install(std::static_pointer_cast<services::IAnalyticsService>(analytics));
  }
  void TearDown() override {
    // The handler is static and may hold a lambda that refers to a finished test's local
    // variables, so it is dropped before the next test.
    MonetizationSystem::OnNoAdsAvailable = nullptr;
    RemoteVars::ResetForNewRun();
    EconomyFixture::TearDown();
  }
  MonetizationData& data() { return record<MonetizationData>(); }
  // Seconds between now and the saved cooldown end.
  long CooldownLeft() {
    // Gives a negative number once the end has passed, and 0 when no readable end is saved.
    auto end = MonetizationSystem::SavedCooldown();
    return end ? static_cast<long>((*end - engine::Culture::Now()).count()) : 0;
  }
  void WatchToTheEnd() {
    // Bounded at 600 steps, so a lingering advert cannot hang the test. With nothing on screen the
    // loop does not run at all, which lets refused shows go through the same call.
    for (int i = 0; i < 60 * 10 && adverts->Current(); ++i) adverts->Advance(1.0 / 60);
  }

  services::ScopedServices scopedServices;
  std::shared_ptr<services::LocalAdvertService> adverts;
  std::shared_ptr<services::RecordingAnalytics> analytics;
};

TEST_F(AdvertsTest, TheInterstitialGateFollowsStageLevelCooldownStageCountAndNoAds) {
  // One row sets all the inputs of the gate, so nothing that an earlier row's advert saved can
  // affect a later one.
  struct Case {
    const char* name;
    int startingLevel;
    int savedStageLevel;
    long cooldownSeconds;  // 0: none; negative: already over
    int cooldownStage;
    int stagesPlayed;
    bool noAds;
    AdvertFailure failure;
    bool shows;
  };
  // Saved stage levels count from 0 and starting levels from 1: with a starting level of 3, saved
  // level 2 is the third stage and the first at which an advert shows.
  const std::vector<Case> cases = {
      {"starting level 3, stage level 0", 3, 0, 0, 0, 0, false, AdvertFailure::None, false},
      {"starting level 3, stage level 1", 3, 1, 0, 0, 0, false, AdvertFailure::None, false},
      {"starting level 3, stage level 2", 3, 2, 0, 0, 0, false, AdvertFailure::None, true},
      {"cooldown still running", 1, 5, 100, 0, 0, false, AdvertFailure::None, false},
      {"cooldown over", 1, 5, -100, 0, 0, false, AdvertFailure::None, true},
      {"one stage of two played", 1, 5, -100, 2, 1, false, AdvertFailure::None, false},
      {"two stages of two played", 1, 5, -100, 2, 2, false, AdvertFailure::None, true},
      {"adverts removed", 1, 5, 0, 0, 3, true, AdvertFailure::None, false},
      {"no advert ready", 1, 5, 0, 0, 3, false, AdvertFailure::NoFill, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RemoteVars::interstitialStartingLevel = c.startingLevel;
    RemoteVars::interstitialCooldownStage = c.cooldownStage;
    game::StagesProgression::SetCurrentStageLevel(c.savedStageLevel);
    data().InterstitialSavedCooldown =
        c.cooldownSeconds == 0 ? "" : engine::Culture::FormatDate(engine::Culture::Now() + seconds(c.cooldownSeconds));
    data().stagesPlayed = c.stagesPlayed;
    data().NoAdsAcquired = c.noAds;
    adverts->SetFailure(c.failure);
    // The question is asked before the show, because the show sets stagesPlayed back to 0 and
    // would change the answer for the two-stage rows.
    EXPECT_EQ(MonetizationSystem::CanShowInterstitial(), c.shows);
    EXPECT_EQ(MonetizationSystem::ShowInterstitial("level_up_screen", nullptr), c.shows);
    if (c.shows) {
      EXPECT_EQ(data().stagesPlayed, 0);
      // Clears the screen, so that the next row does not start with this advert still playing.
      WatchToTheEnd();
    }
  }
}

TEST_F(AdvertsTest, AnInterstitialClosesOnlyAfterItsCountdownAndARefusedOneStillResetsTheStageCount) {
  int closed = 0;
  // A very long linger keeps the finished advert on screen, so that Close, and not the passing of
  // time, ends it.
  adverts->SetLinger(1e9);
  data().stagesPlayed = 4;
  ASSERT_TRUE(MonetizationSystem::ShowInterstitial("level_up_screen", [&] { ++closed; }));
  adverts->Advance(2);
  EXPECT_FALSE(adverts->Close()) << "an interstitial waits for its countdown";
  // Together with the 2 seconds already played, this is more than the full duration, so the
  // countdown is certainly over.
  adverts->Advance(services::LocalAdvertService::kDurationSeconds);
  EXPECT_TRUE(adverts->Close());
  EXPECT_EQ(closed, 1);

  adverts->SetFailure(AdvertFailure::LoadError);
  data().stagesPlayed = 4;
  EXPECT_FALSE(MonetizationSystem::ShowInterstitial("level_up_screen", [&] { ++closed; }));
  EXPECT_EQ(data().stagesPlayed, 0) << "the refused show still starts the stage count again";
  // Still 1 from the first advert: a refused show does not call the close callback, so a caller
  // must continue from the false result instead of waiting for it.
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(CooldownLeft(), 0) << "no cooldown without a close";
}

// A running cooldown is extended from its end: 100 seconds left plus 60 make 160. One that ended
// 100 seconds ago restarts from now, giving 60 and not 60 - 100 = -40. The argument chooses the
// amount: false adds the interstitial timer, true the purchase increase.
TEST_F(AdvertsTest, TheCooldownIsExtendedWhileRunningAndRestartedOnceOver) {
  data().InterstitialSavedCooldown = engine::Culture::FormatDate(engine::Culture::Now() + seconds(100));
  MonetizationSystem::UpdateInterstitial(false);
  EXPECT_NEAR(CooldownLeft(), 160, 2);

  data().InterstitialSavedCooldown = engine::Culture::FormatDate(engine::Culture::Now() - seconds(100));
  MonetizationSystem::UpdateInterstitial(false);
  EXPECT_NEAR(CooldownLeft(), 60, 2);

  data().InterstitialSavedCooldown = "";
  MonetizationSystem::UpdateInterstitial(true);
  EXPECT_NEAR(CooldownLeft(), RemoteVars::iapInterstitialTimerIncrease, 2);
}

TEST_F(AdvertsTest, AnUnreadableCooldownCountsAsNoneAndIsRewrittenOnTheNextSave) {
  // Hour 25 and minute 61 do not exist, so the text cannot be read as a date.
  data().InterstitialSavedCooldown = "31.12.2026 25:61";
  // True means that the cooldown does not hold an advert back. Unreadable text must not block
  // interstitials for good.
  EXPECT_TRUE(MonetizationSystem::CheckISCooldown());
  // Saving and then starting a new run reads the record back from storage, so the next check sees
  // what was written and not what was left in memory.
  ASSERT_TRUE(game::ProgressService::SaveAllProgress());
  NewRun();
  EXPECT_EQ(data().InterstitialSavedCooldown, "");
  MonetizationSystem::UpdateInterstitial(false);
  EXPECT_TRUE(engine::Culture::ParseDate(data().InterstitialSavedCooldown).has_value());
}

TEST_F(AdvertsTest, ARewardedAdvertPaysOnceOnlyWhenWatchedToItsEnd) {
  struct Case {
    const char* name;
    AdvertFailure failure;
    bool shown;
    int paid;
    int closed;
  };
  // Two outcomes are kept apart. An advert that was shown reports its close even when it pays
  // nothing, while one that could not be shown returns false and calls neither callback.
  const std::vector<Case> cases = {
      {"watched to the end", AdvertFailure::None, true, 1, 1},
      {"closed early", AdvertFailure::ClosedEarly, true, 0, 1},
      {"load error", AdvertFailure::LoadError, false, 0, 0},
      {"no fill", AdvertFailure::NoFill, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    adverts->SetFailure(c.failure);
    int paid = 0, closed = 0;
    EXPECT_EQ(MonetizationSystem::ShowRV(
                  RVPlacement::RV_Revive, [&] { ++paid; }, [&] { ++closed; }),
              c.shown);
    WatchToTheEnd();
    EXPECT_EQ(paid, c.paid);
    EXPECT_EQ(closed, c.closed);
  }
}

TEST_F(AdvertsTest, ThePlayerClosingARewardedAdvertEarlyGetsNoReward) {
  // Holds the advert on screen after its film, so the test decides when it closes.
  adverts->SetLinger(1e9);
  int paid = 0, closed = 0;
  ASSERT_TRUE(MonetizationSystem::ShowRV(
      RVPlacement::RV_ShopCoins, [&] { ++paid; }, [&] { ++closed; }));
  // One second in, a rewarded advert can already be closed, unlike an interstitial. The price of
  // leaving early is the reward.
  adverts->Advance(1);
  EXPECT_TRUE(adverts->Close());
  EXPECT_EQ(paid, 0);
  EXPECT_EQ(closed, 1);

  ASSERT_TRUE(MonetizationSystem::ShowRV(
      RVPlacement::RV_ShopCoins, [&] { ++paid; }, [&] { ++closed; }));
  adverts->Advance(services::LocalAdvertService::kDurationSeconds);
  EXPECT_EQ(paid, 1) << "paid at the end of the film, before the close";
  EXPECT_TRUE(adverts->Close());
  // Nothing is on screen any more, so a second close is refused and neither counter moves: closed
  // ends at 2, one for each of the two adverts.
  EXPECT_FALSE(adverts->Close());
  EXPECT_EQ(paid, 1);
  EXPECT_EQ(closed, 2);
}

// An advert network that reports the end twice and the close before the reward.
class StutteringAdverts final : public services::IAdvertService {
 public:
  bool IsInterstitialReady() const override { return true; }
  bool IsRewardedReady() const override { return true; }
  bool ShowInterstitial(std::string_view, std::function<void()>) override { return true; }
  // Runs the callbacks inside the call, before it returns true, so the caller's bookkeeping must
  // be ready before it asks for the advert.
  bool ShowRewarded(std::string_view, std::function<void()> onReward, std::function<void()> onClosed) override {
    onClosed();
    onReward();
    onReward();
    onClosed();
    return true;
  }
  void HideBanner() override {}
  void Load(AdvertKind) override {}
  const services::ShownAdvert* Current() const override { return nullptr; }
  void Advance(double) override {}
  bool Close() override { return false; }
};

TEST_F(AdvertsTest, TheRewardIsPaidOnceWhenTheNetworkReportsTwiceOrOutOfOrder) {
  // Takes the place of the local service from SetUp, so the fixture's adverts pointer no longer
  // controls what is shown in this test.
  services::Services::Install(std::make_shared<StutteringAdverts>());
  int paid = 0, closed = 0;
  ASSERT_TRUE(MonetizationSystem::ShowRV(
      RVPlacement::RV_Revive, [&] { ++paid; }, [&] { ++closed; }));
  // Payment and close are each guarded on their own: the early close does not cancel the reward
  // that follows it, and the second report of either is ignored.
  EXPECT_EQ(paid, 1);
  EXPECT_EQ(closed, 1);
}

TEST_F(AdvertsTest, AShownRewardedAdvertIsCountedAndPushesTheCooldownUnlessSwitchedOff) {
  ASSERT_TRUE(MonetizationSystem::ShowRV(RVPlacement::RV_Revive, nullptr));
  WatchToTheEnd();
  ASSERT_TRUE(MonetizationSystem::ShowRV(RVPlacement::RV_Revive, nullptr));
  WatchToTheEnd();
  EXPECT_EQ(data().RewardedWatchedTimes, 2);
  // The first advert starts the cooldown at 60 seconds and the second extends the running one by
  // 60, giving 120.
  EXPECT_NEAR(CooldownLeft(), 120, 2) << "two adverts push the cooldown twice";
  EXPECT_EQ(analytics->Count("watch_rewarded_1"), 1);
  ASSERT_NE(analytics->Find("watch_rewarded_2"), nullptr);
  EXPECT_EQ(analytics->Find("watch_rewarded_2")->service, "params") << "counted through the analytics facade";

  // With the switch off, a shown advert leaves all three traces alone: the watched count stays at
  // 2, no cooldown is saved and no third event is sent.
  RemoteVars::rvCooldownReset = false;
  data().InterstitialSavedCooldown = "";
  ASSERT_TRUE(MonetizationSystem::ShowRV(RVPlacement::RV_Revive, nullptr));
  EXPECT_EQ(data().RewardedWatchedTimes, 2);
  EXPECT_EQ(CooldownLeft(), 0);
  EXPECT_EQ(analytics->Count("watch_rewarded_3"), 0);
}

TEST_F(AdvertsTest, NoRewardedAdvertShowsTheNoAdsMessageAndRewardedAdvertsOutliveNoAds) {
  std::string message, title;
  MonetizationSystem::OnNoAdsAvailable = [&](const std::string& m, const std::string& t) {
    message = m;
    title = t;
  };
  adverts->SetFailure(AdvertFailure::NoFill);
  EXPECT_FALSE(MonetizationSystem::HasRV());
  EXPECT_FALSE(MonetizationSystem::ShowRV(RVPlacement::RV_Revive, [] { FAIL() << "no reward without an advert"; }));
  EXPECT_EQ(message, "No ads available.");
  EXPECT_EQ(title, "TOO BAD");

  // Adverts are available again, so the closed interstitial gate checked below is due to the
  // purchase and not to a lack of adverts.
  adverts->SetFailure(AdvertFailure::None);
  int purchased = 0;
  auto heard = MonetizationSystem::OnNoADSPurchased.Subscribe([&] { ++purchased; });
  MonetizationSystem::PurchaseNOAds();
  EXPECT_EQ(purchased, 1);
  EXPECT_FALSE(MonetizationSystem::CanShowInterstitial());
  EXPECT_TRUE(MonetizationSystem::ShowRV(RVPlacement::RV_Revive, nullptr)) << "rewarded adverts stay";
}

TEST_F(AdvertsTest, TheSecondNetworkBidsOncePerSlotAndAFailedBidStillLoads) {
  using game::BidNetworkManager;
  ASSERT_TRUE(MonetizationSystem::ShowInterstitial("level_up_screen", nullptr));
  WatchToTheEnd();
  // The bid's answer is kept with its advert kind, under one key for a response and another for an
  // error.
  EXPECT_EQ(BidNetworkManager::Extras(AdvertKind::Interstitial).count("bid_ad_response"), 1u);
  ASSERT_TRUE(MonetizationSystem::ShowInterstitial("level_up_screen", nullptr));
  WatchToTheEnd();
  // Two loads for two shows: the first goes with the bid, the second runs without bidding again.
  EXPECT_EQ(adverts->Loads(AdvertKind::Interstitial), 2) << "the second show only reloads";
  // Each kind keeps its own bid state, so interstitials neither load nor use up the rewarded slot.
  EXPECT_EQ(adverts->Loads(AdvertKind::Rewarded), 0);

  adverts->SetFailure(AdvertFailure::LoadError);
  EXPECT_FALSE(MonetizationSystem::ShowRV(RVPlacement::RV_Revive, nullptr));
  EXPECT_EQ(BidNetworkManager::Extras(AdvertKind::Rewarded).count("bid_ad_error"), 1u)
      << "the first rewarded advert bids even after interstitials";
  // The failed bid does not stop the load. One attempt is still made, even though the show itself
  // returns false.
  EXPECT_EQ(adverts->Loads(AdvertKind::Rewarded), 1);
}

TEST_F(AdvertsTest, TheAdvertFailureComesFromTheRemoteConfiguration) {
  auto remote = std::make_shared<services::FakeRemoteConfig>();
  remote->defaults[services::LocalAdvertService::kRemoteKey] = "no_fill";
  services::Services::Install(std::static_pointer_cast<services::IRemoteConfigService>(remote));
  // A new service with no failure set by the test, so its answer comes from the remote value.
  auto fresh = std::make_shared<services::LocalAdvertService>();
  EXPECT_EQ(fresh->Failure(), AdvertFailure::NoFill);
  EXPECT_FALSE(fresh->IsRewardedReady());
  // The value is looked up at each question, so the same service object follows the change without
  // being made again.
  remote->defaults[services::LocalAdvertService::kRemoteKey] = "closed_early";
  EXPECT_EQ(fresh->Failure(), AdvertFailure::ClosedEarly);
  fresh->SetFailure(AdvertFailure::None);
  EXPECT_EQ(fresh->Failure(), AdvertFailure::None) << "a test's setting wins";
}

}  // namespace
