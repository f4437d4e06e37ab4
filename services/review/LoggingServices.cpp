/*
 * Stands in for the review prompt and haptics by writing a log line for each call.
 */
#include "engine/core/Log.hpp"
#include "services/haptics/IHapticsService.hpp"
#include "services/review/IReviewService.hpp"

namespace services {

void LoggingReviewService::RequestReview() { engine::Log::Info("review: the in-app review would open here"); }

void LoggingHapticsService::Play(HapticStrength strength) {
  static const char* const names[] = {"light", "medium", "heavy", "default"};
  // The strength's number is the index, so the names must follow the enum's order.
  engine::Log::Info("haptics: ", names[static_cast<int>(strength)], " pulse");
}

void LoggingHapticsService::Cancel() { engine::Log::Info("haptics: cancel"); }

}  // namespace services
