#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "services/ServiceOperation.hpp"

namespace services {

// How a request of the review flow ends: "none" in "remote-config.json" grants it,
// "unavailable" answers that the platform has no review flow, "request_failed" that it refused.
enum class ReviewError { None = 0, Unavailable = 1, RequestFailed = 2 };

std::optional<ReviewError> ParseReviewError(std::string_view text);
const char* ReviewErrorName(ReviewError error);

// What the platform hands back for one review flow; the game only passes it on to the launch.
struct ReviewInfo {
  std::string flowId;
};

// A request of the review flow, answered later. Whoever waits polls done() once a frame.
class ReviewRequest {
 public:
  // Answers `seconds` of unscaled world time from now (at once without a world).
  static std::shared_ptr<ReviewRequest> After(double seconds, ReviewError error, ReviewInfo info);

  bool done() const;
  ReviewError error() const { return error_; }
  // Only meaningful once done without an error.
  const ReviewInfo& result() const { return info_; }

 private:
  mutable bool done_ = false;
  SimulatedDelay delay_;
  ReviewError error_ = ReviewError::None;
  ReviewInfo info_;
};

// The notice the review flow shows over the game, for the screen that draws it.
struct ShownReviewNotice {
  std::string text;
  double duration = 0;
  double elapsed = 0;
};

// The platform's in-app review flow: a request answers with an error or with the flow's
// information, and a launch with that information shows the platform's own form.
class IReviewService {
 public:
  virtual ~IReviewService() = default;
  virtual std::shared_ptr<ReviewRequest> RequestReviewFlow() = 0;
  // Fire and forget: the platform decides whether its form shows, and says nothing back.
  virtual void LaunchReviewFlow(const ReviewInfo& info) = 0;

  // The notice on screen, if any.
  virtual const ShownReviewNotice* Current() const = 0;
  // Plays the notice on for `seconds` of game time; it goes once its time is up.
  virtual void Advance(double seconds) = 0;
};

// Stands in for the platform's review flow; nothing is ever sent. A request answers after
// `kAnswerSeconds`, granted unless an error is set (`SetError`, or "review_error" in
// "remote-config.json"); a launch logs what the platform would show and puts a small notice on
// screen for `kNoticeSeconds`.
class LocalReviewService final : public IReviewService {
 public:
  static constexpr double kAnswerSeconds = 0.3;
  static constexpr double kNoticeSeconds = 2.5;
  static constexpr const char* kRemoteKey = "review_error";
  static constexpr const char* kNoticeText = "The review form would open here";

  std::shared_ptr<ReviewRequest> RequestReviewFlow() override;
  void LaunchReviewFlow(const ReviewInfo& info) override;
  const ShownReviewNotice* Current() const override { return notice_ ? &*notice_ : nullptr; }
  void Advance(double seconds) override;

  void SetError(std::optional<ReviewError> error) { error_ = error; }
  // The error set or configured; None: the request is granted.
  ReviewError Error() const;
  int Launches() const { return launches_; }

 private:
  std::optional<std::optional<ReviewError>> error_;  // set: overrides the configuration
  std::optional<ShownReviewNotice> notice_;
  int requests_ = 0;
  int launches_ = 0;
};

}  // namespace services
