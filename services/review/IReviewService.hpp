#pragma once

namespace services {

// The platform's in-app review flow.
class IReviewService {
 public:
  virtual ~IReviewService() = default;
  virtual void RequestReview() = 0;
};

// Logs what the review flow would show.
class LoggingReviewService final : public IReviewService {
 public:
  void RequestReview() override;
};

}  // namespace services
