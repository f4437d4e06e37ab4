/*
 * Checks LocalReviewService: a review request that completes after some frames, the notice shown
 * by a launch, and where a simulated error comes from. The fixture installs a fake remote
 * configuration among the shared services, and the tests change its defaults to steer the service.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/World.hpp"
#include "services/Services.hpp"
#include "services/fakes/RecordingServices.hpp"
#include "services/review/IReviewService.hpp"

using services::LocalReviewService;
using services::ReviewError;

namespace {

class ReviewServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    remote = std::make_shared<services::FakeRemoteConfig>();
    // The cast passes the fake as its interface, while remote keeps pointing at the same object,
    // so later edits to its defaults reach the service.
    services::Services::Install(std::static_pointer_cast<services::IRemoteConfigService>(remote));
  }
  services::ScopedServices scoped;
  std::shared_ptr<services::FakeRemoteConfig> remote;
  engine::World world;
};

TEST_F(ReviewServiceTest, ARequestAnswersAfterAMomentAndALaunchShowsANoticeForAWhile) {
  LocalReviewService review;
  auto request = review.RequestReviewFlow();
  EXPECT_FALSE(request->done()) << "the platform takes a moment";
  world.StepFrames(30);
  ASSERT_TRUE(request->done());
  EXPECT_EQ(request->error(), ReviewError::None);
  EXPECT_FALSE(request->result().flowId.empty());
  EXPECT_EQ(review.Current(), nullptr);

  review.LaunchReviewFlow(request->result());
  EXPECT_EQ(review.Launches(), 1);
  ASSERT_NE(review.Current(), nullptr);
  EXPECT_EQ(review.Current()->text, LocalReviewService::kNoticeText);
  // The notice's clock is moved directly, without the world. The two calls add up to 0.1 seconds
  // past kNoticeSeconds, so the notice is checked just before and just after its end.
  review.Advance(LocalReviewService::kNoticeSeconds - 0.1);
  EXPECT_NE(review.Current(), nullptr);
  review.Advance(0.2);
  EXPECT_EQ(review.Current(), nullptr);
}

TEST_F(ReviewServiceTest, TheErrorComesFromTheTestOrTheConfiguration) {
  struct Case {
    const char* configured;  // "review_error"; nullptr: none
    std::optional<ReviewError> set;
    ReviewError expected;
  };
  const std::vector<Case> cases = {
      {nullptr, std::nullopt, ReviewError::None},
      {"none", std::nullopt, ReviewError::None},
      {"unavailable", std::nullopt, ReviewError::Unavailable},
      {"request_failed", std::nullopt, ReviewError::RequestFailed},
      {"nonsense", std::nullopt, ReviewError::None},
      {"unavailable", ReviewError::None, ReviewError::None},  // a test's choice comes first
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.configured ? c.configured : "none");
    // Starts each case from an empty object, so a case with nothing configured does not inherit
    // the key from the one before.
    remote->defaults = nlohmann::json::object();
    if (c.configured) remote->defaults[LocalReviewService::kRemoteKey] = c.configured;
    LocalReviewService fresh;
    // Tests whether a choice was made, not its value: in the last case ReviewError::None is a real
    // choice and has to beat the configured "unavailable".
    if (c.set) fresh.SetError(c.set);
    auto request = fresh.RequestReviewFlow();
    world.StepFrames(30);
    ASSERT_TRUE(request->done());
    EXPECT_EQ(request->error(), c.expected);
  }
}

}  // namespace
