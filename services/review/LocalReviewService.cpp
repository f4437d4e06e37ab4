/*
 * Simulates a review flow in two steps: a request that answers after a delay, and a launch that
 * logs and puts up a timed notice. The outcome comes from SetError or the remote configuration.
 * The notice ends through Advance, which has to be called with the elapsed time.
 */
#include <string>

#include "engine/core/Log.hpp"
#include "services/Services.hpp"
#include "services/review/IReviewService.hpp"

namespace services {

std::optional<ReviewError> ParseReviewError(std::string_view text) {
  if (text == "none") return ReviewError::None;
  if (text == "unavailable") return ReviewError::Unavailable;
  if (text == "request_failed") return ReviewError::RequestFailed;
  return std::nullopt;
}

const char* ReviewErrorName(ReviewError error) {
  switch (error) {
    case ReviewError::None:
      return "None";
    case ReviewError::Unavailable:
      return "Unavailable";
    case ReviewError::RequestFailed:
      return "RequestFailed";
  }
  return "Unknown";
}

std::shared_ptr<ReviewRequest> ReviewRequest::After(double seconds, ReviewError error, ReviewInfo info) {
  auto request = std::make_shared<ReviewRequest>();
  request->error_ = error;
  request->info_ = std::move(info);
  request->delay_ = SimulatedDelay::After(seconds);
  // Checked at once so that a delay already over gives a request that is done from the start.
  request->done_ = request->delay_.Reached();
  return request;
}

bool ReviewRequest::done() const {
  // Latched: once the delay has been seen as reached, the request stays done and the delay is not
  // asked again.
  if (!done_ && delay_.Reached()) done_ = true;
  return done_;
}

ReviewError LocalReviewService::Error() const {
  // The outer optional says whether SetError was called. SetError with nothing therefore still
  // overrides the configuration, and grants the request.
  if (error_) return error_->value_or(ReviewError::None);
  const auto value = Services::RemoteConfig().GetValue(kRemoteKey);
  if (!value || !value->is_string()) return ReviewError::None;
  if (auto parsed = ParseReviewError(value->get<std::string>())) return *parsed;
  engine::Log::Warning("remote-config.json: \"", kRemoteKey, "\" should be one of none, unavailable, request_failed");
  return ReviewError::None;
}

std::shared_ptr<ReviewRequest> LocalReviewService::RequestReviewFlow() {
  // Fixed when the request is made; a later SetError does not change a request already waiting.
  const ReviewError error = Error();
  ++requests_;
  engine::Log::Info("[REVIEW] review flow requested",
                    error == ReviewError::None ? "" : std::string(", to be refused: ") + ReviewErrorName(error));
  return ReviewRequest::After(kAnswerSeconds, error, {"local-review-" + std::to_string(requests_)});
}

void LocalReviewService::LaunchReviewFlow(const ReviewInfo& info) {
  ++launches_;
  engine::Log::Info("[REVIEW] the platform's review form would open here for ", info.flowId,
                    " (a stand-in: nothing is sent)");
  // Replaces a notice still showing, so its time starts again from zero.
  notice_ = ShownReviewNotice{kNoticeText, kNoticeSeconds, 0};
}

void LocalReviewService::Advance(double seconds) {
  if (!notice_) return;
  notice_->elapsed += seconds;
  // With a duration of 2.5, steps of one second drop the notice on the third. Pointers from
  // Current() end with it.
  if (notice_->elapsed >= notice_->duration) notice_.reset();
}

}  // namespace services
