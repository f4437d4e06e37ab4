/*
 * Checks LocalStoreService: a purchase stays pending until Confirm or Cancel answers it, unless an
 * outcome is set in code or in the remote configuration. The fixture collects the answers through
 * Buy, so tests can compare what the call returned with what the callback heard later.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "services/Services.hpp"
#include "services/fakes/RecordingServices.hpp"
#include "services/store/IStoreService.hpp"

using services::LocalStoreService;
using services::PurchaseOutcome;

namespace {

class StoreServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    remote = std::make_shared<services::FakeRemoteConfig>();
    services::Services::Install(std::static_pointer_cast<services::IRemoteConfigService>(remote));
    store.SetProducts({{"gemspack01", "Handful", 0.99, "USD"}, {"noads_default", "No Ads", 3.99, "USD"}});
  }
  // The result says whether the purchase was accepted, not how it ended; the outcome arrives
  // through the callback and is added to answers. The callback holds this, so it must not run
  // after the fixture is gone.
  bool Buy(const std::string& id) {
    return store.Purchase(id, [this](const std::string& product, PurchaseOutcome outcome, const std::string&) {
      answers.push_back({product, outcome});
    });
  }
  struct Answer {
    std::string product;
    PurchaseOutcome outcome;
  };
  services::ScopedServices scoped;
  std::shared_ptr<services::FakeRemoteConfig> remote;
  LocalStoreService store;
  std::vector<Answer> answers;
};

TEST_F(StoreServiceTest, APurchaseWaitsForThePlayersAnswerAndAnswersOnce) {
  ASSERT_TRUE(Buy("noads_default"));
  ASSERT_NE(store.Pending(), nullptr);
  EXPECT_EQ(store.Pending()->title, "No Ads");
  EXPECT_EQ(store.Pending()->LocalizedPriceString(), "3.99");
  // Refused because the first purchase is still pending. The same product is accepted further
  // down, once Cancel has cleared it.
  EXPECT_FALSE(Buy("gemspack01")) << "one purchase at a time";
  EXPECT_TRUE(answers.empty());

  store.Cancel();
  // The second call finds nothing pending and must not produce another answer.
  store.Cancel();
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].outcome, PurchaseOutcome::Cancelled);
  EXPECT_EQ(store.Pending(), nullptr);

  ASSERT_TRUE(Buy("gemspack01"));
  store.Confirm();
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_EQ(answers[1].product, "gemspack01");
  EXPECT_EQ(answers[1].outcome, PurchaseOutcome::Completed);
  // Two purchases were answered but just one was confirmed, so a cancelled one does not count.
  EXPECT_EQ(store.Completed(), 1);
}

TEST_F(StoreServiceTest, AnUnknownProductIsRefusedWithoutAnAnswer) {
  // The refusal shows only in the return value: the callback stays silent and nothing is left
  // pending.
  EXPECT_FALSE(Buy("gold_bar"));
  EXPECT_EQ(store.FindProduct("gold_bar"), nullptr);
  EXPECT_EQ(store.Pending(), nullptr);
  EXPECT_TRUE(answers.empty());
}

TEST_F(StoreServiceTest, WithAnOutcomeSetOrConfiguredEveryPurchaseAnswersAtOnce) {
  struct Case {
    const char* configured;  // "store_outcome"; nullptr: none
    std::optional<PurchaseOutcome> set;
    std::optional<PurchaseOutcome> expected;  // nothing: waits for the player
  };
  // The three rows that expect no outcome have no setting, "ask" or an unknown word, so a mistyped
  // value falls back to waiting for the player.
  const std::vector<Case> cases = {
      {nullptr, std::nullopt, std::nullopt},
      {"ask", std::nullopt, std::nullopt},
      {"complete", std::nullopt, PurchaseOutcome::Completed},
      {"fail", std::nullopt, PurchaseOutcome::Failed},
      {"cancel", std::nullopt, PurchaseOutcome::Cancelled},
      {"nonsense", std::nullopt, std::nullopt},
      {"complete", PurchaseOutcome::Failed, PurchaseOutcome::Failed},  // a test's choice comes first
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.configured ? c.configured : "none");
    remote->defaults = nlohmann::json::object();
    if (c.configured) remote->defaults[LocalStoreService::kRemoteKey] = c.configured;
    LocalStoreService fresh;
    fresh.SetProducts({{"gemspack01", "Handful", 0.99, "USD"}});
    if (c.set) fresh.SetOutcome(c.set);
    std::optional<PurchaseOutcome> heard;
    // Purchase returns true even when the outcome is Failed or Cancelled, since the product exists
    // and the request was taken.
    ASSERT_TRUE(
        fresh.Purchase("gemspack01", [&](const std::string&, PurchaseOutcome o, const std::string&) { heard = o; }));
    // Read straight after the call, so a preset outcome has to be delivered before Purchase
    // returns. Where none is expected, heard stays empty.
    EXPECT_EQ(heard, c.expected);
    // The purchase is pending exactly when no answer was given: "complete" leaves nothing pending,
    // while "ask" does.
    EXPECT_EQ(fresh.Pending() != nullptr, !c.expected.has_value());
  }
}

}  // namespace
