#pragma once

#include <string>

#include "engine/anim/Animator.hpp"
#include "engine/core/Component.hpp"

namespace game {

class SnakeController;

// Relays the head's attack animation to whatever stands in the snake's way (a barricade plays its
// damage particles through the snake's callback).
class ParticleEmitterOnAttack : public engine::Behaviour, public engine::IAnimationEventReceiver {
 public:
  engine::Ref<SnakeController> snakeControllerParent;

  bool WantsUpdate() const override { return false; }
  void Start() override;
  void emitBarricadeParticles();
  bool OnAnimationEvent(const std::string& functionName, int argument) override;
};

}  // namespace game
