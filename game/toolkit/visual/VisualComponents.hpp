#pragma once

#include <string>
#include <vector>

#include "engine/anim/Animator.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Object.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/WorldText.hpp"
#include "game/toolkit/pool/QueuePool.hpp"

namespace game {

// Plays one of its effects by index ("PlayParticlesSingle" from an animation event).
class ParticleSystemPlayer : public engine::Behaviour, public engine::IAnimationEventReceiver {
 public:
  std::vector<engine::Ref<engine::ParticleSystem>> particleSystems;

  // An empty entry plays nothing; an index outside the array is warned about and plays nothing.
  void PlayParticlesSingle(int index);
  bool OnAnimationEvent(const std::string& functionName, int argument) override;
  bool WantsUpdate() const override { return false; }
};

// The perk chest's effects, called by its animation when it lands and when it breaks open.
class ChestParticles : public engine::Behaviour, public engine::IAnimationEventReceiver {
 public:
  engine::Ref<engine::ParticleSystem> hitGroundParticles;
  engine::Ref<engine::ParticleSystem> GlowParticles;
  engine::Ref<engine::ParticleSystem> dieParticles;
  engine::Event<> onDieAnimation;

  void PlayHitGroundParticles();
  void PlayDieParticles();
  void DieAnimation();
  bool OnAnimationEvent(const std::string& functionName, int argument) override;
  bool WantsUpdate() const override { return false; }
};

// A marker for altar objects; it has no behaviour.
class AltarBehaviour : public engine::Behaviour {
 public:
  bool WantsUpdate() const override { return false; }
};

// Holds a (queue-ordered) pool of 3D text labels that nothing fills or reads yet.
class FeedbackService : public engine::Behaviour {
 public:
  QueuePool<engine::WorldText>& Pool() { return pool_; }
  bool WantsUpdate() const override { return false; }

 private:
  QueuePool<engine::WorldText> pool_;
};

// Editor marker for a sprite field's preview size; no effect in the game.
struct SpritePreviewAttribute {
  explicit constexpr SpritePreviewAttribute(float previewSize) : size(previewSize) {}
  float size;
};

}  // namespace game
