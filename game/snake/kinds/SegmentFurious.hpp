#pragma once

#include <optional>

#include "engine/async/Task.hpp"
#include "game/snake/Segment.hpp"
#include "game/toolkit/types/Timer.hpp"

namespace game {

// A hit while ready makes the whole snake surge forward for a while, then the fury cools down.
class SegmentFurious : public Segment {
 public:
  float boostDuration = 1.6f;
  float boostMultiplier = 1.8f;
  float coolDownDuration = 4;
  COILFIRE_FIELDS_DERIVED(SegmentFurious, Segment, boostDuration, boostMultiplier, coolDownDuration)

  bool isBoosting = false;
  bool isCoolingDown = false;
  bool IsBoosting() const { return isBoosting && !isDead; }

  bool WantsUpdate() const override { return true; }
  void Start() override;
  // The timers tick on while the run is paused.
  void Update() override;
  void OnDisable() override;
  using Segment::ModifyHealth;
  void ModifyHealth(float amount, TypeFeedback typeFeedback, TypeDamage typeDamage) override;

 private:
  void BeginBoost();
  static engine::Task<void> RunMotorBoost(engine::Ref<SegmentFurious> self, engine::Ref<SnakeController> snake,
                                          float previousMultiplier);

  std::optional<Brightforge::Timer> boostTimer_;
  std::optional<Brightforge::Timer> cooldownTimer_;
};

}  // namespace game
