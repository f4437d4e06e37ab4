#pragma once

#include <optional>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/data/FieldReader.hpp"
#include "engine/tween/AnimationCurve.hpp"
#include "game/toolkit/types/Timer.hpp"

namespace game {

// A bat's flight: a straight line from where it starts to a fixed point at constant ground
// speed, swinging sideways along its own right axis. Both clocks restart when they run out, so a
// bat that misses the gunner flies the line again.
class MovementBehaviour : public engine::Behaviour {
 public:
  float speed = 4;
  float curveInterval = 1;
  // Sideways offset over one wobble period (input 0 to 1).
  engine::AnimationCurve xCurve;
  // Scale of the wobble over the flight (input 0 to 1).
  engine::AnimationCurve curveMultiplier;
  COILFIRE_FIELDS(MovementBehaviour, speed, curveInterval, xCurve, curveMultiplier)

  void Init(const engine::Vector3& dest);
  bool Initialised() const { return initialised; }
  const engine::Vector3& Destination() const { return dest; }
  const engine::Vector3& StartPosition() const { return startPos; }
  float Distance() const { return distance; }
  const Brightforge::Timer* MoveTimer() const { return moveTimer_ ? &*moveTimer_ : nullptr; }

  void Update() override;

 private:
  float distance = 0;
  engine::Vector3 dest{0}, startPos{0}, direction{0};
  std::optional<Brightforge::Timer> curveTimer_, moveTimer_;
  bool initialised = false;
};

// An empty movement description; nothing uses it in play.
class Movement {};

}  // namespace game
