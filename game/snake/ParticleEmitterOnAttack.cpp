/*
 * Finds the SnakeController above it in Start, then turns the animation event named
 * "emitBarricadeParticles" into a call of that controller's callback.
 */
#include "game/snake/ParticleEmitterOnAttack.hpp"

#include "engine/data/ClassRegistry.hpp"
#include "game/snake/SnakeController.hpp"
#include "game/toolkit/helpers/Helpers.hpp"

namespace game {

void ParticleEmitterOnAttack::Start() {
  snakeControllerParent.Reset(
      Brightforge::Helpers::Helpers::FindComponentInParentRecursive<SnakeController>(&transform()));
}

void ParticleEmitterOnAttack::emitBarricadeParticles() {
  SnakeController* controller = snakeControllerParent.Get();
  // Without a controller or a set callback the event passes with no effect.
  if (controller && controller->EmmitBarrierParticle) controller->EmmitBarrierParticle();
}

bool ParticleEmitterOnAttack::OnAnimationEvent(const std::string& functionName, int /*argument*/) {
  // False marks an event that was not handled here.
  if (functionName != "emitBarricadeParticles") return false;
  emitBarricadeParticles();
  return true;
}

COILFIRE_REGISTER_CLASS(ParticleEmitterOnAttack, engine::Behaviour);

}  // namespace game
