/*
 * Wraps the animator's controller in an override controller during Awake and swaps the holder clip
 * for one built from this component's fields. Enable later sets a flag on the same object's
 * animator.
 */
#include "game/toolkit/ui/UISetAnimation.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/data/ClassRegistry.hpp"

namespace Brightforge {

COILFIRE_REGISTER_CLASS(UISetAnimation, engine::Behaviour);

void UISetAnimation::Awake() {
  auto* animator = gameObject().GetComponent<engine::Animator>();
  // The override is built around an existing controller, so without one the animator stays as it
  // was.
  if (!animator || !animator->hasController()) {
    engine::Log::Warning("UISetAnimation on '", gameObject().name(), "' needs an animator with a controller");
    return;
  }
  overrideController_ = std::make_shared<engine::AnimatorOverrideController>(animator->runtimeAnimatorController());
  engine::AnimationClip clip;
  clip.name = animationName;
  clip.length = animationLength;
  clip.loop = animationLoop;
  overrideController_->SetClip(kHolderClip, clip);
  animator->SetRuntimeAnimatorController(overrideController_);
}

void UISetAnimation::Enable(bool enable) {
  if (auto* animator = gameObject().GetComponent<engine::Animator>()) animator->SetBool("disable", !enable);
}

}  // namespace Brightforge
