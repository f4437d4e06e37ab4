#pragma once

#include <memory>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"

namespace engine {
class Canvas;
}  // namespace engine
namespace Brightforge {
class ButtonBehaviour;
}

namespace game {

// Asks once, after a won run from a set stage on, for a rating: not now or rate us, and either
// answer ends the prompt for good. Where runs are played it records how the last one ended;
// without a canvas it only records.
class ReviewOnboarding : public engine::Behaviour {
 public:
  // The last run's outcome: "true" won, "false" lost.
  static constexpr const char* LASTLEVELCOMPLETE = "lastLevelComplete";

  engine::Ref<engine::Canvas> canvas;
  engine::Ref<Brightforge::ButtonBehaviour> btnNotNow;
  engine::Ref<Brightforge::ButtonBehaviour> btnRateUs;

  bool WantsUpdate() const override { return false; }
  void OnEnable() override;
  void Start() override;

  void RequestReview();
  bool IsShown() const;

 private:
  void NotNowButton();
  void RateUsButton() { RequestReview(); }
  void ReviewCompleted();
  void CheckReview();
  void OnLevelCompleted();
  void OnLevelFailed();
  engine::Routine AwaitReviewFlow();

  bool requesting_ = false;
};

}  // namespace game
