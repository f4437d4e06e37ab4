/*
 * Counts the current phase down and flips it at zero, beginning with a vulnerable phase;
 * Initialize must run before the first UpdateTimer, or the zero timer flips at once.
 */
#include "game/snake/kinds/SegmentInvulnerableSO.hpp"

#include "engine/data/ClassRegistry.hpp"

namespace game {

void SegmentInvulnerableSO::Initialize() {
  isInvulnerable = false;
  globalTimer = timeVulnerable;
}

void SegmentInvulnerableSO::UpdateTimer(float deltaTime) {
  globalTimer -= deltaTime;
  if (globalTimer > 0) return;
  // The overshoot is dropped: each phase starts whole.
  isInvulnerable = !isInvulnerable;
  globalTimer = isInvulnerable ? timeInvulnerable : timeVulnerable;
}

COILFIRE_REGISTER_CLASS(SegmentInvulnerableSO, engine::Asset);

}  // namespace game
