/*
 * Keeps a list of animators without duplicates and advances the active ones by the frame's delta
 * time in the world's Tweens phase.
 */
#include "engine/anim/AnimatorSystem.hpp"

#include <algorithm>

#include "engine/anim/Animator.hpp"
#include "engine/core/World.hpp"

namespace engine {

AnimatorSystem::AnimatorSystem(World& world) : world_(&world) {
  // The callback holds this, so the system must keep its address while the world can run it.
  world.OnPhase(FramePhase::Tweens, [this] { Step(); });
}

void AnimatorSystem::Register(Animator& animator) {
  const bool known =
      std::any_of(animators_.begin(), animators_.end(), [&](const Ref<Animator>& a) { return a.Get() == &animator; });
  if (!known) animators_.emplace_back(&animator);
}

void AnimatorSystem::Unregister(Animator& animator) {
  // Also drops refs that have gone empty.
  std::erase_if(animators_, [&](const Ref<Animator>& a) { return a.Get() == &animator || !a; });
}

void AnimatorSystem::Step() {
  const float dt = world_->time().deltaTime;
  // Events may enable, disable or destroy animators: walk a snapshot and check each one.
  snapshot_ = animators_;
  for (const Ref<Animator>& ref : snapshot_)
    if (Animator* a = ref.Get(); a && a->isActiveAndEnabled()) a->Advance(dt);
  snapshot_.clear();
}

}  // namespace engine
