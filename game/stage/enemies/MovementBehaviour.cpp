/*
 * Flies a bat along a line with a sideways swing. Init fixes both ends and starts two clocks, one
 * for the flight and one for the swing, and Update does nothing before that. Each frame's position
 * is worked out afresh from the clocks, so errors do not add up.
 */
#include "game/stage/enemies/MovementBehaviour.hpp"

#include <algorithm>

#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/data/ClassRegistry.hpp"
#include "game/stage/GameManager.hpp"
#include "game/toolkit/logging/Debugger.hpp"

namespace game {

COILFIRE_REGISTER_CLASS(MovementBehaviour, engine::Behaviour);

namespace {
engine::Vector3 SafeDirection(const engine::Vector3& v) {
  const float length = glm::length(v);
  return length > 0.00001f ? v / length : engine::Vector3(0);
}
}  // namespace

void MovementBehaviour::Init(const engine::Vector3& target) {
  Debugger::Log("Init", DebugContext(this));
  dest = target;
  startPos = transform().position();
  // The length sets the flight time: 20 units at speed 4 take 5 seconds.
  distance = glm::length(startPos - dest);
  direction = SafeDirection(dest - startPos);
  if (!curveTimer_) curveTimer_.emplace(0.0f, true);
  curveTimer_->duration = curveInterval;
  curveTimer_->Reset();
  if (!moveTimer_) moveTimer_.emplace(0.0f, true);
  // A bat that cannot fly (no speed) hovers where it is; one born on its target has a flight of
  // no length. Neither divides by zero.
  moveTimer_->duration = speed > 0 ? distance / speed : 0;
  moveTimer_->Reset();
  initialised = true;
}

void MovementBehaviour::Update() {
  // Returning before the ticks lets a frozen flight resume where it stopped.
  if (!initialised || GameManager::IsPaused() || GameManager::IsEvolving() || GameManager::IsGameOver()) return;
  const float dt = engine::Time::deltaTime();
  curveTimer_->Tick(dt);
  moveTimer_->Tick(dt);
  const float flight = speed > 0 ? moveTimer_->Progress() : 0.0f;
  const float a = curveMultiplier.Evaluate(flight);
  const float b = xCurve.Evaluate(curveTimer_->Progress());
  const float p = std::clamp(flight, 0.0f, 1.0f);
  // Halfway along, with a at 1 and b at 0.3, the bat is 0.3 to the right of the line's midpoint.
  transform().SetPosition(startPos + (dest - startPos) * p + transform().right() * (a * b));
}

}  // namespace game
