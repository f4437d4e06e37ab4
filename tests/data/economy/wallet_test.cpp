/*
 * Drives the static CurrencyManager wallet through its public calls and checks balances,
 * announcements, animations, sounds and what was saved. The fixture subscribes to the update event
 * before each test and notes the coin balance at every announcement, so tests can check both the
 * number and the moment of changes. A direct write through currencies() only prepares a balance:
 * it neither announces nor saves, unlike the manager's own calls. StoredCoins and StoredGems begin
 * a new run, so whatever a test reads after them comes from the store and unsaved balances are
 * gone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/core/Log.hpp"
#include "engine/data/Resources.hpp"
#include "game/data/economy/CurrencyManager.hpp"
#include "game/data/sound/SoundManager.hpp"
#include "tests/data/economy/EconomyFixture.hpp"

using game::CurrencyManager;
using game::CurrencyType;
using game::Transaction;

namespace {

// Records the animations the wallet asks for, in order.
class RecordingEffect : public game::IPurchaseEffect {
 public:
  void AnimateCoins() override { calls.push_back("coins"); }
  void AnimateGems() override { calls.push_back("gems"); }
  // std::to_string prints a float with six decimals, so 10 is recorded as "spent coins 10.000000";
  // expectations have to build their text the same way.
  void AnimateSpentCoins(float amount) override { calls.push_back("spent coins " + std::to_string(amount)); }
  void AnimateSpentGems(float amount) override { calls.push_back("spent gems " + std::to_string(amount)); }
  std::vector<std::string> calls;
};

class WalletTest : public testing_economy::EconomyFixture {
 protected:
  void SetUp() override {
    EconomyFixture::SetUp();
    // The handler captures this, so the token is kept and the subscription ends before the fixture
    // does.
    subscription = CurrencyManager::OnCurrencyUpdated.Add([this] {
      // The balance is already stored when the counters hear of it.
      seenCoins.push_back(CurrencyManager::CurrentCoins());
    });
  }
  void TearDown() override {
    // The event is static and outlives the test object; a handler left behind would run on a
    // destroyed fixture at the next change.
    CurrencyManager::OnCurrencyUpdated.Unsubscribe(subscription);
    // The effects are locals of the test bodies and are already destroyed here, so the static
    // pointer must not keep one for a later test.
    CurrencyManager::SetPurchaseEffect(nullptr);
    EconomyFixture::TearDown();
  }
  // What a new run reads back from the store.
  float StoredCoins() {
    // The new run discards the balances in memory, so the value returned can only be one that was
    // saved.
    NewRun();
    return CurrencyManager::CurrentCoins();
  }
  float StoredGems() {
    NewRun();
    return CurrencyManager::CurrentGems();
  }

  std::uint64_t subscription = 0;
  // Holds one entry per announcement, and it is the coin balance even when the gems were what
  // changed.
  std::vector<float> seenCoins;
};

TEST_F(WalletTest, AddingKeepsFractionsSavesAtOnceAndAnnounces) {
  CurrencyManager::AddCurrency(CurrencyType::Coins, 2.5f);
  CurrencyManager::AddCurrency(CurrencyType::Gems, 3.0f);
  EXPECT_FLOAT_EQ(CurrencyManager::CurrentCoins(), 2.5f);
  EXPECT_FLOAT_EQ(CurrencyManager::CurrentGems(), 3.0f);
  // The second 2.5 comes from the gem change, at which the handler again notes the coins.
  EXPECT_EQ(seenCoins, (std::vector<float>{2.5f, 2.5f}));
  EXPECT_FLOAT_EQ(StoredCoins(), 2.5f);
  // StoredCoins has already started the new run, so this too is read back from the store.
  EXPECT_FLOAT_EQ(CurrencyManager::CurrentGems(), 3.0f);
}

TEST_F(WalletTest, OnlyCoinsAndGemsAreHeld) {
  // An amount of 0 would pass a plain comparison with any balance, so these refusals depend on the
  // currency type alone.
  for (CurrencyType other : {CurrencyType::None, CurrencyType::Cash, CurrencyType::RV}) {
    SCOPED_TRACE(static_cast<int>(other));
    CurrencyManager::AddCurrency(other, 5);
    EXPECT_FALSE(CurrencyManager::HasEnoughCurrency(other, 0));
    EXPECT_FALSE(CurrencyManager::RemoveCurrency(other, 0));
    // A free price in a currency that is not held must not hand out the 5 coins.
    EXPECT_FALSE(CurrencyManager::PerformTransaction(Transaction(other, 0, CurrencyType::Coins, 5)));
  }
  EXPECT_EQ(CurrencyManager::CurrentCoins(), 0);
  EXPECT_EQ(CurrencyManager::CurrentGems(), 0);
  EXPECT_TRUE(seenCoins.empty());
}

TEST_F(WalletTest, SpendingUpToTheBalance) {
  struct Case {
    float balance, amount;
    bool ok;
    float after;
  };
  // The whole balance may be spent (10 of 10 leaves 0), a hair more is refused and leaves 10, and
  // 0 can be spent from an empty wallet.
  for (const Case& c :
       {Case{10, 10, true, 0}, Case{10, 10.01f, false, 10}, Case{0, 0, true, 0}, Case{10, 2.5f, true, 7.5f}}) {
    SCOPED_TRACE(std::to_string(c.balance) + " - " + std::to_string(c.amount));
    currencies().coins = c.balance;
    // Drops the announcement of the case before, so that the count below is 1 or 0 for this case
    // alone.
    seenCoins.clear();
    EXPECT_EQ(CurrencyManager::HasEnoughCurrency(CurrencyType::Coins, c.amount), c.ok);
    EXPECT_EQ(CurrencyManager::RemoveCurrency(CurrencyType::Coins, c.amount), c.ok);
    EXPECT_FLOAT_EQ(CurrencyManager::CurrentCoins(), c.after);
    // A refused spend announces nothing; even a spend of 0 is announced.
    EXPECT_EQ(seenCoins.size(), c.ok ? 1u : 0u);
  }
}

TEST_F(WalletTest, ARefusedSpendSavesNothing) {
  currencies().coins = 5;
  currencies().gems = 7;  // changed without saving
  EXPECT_FALSE(CurrencyManager::RemoveCurrency(CurrencyType::Coins, 6));
  // The unsaved 7 gems are the probe: had the refused spend saved the record, the new run would
  // read 7 here.
  EXPECT_EQ(StoredGems(), 0);
  EXPECT_EQ(CurrencyManager::CurrentCoins(), 0);
}

TEST_F(WalletTest, ASpendIsSavedAtOnce) {
  CurrencyManager::AddCurrency(CurrencyType::Gems, 12);
  ASSERT_TRUE(CurrencyManager::RemoveCurrency(CurrencyType::Gems, 5));
  EXPECT_FLOAT_EQ(StoredGems(), 7);
}

// Ordered comparisons with NaN are false, so a guard that only rejects amounts below 0 lets it
// through. Added to 10 it would turn the balance itself into NaN, and no later addition could
// bring it back.
TEST_F(WalletTest, NaNNeverPassesAComparison) {
  currencies().coins = 10;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_FALSE(CurrencyManager::HasEnoughCurrency(CurrencyType::Coins, nan));
  EXPECT_FALSE(CurrencyManager::RemoveCurrency(CurrencyType::Coins, nan));
  CurrencyManager::AddCurrency(CurrencyType::Coins, nan);
  EXPECT_FLOAT_EQ(CurrencyManager::CurrentCoins(), 10);
}

TEST_F(WalletTest, NegativeAmountsAreRefusedWithALog) {
  // Both balances cover the amounts below, so a refusal cannot come from lack of money.
  currencies().coins = 10;
  currencies().gems = 10;
  engine::LogCapture log;
  CurrencyManager::AddCurrency(CurrencyType::Coins, -4);
  EXPECT_FALSE(CurrencyManager::RemoveCurrency(CurrencyType::Coins, -4));
  EXPECT_FALSE(CurrencyManager::HasEnoughCurrency(CurrencyType::Coins, -4));
  EXPECT_FALSE(CurrencyManager::PerformTransaction(Transaction(CurrencyType::Gems, -1, CurrencyType::Coins, 5)));
  // A negative gain would take coins back after the price was paid.
  EXPECT_FALSE(CurrencyManager::PerformTransaction(Transaction(CurrencyType::Gems, 1, CurrencyType::Coins, -5)));
  CurrencyManager::SetCurrentCoins(-1);
  EXPECT_FLOAT_EQ(CurrencyManager::CurrentCoins(), 10);
  EXPECT_FLOAT_EQ(CurrencyManager::CurrentGems(), 10);
  EXPECT_TRUE(seenCoins.empty());
  // Six calls are refused: one add, one spend, one query, two transactions and one direct set. The
  // lower bound leaves room for a call that logs more than once.
  EXPECT_GE(log.Count(engine::LogLevel::Error), 6);
  EXPECT_TRUE(log.Contains("refused"));
}

TEST_F(WalletTest, ATransactionPaysThenGainsAndAnnouncesTwice) {
  RecordingEffect effect;
  CurrencyManager::SetPurchaseEffect(&effect);
  currencies().gems = 10;
  EXPECT_TRUE(CurrencyManager::PerformTransaction(Transaction(CurrencyType::Gems, 10, CurrencyType::Coins, 500)));
  EXPECT_EQ(CurrencyManager::CurrentGems(), 0);
  EXPECT_EQ(CurrencyManager::CurrentCoins(), 500);
  // The first announcement follows the payment, when the coins are still 0, and the second follows
  // the gain.
  EXPECT_EQ(seenCoins, (std::vector<float>{0, 500}));
  EXPECT_EQ(effect.calls, (std::vector<std::string>{"spent gems " + std::to_string(10.0f), "coins"}));
  EXPECT_EQ(StoredCoins(), 500);
  EXPECT_EQ(CurrencyManager::CurrentGems(), 0);
}

TEST_F(WalletTest, ATransactionWithoutAGainStillTakesThePrice) {
  currencies().coins = 30;
  // With None as the gain type the 99 is ignored, and only the price is taken: 30 - 20 = 10.
  EXPECT_TRUE(CurrencyManager::PerformTransaction(Transaction(CurrencyType::Coins, 20, CurrencyType::None, 99)));
  EXPECT_EQ(CurrencyManager::CurrentCoins(), 10);
  // The 10 coins left do not cover the price of 20, so neither side of the exchange happens.
  EXPECT_FALSE(CurrencyManager::PerformTransaction(Transaction(CurrencyType::Coins, 20, CurrencyType::Gems, 1)));
  EXPECT_EQ(CurrencyManager::CurrentCoins(), 10);
  EXPECT_EQ(CurrencyManager::CurrentGems(), 0);
}

TEST_F(WalletTest, TheSpendAnimationStartsFromTheOldBalance) {
  struct Effect : RecordingEffect {
    void AnimateSpentCoins(float amount) override {
      RecordingEffect::AnimateSpentCoins(amount);
      balanceWhenAsked = CurrencyManager::CurrentCoins();
    }
    // No balance in this test is -1, so reading 40 later proves that the override ran.
    float balanceWhenAsked = -1;
  } effect;
  CurrencyManager::SetPurchaseEffect(&effect);
  currencies().coins = 40;
  ASSERT_TRUE(CurrencyManager::RemoveCurrency(CurrencyType::Coins, 15));
  // The effect is asked before the new balance is stored: it sees 40, and 25 holds only once the
  // call has returned.
  EXPECT_EQ(effect.balanceWhenAsked, 40);
  EXPECT_EQ(CurrencyManager::CurrentCoins(), 25);
  CurrencyManager::SetPurchaseEffect(nullptr);
  // Without a store manager the balance changes all the same.
  ASSERT_TRUE(CurrencyManager::RemoveCurrency(CurrencyType::Coins, 5));
  EXPECT_EQ(CurrencyManager::CurrentCoins(), 20);
  EXPECT_EQ(effect.calls.size(), 1u);
}

TEST_F(WalletTest, WritingTheBalanceRunsTheChangeSteps) {
  // Unlike a write through currencies(), the setter announces once and saves.
  CurrencyManager::SetCurrentCoins(123);
  EXPECT_EQ(seenCoins, (std::vector<float>{123}));
  EXPECT_EQ(StoredCoins(), 123);
}

// A sound manager in the scene hears every change, spends included, at the wallet's volume.
TEST_F(WalletTest, EveryChangeIsHeard) {
  game::SoundManager::ResetSwitch();
  engine::GameObject* host = world->CreateGameObject("SoundManager");
  auto* sfx = world->CreateGameObject("SFX", &host->transform())->AddComponent<engine::AudioSource>();
  // Keeps the source from playing by itself, so that what is logged comes from the wallet's
  // changes.
  sfx->playOnAwake = false;
  auto* manager = host->AddComponent<game::SoundManager>();
  manager->sfxSource.Reset(sfx);
  manager->sound.Reset(engine::Resources::Load<game::SoundSO>("Sound"));
  world->Step(1.0f / 60);
  engine::AudioSystem& audio = world->Service<engine::AudioSystem>();
  // Whatever played while the scene started is dropped, and the counts below cover the wallet
  // calls alone.
  audio.ClearLog();

  CurrencyManager::AddCurrency(CurrencyType::Coins, 10);
  ASSERT_TRUE(CurrencyManager::RemoveCurrency(CurrencyType::Coins, 4));
  CurrencyManager::AddCurrency(CurrencyType::Gems, 1);
  EXPECT_FALSE(CurrencyManager::RemoveCurrency(CurrencyType::Gems, 2));  // refused: silent
  // Adding 10 and spending 4 make two coin sounds; for the gems only the add is heard.
  EXPECT_EQ(audio.CountPlayed("sound/CoinAcquisition"), 2);
  EXPECT_EQ(audio.CountPlayed("sound/GemAcquisition"), 1);
  ASSERT_FALSE(audio.played().empty());
  EXPECT_FLOAT_EQ(sfx->volume, game::SoundManager::kVolume);
}

}  // namespace
