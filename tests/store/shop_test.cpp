/*
 * Drives the in-game shop from the player's side and checks wallet, saved counters, labels,
 * adverts, popups and analytics after each action. Table tests call the catalogue, countdown text
 * and visibility rules directly, while the others open a shop through the fixture, press Acquire
 * or grant a product, then move time on with Step or Seconds. Saved state is shared between the
 * shop and the test, so a scenario usually seeds storeData before OpenShop and reads the same
 * fields afterwards. Order matters in two ways: labels are read after the frame that refreshes
 * them, and repeated presses on one button are spaced out so that the press lock does not swallow
 * them.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "engine/data/ClassRegistry.hpp"
#include "engine/platform/Culture.hpp"
#include "engine/platform/PlayerPrefs.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/data/economy/GunsService.hpp"
#include "game/data/save/CurrenciesData.hpp"
#include "game/data/save/ProgressService.hpp"
#include "game/store/shop/ItemTimeOffer.hpp"
#include "game/store/shop/PurchaseDialog.hpp"
#include "game/store/shop/StoreTimes.hpp"
#include "game/store/shop/UIChainedReward.hpp"
#include "game/toolkit/ui/KeyEventTrigger.hpp"
#include "tests/store/ShopFixture.hpp"

using game::CurrencyManager;
using game::CurrencyType;
using game::PacksService;
using game::Store;
using game::StoreManager;
using game::StoreSubItem;
using game::StoreTimes;
using std::chrono::hours;
using std::chrono::minutes;
using std::chrono::seconds;

namespace {

// Adds short readers to the shared shop fixture so that the scenarios can compare times, button
// states and gun ownership in one expression. The helpers keep no state of their own, so each call
// reflects the save and the world as they are at that moment.
class ShopTest : public testing_shop::ShopFixture {
 protected:
  // Goes through the same Parse and Until that the store code offers, so a saved text in the wrong
  // format shows up here as well. Text that does not parse gives -1, which fails the checks that
  // expect hours to be left. A time already past gives a negative count.
  long SecondsUntil(const std::string& text) {
    const auto end = StoreTimes::Parse(text);
    return end ? static_cast<long>(StoreTimes::Until(*end).count()) : -1;
  }
  // Writes a moment in the past in the save's own text format, so a test can age a window or cycle
  // without waiting. Ago(hours(12) + seconds(10)), for instance, puts a start just beyond a
  // twelve-hour cycle.
  std::string Ago(seconds s) { return StoreTimes::Format(engine::Culture::Now() - s); }
  // The last key fired tells which state the button is in: "claim" for a free claim, "rv" for one
  // paid by an advert, "timer" when nothing is left. A view without a trigger gives an empty text,
  // but the view itself must not be null, so callers assert that first.
  std::string Key(game::StoreSubItemViewer* view) {
    auto* trigger = view->GetComponent<game::KeyEventTrigger>();
    return trigger ? trigger->LastKey() : "";
  }
  // Ownership is asked by gun type, which is looked up by its registered name, so this works
  // whether or not a shop is open.
  static bool Bazooka() {
    return game::GunsService::IsGunOwned(engine::ClassRegistry::Instance().Find("BazookaWeapon"));
  }
  game::UIChainedReward* Ladder() { return world->FirstLive<game::UIChainedReward>(); }
};

// The multiplier is applied before the rounding: 500 x 1.5 is 750, or 7.5 hundreds, which gives
// 800. Rounding first would leave 750, which is not a whole hundred. The 2500 x 1.3 row is a tie
// as well: 3250 is 32.5 hundreds and goes to the even 32, so 3200. For 40 the rounding alone would
// give 0, and the lower limit lifts it to 100.
TEST_F(ShopTest, CoinAmountsAreWholeHundredsThatGrowWithTheDifficultyRowAndOtherAmountsStayAsWritten) {
  struct Case {
    CurrencyType currency;
    float amount;
    float multiplier;
    float expected;
  };
  const std::vector<Case> cases = {
      {CurrencyType::Coins, 250, 1, 200},     // 2.5 rounds to the even 2
      {CurrencyType::Coins, 350, 1, 400},     // 3.5 rounds to the even 4
      {CurrencyType::Coins, 40, 1, 100},      // never below 100
      {CurrencyType::Coins, 500, 1.5f, 800},  // 7.5 -> 8
      {CurrencyType::Coins, 2500, 1.3f, 3200},
      {CurrencyType::Gems, 12.5f, 2, 12.5f},  // only coins are rounded and grown
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.amount) + " x " + std::to_string(c.multiplier));
    // The source is a static hook that outlives this pass of the loop, so the lambda keeps its own
    // copy of the multiplier instead of a reference to the row.
    game::UpgradesService::coinsMultiplierSource = [m = c.multiplier] { return m; };
    StoreSubItem entry;
    entry.currencyTypeGranted = c.currency;
    entry.amountGranted = c.amount;
    EXPECT_FLOAT_EQ(entry.AmountGranted(), c.expected);
  }
}

// A pack type is a currency and a size joined by an underscore. The size is matched without regard
// to case, and "coins_huge" still resolves to the Big pack. An unknown currency or a text with no
// size finds nothing.
TEST_F(ShopTest, PacksAreFoundByTypeAndSizeInTheCatalogue) {
  // Coin amounts depend on the multiplier, so it is fixed at 1 to make the medium pack's 2500
  // comparable with a plain number.
  game::UpgradesService::coinsMultiplierSource = [] { return 1.0f; };
  struct Case {
    const char* packType;
    const char* title;  // nullptr: none
  };
  const std::vector<Case> cases = {
      {"coins_small", "Small"}, {"coins_medium", "Medium"}, {"coins_Big", "Big"},  {"coins_big", "Big"},
      {"coins_huge", "Big"},    {"gems_small", "Handful"},  {"gems_Big", "Chest"}, {"hats_small", nullptr},
      {"coins", nullptr},       {"special_any", nullptr},  // the game's catalogue has no "SPECIAL OFFER"
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.packType);
    const StoreSubItem* pack = PacksService::GetPackItem(c.packType);
    if (!c.title) {
      EXPECT_EQ(pack, nullptr);
      continue;
    }
    // Must stop the test here, because the next check reads through the pointer.
    ASSERT_NE(pack, nullptr);
    EXPECT_EQ(pack->title, c.title);
  }
  EXPECT_EQ(PacksService::GetPatckCost("coins", "Big"), 300);
  EXPECT_EQ(PacksService::GetPackReward("coins", "medium"), 2500);
  EXPECT_EQ(PacksService::GetPackReward("gems", "medium"), 500);
  // A pack that does not exist costs 0 rather than failing, so a zero cost alone does not tell a
  // caller that a pack is free.
  EXPECT_EQ(PacksService::GetPatckCost("hats", "small"), 0);
}

// The three labels shorten the same duration differently. The window text drops seconds from one
// minute up, the ladder text keeps them until a full hour and turns to days for 26 hours, and the
// offer text always writes hours, minutes and seconds. So 5 minutes 10 seconds reads "5m", "5m
// 10s" and "0h 5m 10s".
TEST_F(ShopTest, CountdownTextsReadAsEachLabelWrites) {
  struct Case {
    // No value means that no time is known, which is different from a time that has run out: the
    // window and ladder texts give "0h 0m" for the first and "0s" for the second.
    std::optional<seconds> left;
    const char* window;
    const char* ladder;
    const char* offer;
  };
  const std::vector<Case> cases = {
      {std::nullopt, "0h 0m", "0h 0m", "0h 0m 0s"},
      {seconds(40), "40s", "40s", "0h 0m 40s"},
      {minutes(5) + seconds(10), "5m", "5m 10s", "0h 5m 10s"},
      {minutes(4) + seconds(5), "4m", "4m 5s", "0h 4m 5s"},
      {hours(2) + seconds(30), "2h 0m", "2h 0m", "2h 0m 30s"},
      {hours(3) + seconds(20), "3h 0m", "3h 0m", "3h 0m 20s"},
      {hours(12), "12h 0m", "12h 0m", "12h 0m 0s"},
      {hours(11) + minutes(59) + seconds(59), "11h 59m", "11h 59m", "11h 59m 59s"},
      {hours(26), "26h 0m", "1D", "26h 0m 0s"},  // an offer shows its total hours
      {seconds(-5), "0s", "0s", "0h 0m 0s"},     // over: zero, never negative parts
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.window);
    EXPECT_EQ(StoreTimes::WindowText(c.left), c.window);
    EXPECT_EQ(StoreTimes::LadderText(c.left), c.ladder);
    // The offer text takes a plain duration, so a missing time has to be passed as zero and reads
    // like an offer that is over.
    EXPECT_EQ(StoreTimes::OfferText(c.left.value_or(seconds(0))), c.offer);
  }
}

TEST_F(ShopTest, FreeCoinsComeInTwelveHourWindowsTheFirstClaimFreeTheNextByAdvertUpToTheDailyMaximum) {
  OpenShop();
  // watchedDay holds the end of the window, not its start. The five-second tolerance absorbs the
  // time that passes between writing the end and reading it back.
  EXPECT_NEAR(SecondsUntil(storeData().watchedDay), 12 * 3600, 5) << "the first shop ever starts the window";
  game::StoreSubItemViewer* free = View("free");
  ASSERT_NE(free, nullptr) << "the tutorial's entry is found by its id";
  ASSERT_TRUE(free->notification.Get()->activeSelf()) << "the badge tells the next claim is free";
  EXPECT_EQ(Key(free), "claim");
  EXPECT_EQ(free->price.Get()->text, "Remaining Today: 3");

  free->Acquire();
  EXPECT_EQ(CurrencyManager::CurrentCoins(), 500) << "the window's first claim pays at once";
  EXPECT_EQ(adverts->Shows(), 0);
  EXPECT_EQ(storeData().watchedCoins, 1);
  EXPECT_FALSE(free->notification.Get()->activeSelf());
  EXPECT_EQ(Key(free), "rv");
  EXPECT_NE(analytics->Find("reward_daily_freecoins"), nullptr);

  free->Acquire();
  EXPECT_EQ(adverts->Shows(), 0) << "a second press inside the press lock is ignored";
  // Long enough for the press lock to lapse. Without this wait the next press would be ignored and
  // no advert would be counted.
  Seconds(0.6f);
  free->Acquire();
  ASSERT_EQ(adverts->Shows(), 1);
  EXPECT_EQ(CurrencyManager::CurrentCoins(), 500) << "nothing before the advert is watched";
  WatchToTheEnd();
  EXPECT_EQ(CurrencyManager::CurrentCoins(), 1000);
  EXPECT_NE(analytics->Find("reward_daily_freecoins_rv"), nullptr);
  EXPECT_NE(analytics->Find("ad_complete"), nullptr);

  // The failure setting stays in force until it is set back to None, so it must be chosen before
  // the press that is meant to fail.
  adverts->SetFailure(services::AdvertFailure::ClosedEarly);
  Seconds(0.6f);
  free->Acquire();
  WatchToTheEnd();
  EXPECT_EQ(CurrencyManager::CurrentCoins(), 1000) << "an advert closed early pays nothing";
  // An unpaid advert must not use up a claim either: the count stays at 2, which leaves the third
  // claim for the next press.
  EXPECT_EQ(storeData().watchedCoins, 2);

  adverts->SetFailure(services::AdvertFailure::None);
  Seconds(0.6f);
  free->Acquire();
  WatchToTheEnd();
  // Three paid claims of 500 each reach the daily maximum, so the button locks and its key moves
  // from "rv" to "timer".
  EXPECT_EQ(CurrencyManager::CurrentCoins(), 1500);
  EXPECT_EQ(Key(free), "timer");
  EXPECT_FALSE(free->btnAcquire.Get()->interactable);
  EXPECT_EQ(free->price.Get()->text, "Remaining Today: 0");

  // The window ends: the next frame's countdown starts a new one with its free claim.
  storeData().watchedDay = Ago(seconds(1));
  // The open shop handles the rollover within a single frame: the count falls from 3 to 0, a new
  // end is stored twelve hours ahead and the button becomes usable without reopening the shop.
  Step();
  EXPECT_EQ(storeData().watchedCoins, 0);
  EXPECT_NEAR(SecondsUntil(storeData().watchedDay), 12 * 3600, 5);
  EXPECT_EQ(Key(free), "claim");
  EXPECT_TRUE(free->btnAcquire.Get()->interactable);
  EXPECT_EQ(free->price.Get()->text, "Remaining Today: 3");
}

TEST_F(ShopTest, GemEntriesPaidByAdvertsCountTheirOwnClaimsNeverTheLadders) {
  // Seeded before the shop opens, with a cycle only one hour old, so the ladder has a live claim
  // that is not reset for age. If gem entries shared that counter, their first claim would already
  // need an advert.
  storeData().watchedChained = 1;
  storeData().watchedChainedDay = Ago(hours(1));
  OpenShop();
  game::StoreSubItemViewer* gems = View("free_gems");
  ASSERT_NE(gems, nullptr);
  EXPECT_TRUE(gems->notification.Get()->activeSelf()) << "the ladder's claim does not make this one paid";
  gems->Acquire();
  EXPECT_EQ(CurrencyManager::CurrentGems(), 5);
  EXPECT_EQ(adverts->Shows(), 0);
  EXPECT_EQ(storeData().watchedGems, 1);
  EXPECT_EQ(storeData().watchedChained, 1) << "the ladder keeps its own step";
  Seconds(0.6f);
  gems->Acquire();
  WatchToTheEnd();
  EXPECT_EQ(CurrencyManager::CurrentGems(), 10);
  EXPECT_EQ(storeData().watchedGems, 2);
  EXPECT_EQ(Key(gems), "timer") << "two gem claims a window";
  EXPECT_EQ(gems->price.Get()->text, "Remaining Today: 0");
  EXPECT_NE(analytics->Find("reward_daily_freegems_rv"), nullptr);
}

// The number of claimed steps doubles as the position on the ladder: 0 is the free step, 1 to 4
// need an advert, and 5 means the cycle is used up.
TEST_F(ShopTest, TheLadderPaysItsStepsInOrderTheFirstFreeTheRestByAdvert) {
  OpenShop();
  game::UIChainedReward* ladder = Ladder();
  ASSERT_NE(ladder, nullptr);
  ASSERT_EQ(ladder->itemsAmount, (std::vector<int>{5, 10, 15, 25, 40}));
  EXPECT_EQ(ladder->GetRemainingTime(), "0h 0m") << "never claimed";
  EXPECT_TRUE(ladder->free.Get()->activeSelf());
  EXPECT_TRUE(ladder->notification.Get()->activeSelf());

  ladder->Acquire();
  EXPECT_EQ(CurrencyManager::CurrentGems(), 5);
  EXPECT_EQ(adverts->Shows(), 0) << "the first step needs no advert";
  // watchedChainedDay holds the start of the cycle, unlike watchedDay, which holds an end. The
  // start is about now, so adding twelve hours to the near-zero difference gives the full cycle.
  EXPECT_NEAR(12 * 3600 + SecondsUntil(storeData().watchedChainedDay), 12 * 3600, 5) << "the cycle starts now";
  ladder->Acquire();
  EXPECT_EQ(adverts->Shows(), 0) << "a second press within half a second is ignored";
  // The claim is already paid and saved, but the button state and the overlays are read only after
  // a frame has run.
  Step();
  EXPECT_TRUE(ladder->freeRV.Get()->activeSelf());
  EXPECT_TRUE(ladder->_chainedRewardItems[0].Get()->PurchasedOverlay()->activeSelf());
  EXPECT_FALSE(ladder->_chainedRewardItems[1].Get()->PurchasedOverlay()->activeSelf());

  // Begins with the 5 gems of the free step, so the running total goes 15, 30, 55, 95. The wallet
  // is compared both before and after each advert, which catches a payment made at the press.
  int expected = 5;
  for (int step : {10, 15, 25, 40}) {
    Seconds(0.6f);
    ladder->Acquire();
    EXPECT_EQ(CurrencyManager::CurrentGems(), expected) << "paid only once watched";
    WatchToTheEnd();
    expected += step;
    EXPECT_EQ(CurrencyManager::CurrentGems(), expected);
  }
  EXPECT_EQ(storeData().watchedChained, 5);
  EXPECT_EQ(storeData().watchedGems, 0) << "the ladder never counts as a gem entry's claim";
  Step();
  EXPECT_TRUE(ladder->freeIn.Get()->activeSelf());
  EXPECT_FALSE(ladder->btnAcquire.Get()->interactable);
  // Five claims would point one past the end of the five amounts, so the amount has to stay at the
  // last entry.
  EXPECT_EQ(ladder->GemsAmount(), 40) << "past the last step, the last step's amount";
  const std::string left = ladder->remaining.Get()->text;
  // The ladder text leaves out seconds from an hour up, so one elapsed second turns "12h 0m" into
  // "11h 59m". Both are correct here.
  EXPECT_TRUE(left == "12h 0m" || left == "11h 59m") << left;
  Seconds(0.6f);
  ladder->Acquire();
  // Four adverts match the four paid steps. A fifth would mean that the finished ladder still
  // accepts a press.
  EXPECT_EQ(adverts->Shows(), 4) << "nothing more to claim";
}

TEST_F(ShopTest, AnExpiredLadderCycleIsResetAndSavedOnceAndTheNextClaimStartsANewOne) {
  int writes = 0;
  engine::PreferenceStore::Options options;
  // Counts replacements of the preference file, which makes saves visible to the test even when
  // the stored values do not change.
  options.beforeReplace = [&](const std::filesystem::path&) {
    ++writes;
    return true;
  };
  Reopen(options);
  storeData().watchedChained = 3;
  storeData().watchedChainedDay = Ago(hours(12) + seconds(10));
  OpenShop();
  EXPECT_EQ(storeData().watchedChained, 0) << "twelve hours after its first claim the ladder starts again";
  // Taken after opening, so the saves made by opening and by the reset itself are left out. What
  // follows must add nothing during a whole second of frames.
  const int afterReset = writes;
  Seconds(1);
  EXPECT_EQ(writes, afterReset) << "the reset is saved once, not every frame";

  Ladder()->Acquire();
  EXPECT_EQ(CurrencyManager::CurrentGems(), 5) << "a free first step again";
  EXPECT_EQ(adverts->Shows(), 0);
  // The old start lay more than twelve hours back, so a difference close to zero proves that the
  // claim wrote a new one.
  EXPECT_LT(std::abs(SecondsUntil(storeData().watchedChainedDay)), 5) << "with a new cycle start";
}

TEST_F(ShopTest, TheTimeLimitedOfferCountsDownFromItsFirstShowingAndGoesWhenOver) {
  const std::string key = "offer_time_bazooka_noads";
  OpenShop();
  engine::GameObject* offer = SectionObject(Store::BAZOOKA_NO_ADS);
  ASSERT_NE(offer, nullptr);
  // The first showing stores the offer's end in the preferences under its own key. That keeps the
  // countdown tied to the first showing rather than to each opening of the shop.
  EXPECT_NEAR(SecondsUntil(engine::PlayerPrefs::GetString(key)), 48 * 3600, 5);
  auto* timed = offer->GetComponent<game::ItemTimeOffer>();
  Step();
  const std::string first = timed->txtTimeLeft.Get()->text;
  // Up to a second may pass before the label is written, so the text just below 48 hours is
  // accepted too.
  EXPECT_TRUE(first == "48h 0m 0s" || first == "47h 59m 59s") << first;

  timed->SetSavedTimeLimit(engine::Culture::Now() + hours(26));
  Step();
  EXPECT_EQ(timed->txtTimeLeft.Get()->text, "26h 0m 0s") << "the whole hours, days included";

  // Ending the offer is followed by two frames before the section is looked up, since its removal
  // is expected from the running countdown and not from this call alone.
  timed->EndOffer();
  Step();
  Step();
  EXPECT_EQ(SectionObject(Store::BAZOOKA_NO_ADS), nullptr) << "the offer's end passed: gone";

  // The next menu: an offer that ended while away goes on its first frame.
  NewRun();
  OpenShop();
  EXPECT_EQ(SectionObject(Store::BAZOOKA_NO_ADS), nullptr);
  // Shows that only the ended offer is missing and that the rest of the shop was still built.
  EXPECT_TRUE(SectionShown(Store::STARTER_PACK));
}

// Visibility is worked out from four flags alone, so the table needs no open shop. The last part
// then checks how those flags are read from the saved game.
TEST_F(ShopTest, SectionsAreShownByStarterPackGunsTutorialBazookaAndAdvertRemoval) {
  using Flags = StoreManager::Flags;
  struct Case {
    const char* name;
    Flags flags;  // S, G, B, A
    bool special, offer, starter, starterGun, noAds, other;
  };
  // Within these rows the advert sections follow A, the starter pack and the offer need S to be
  // false, and the starter pack with a gun needs G without B. The special offer appears for either
  // A or G without B: the third row has A false but still shows it, and adding the bazooka in the
  // fourth hides it again. Coin packs do not depend on the flags.
  const std::vector<Case> cases = {
      {"a new player", {false, false, false, true}, true, true, true, false, true, true},
      {"starter bought, adverts removed", {true, false, false, false}, false, false, false, false, false, true},
      {"starter bought, adverts removed, guns tutorial",
       {true, true, false, false},
       true,
       false,
       false,
       true,
       false,
       true},
      {"guns tutorial with the bazooka", {true, true, true, false}, false, false, false, false, false, true},
      {"before interstitials", {false, false, false, false}, false, true, true, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(StoreManager::IsShown(Store::SPECIAL_OFFER, c.flags), c.special);
    EXPECT_EQ(StoreManager::IsShown(Store::OFFER, c.flags), c.offer);
    EXPECT_EQ(StoreManager::IsShown(Store::STARTER_PACK, c.flags), c.starter);
    EXPECT_EQ(StoreManager::IsShown(Store::STARTER_PACK_WITH_GUN, c.flags), c.starterGun);
    EXPECT_EQ(StoreManager::IsShown(Store::NO_ADS, c.flags), c.noAds);
    EXPECT_EQ(StoreManager::IsShown(Store::NO_ADS_BETTER, c.flags), c.noAds);
    EXPECT_EQ(StoreManager::IsShown(Store::COINS_PACKS, c.flags), c.other);
  }

  // Read from the saved game: a stage below the interstitials' start removes no adverts.
  game::RemoteVars::interstitialStartingLevel = 5;
  EXPECT_FALSE(StoreManager::ReadFlags().adsRemovable);
  game::RemoteVars::interstitialStartingLevel = 1;
  EXPECT_TRUE(StoreManager::ReadFlags().adsRemovable);
  // The stage still allows removal at this point, so the flag turning false is due to the purchase
  // alone.
  monetization().NoAdsAcquired = true;
  EXPECT_FALSE(StoreManager::ReadFlags().adsRemovable);
  engine::PlayerPrefs::SetInt("guns_onboard_started", 1);
  EXPECT_TRUE(StoreManager::ReadFlags().gunsTutorial);
}

// Buying one of the two products has to retire both sections, in the open shop and in the next
// run.
TEST_F(ShopTest, OnceAdvertsAreRemovedNeitherNoAdsSectionIsForSale) {
  Store* catalogue = MakeCatalogue({Section(Store::NO_ADS, {CashEntry("No Ads", "noads_default")}),
                                    Section(Store::NO_ADS_BETTER, {CashEntry("No Ads Better", "noads_better")}),
                                    Section("COINS PACKS")});
  OpenShop(catalogue);
  ASSERT_TRUE(SectionShown(Store::NO_ADS));
  ASSERT_TRUE(SectionShown(Store::NO_ADS_BETTER));
  shop->GrantProduct("noads_default");
  Step();
  EXPECT_TRUE(monetization().NoAdsAcquired);
  // The section that was bought is gone as an object, while the other is only required not to be
  // shown.
  EXPECT_EQ(SectionObject(Store::NO_ADS), nullptr);
  EXPECT_FALSE(SectionShown(Store::NO_ADS_BETTER)) << "nothing left to remove";
  ASSERT_FALSE(popups.empty());
  EXPECT_EQ(popups.back().msg, "Ads have been permanently removed!");

  NewRun();
  // The ordinary coin section is included as a control: it must still be built, so the missing
  // sections cannot be put down to an empty shop.
  OpenShop(MakeCatalogue({Section(Store::NO_ADS), Section(Store::NO_ADS_BETTER), Section("COINS PACKS")}));
  EXPECT_EQ(SectionObject(Store::NO_ADS), nullptr) << "not built once adverts are gone";
  EXPECT_EQ(SectionObject(Store::NO_ADS_BETTER), nullptr);
  EXPECT_NE(SectionObject("COINS PACKS"), nullptr);
}

// Each row grants one product to a fresh player and checks the result twice: in the save at the
// moment of the announcement, and in the running game afterwards.
TEST_F(ShopTest, EachProductGrantsWhatItHoldsSavedBeforeItIsAnnounced) {
  struct Case {
    const char* productId;
    int quantity;
    float coins, gems;
    bool noAds, bazooka, starter, starterGun;
    const char* hiddenSection;  // hidden or gone after the grant
    const char* popupTitle;     // nullptr: no popup; "": the template's title
  };
  // Currency grows with the quantity while guns and flags are simply set: two of "gemspack03" give
  // 2 x 1200 = 2400 gems, and two of "starterpack_gun01" give one bazooka and one purchase flag.
  // "starterpack_noads" combines several grants, so it sets the gun pack's flag as well as
  // removing adverts. An unknown product pays nothing and shows no popup, but is still announced.
  const std::vector<Case> cases = {
      {"gemspack01", 1, 0, 80, false, false, false, false, nullptr, "PURCHASE COMPLETE"},
      {"gemspack03", 2, 0, 2400, false, false, false, false, nullptr, "PURCHASE COMPLETE"},
      {"starterpack01", 1, 1000, 1000, false, false, true, false, Store::STARTER_PACK, "PURCHASE COMPLETE"},
      {"starterpack_gun01", 2, 2000, 2000, false, true, false, true, nullptr, "PURCHASE COMPLETE"},
      {"starterpack_noads", 1, 3000, 0, true, true, false, true, Store::NO_ADS, ""},
      {"noads_default", 1, 0, 0, true, false, false, false, Store::NO_ADS, ""},
      // A premium gun sold for money: the store grants it, whether or not a gun window is open.
      {"starter_pack_bazooka", 1, 0, 0, false, true, false, false, nullptr, "PURCHASE COMPLETE"},
      {"unknown_product", 1, 0, 0, false, false, false, false, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.productId);
    NewRun();
    game::ProgressService::ClearAllProgress();  // each product on a new player
    // The expected amounts are totals, not differences, so both balances have to start at zero.
    CurrencyManager::SetCurrentCoins(0);
    CurrencyManager::SetCurrentGems(0);
    // The rows share one list of popups, and the size check below expects only those of the
    // current product.
    popups.clear();
    OpenShop();
    int announced = 0;
    // The callback refers to the current row and counter, so the subscription must not outlive
    // this pass of the loop.
    auto heard = StoreManager::OnPurchaseSuccessful.Subscribe([&](const std::string& id) {
      ++announced;
      EXPECT_EQ(id, c.productId);
      // A crash now would lose nothing: what the store holds is already the grant.
      EXPECT_FALSE(engine::PlayerPrefs::Current().dirty());
      // Loaded into a separate object so that the comparison sees what was saved and not the
      // balances held in memory.
      game::CurrenciesData saved;
      game::ProgressService::LoadProgress(saved);
      EXPECT_FLOAT_EQ(saved.coins, c.coins);
      EXPECT_FLOAT_EQ(saved.gems, c.gems);
      EXPECT_EQ(Bazooka(), c.bazooka);
    });
    shop->GrantProduct(c.productId, c.quantity);
    Step();
    EXPECT_EQ(announced, 1);
    EXPECT_FLOAT_EQ(CurrencyManager::CurrentCoins(), c.coins);
    EXPECT_FLOAT_EQ(CurrencyManager::CurrentGems(), c.gems);
    EXPECT_EQ(monetization().NoAdsAcquired, c.noAds);
    EXPECT_EQ(Bazooka(), c.bazooka);
    if (c.bazooka) {
      // A granted bazooka must also be put in the player's hands, not just added to the owned
      // guns.
      EXPECT_EQ(game::GunsService::EquippedGun()->SelectedTypeName, "BazookaWeapon");
    }
    EXPECT_EQ(storeData().starterPackPurchased, c.starter);
    EXPECT_EQ(storeData().starterPackBazookaPurchased, c.starterGun);
    if (c.hiddenSection) {
      EXPECT_FALSE(SectionShown(c.hiddenSection));
    }
    if (std::string(c.productId) == "starterpack_noads") {
      EXPECT_EQ(SectionObject(Store::BAZOOKA_NO_ADS), nullptr) << "the combined grant ends its offer";
    }
    if (c.popupTitle) {
      ASSERT_EQ(popups.size(), 1u);
      EXPECT_EQ(popups[0].title, c.popupTitle);
    } else {
      EXPECT_TRUE(popups.empty());
    }
  }
}

// Grants must not rely on the views. The bundle's 3000 coins, gun and advert removal arrive
// without its section, whereas a gem pack takes its amount from the catalogue entry and so pays
// nothing here. Each of the two grants is announced once.
TEST_F(ShopTest, AGrantCompletesEveryStepItCanWhenItsSectionsAreMissingAndAnnouncesOnce) {
  OpenShop(MakeCatalogue({Section("COINS PACKS")}));
  int announced = 0;
  auto heard = StoreManager::OnPurchaseSuccessful.Subscribe([&](const std::string&) { ++announced; });
  shop->GrantProduct("starterpack_noads");
  shop->GrantProduct("gemspack02");  // no view, no entry: nothing to pay, still announced
  EXPECT_EQ(announced, 2);
  EXPECT_FLOAT_EQ(CurrencyManager::CurrentCoins(), 3000);
  EXPECT_TRUE(monetization().NoAdsAcquired);
  EXPECT_TRUE(Bazooka());
}

TEST_F(ShopTest, APackBoughtWithMoneyGoesThroughTheConfirmationAndACancelledOrFailedOneGrantsNothing) {
  game::PurchaseDialog* dialog = game::PurchaseDialog::Build(*world);
  OpenShop();
  game::StoreSubItemViewer* pouch = View("pouch");
  ASSERT_NE(pouch, nullptr);
  EXPECT_EQ(pouch->price.Get()->text, "4.99 <size=25>USD</size>") << "the stand-in's price is the catalogue's";

  pouch->Acquire();
  Step();
  // A money purchase stays pending until the dialog answers, so nothing may be granted between the
  // press and the confirmation.
  ASSERT_NE(store->Pending(), nullptr);
  EXPECT_TRUE(dialog->panel.Get()->activeSelf());
  EXPECT_EQ(dialog->txtProduct.Get()->text, "Pouch");
  EXPECT_EQ(dialog->txtPrice.Get()->text, "4.99 USD");
  dialog->Cancel();
  Step();
  EXPECT_FALSE(dialog->panel.Get()->activeSelf());
  EXPECT_EQ(CurrencyManager::CurrentGems(), 0) << "a cancelled purchase grants nothing";
  EXPECT_TRUE(popups.empty());

  Seconds(0.6f);
  pouch->Acquire();
  dialog->Confirm();
  // No frame runs after Confirm, so the grant has to be finished by the time the call returns.
  EXPECT_EQ(CurrencyManager::CurrentGems(), 500);
  ASSERT_EQ(popups.size(), 1u);
  EXPECT_EQ(popups[0].title, "PURCHASE COMPLETE");

  store->SetOutcome(services::PurchaseOutcome::Failed);
  Seconds(0.6f);
  pouch->Acquire();
  // With this outcome set, the purchase ends during the press: nothing stays pending, and the
  // player gets a failure popup.
  EXPECT_EQ(store->Pending(), nullptr);
  EXPECT_EQ(CurrencyManager::CurrentGems(), 500) << "a failed purchase grants nothing";
  ASSERT_EQ(popups.size(), 2u);
  EXPECT_EQ(popups[1].title, StoreManager::PURCHASE_FAILED_TITLE);

  store->SetOutcome(services::PurchaseOutcome::Cancelled);
  Seconds(0.6f);
  pouch->Acquire();
  EXPECT_EQ(CurrencyManager::CurrentGems(), 500);
  // A cancellation is the player's own choice and stays silent, so the list still holds one
  // success and one failure.
  EXPECT_EQ(popups.size(), 2u);
}

TEST_F(ShopTest, ACoinPackBoughtWithGemsPaysItsCoinsAndAShortWalletPaysNothing) {
  // The Big pack pays coins, which follow the multiplier. Fixing it at 1 keeps the expected 10000
  // exact.
  game::UpgradesService::coinsMultiplierSource = [] { return 1.0f; };
  OpenShop();
  game::StoreSubItemViewer* big = View("big");
  ASSERT_NE(big, nullptr);
  EXPECT_EQ(big->price.Get()->text, "<sprite index=0> 300");
  big->Acquire();
  EXPECT_EQ(CurrencyManager::CurrentCoins(), 0) << "too few gems";
  // The event must stand for a completed purchase, so a refused one leaves no trace in the
  // analytics.
  EXPECT_EQ(analytics->Find("buy_coinspack_Big"), nullptr);

  CurrencyManager::SetCurrentGems(350);
  // Rules out the press lock as a cause: without the wait, an ignored press would look the same as
  // a refused purchase. After it, 350 - 300 leaves 50 gems.
  Seconds(0.6f);
  big->Acquire();
  EXPECT_EQ(CurrencyManager::CurrentCoins(), 10000);
  EXPECT_EQ(CurrencyManager::CurrentGems(), 50);
  EXPECT_NE(analytics->Find("buy_coinspack_Big"), nullptr);
}

}  // namespace
