#pragma once

#include <string>

#include "engine/anim/Animator.hpp"
#include "engine/core/Component.hpp"

namespace game {

// Hides the pin when the pin's "Close" animation reaches its "HidePin" event.
class SegmentTagCloser : public engine::Behaviour, public engine::IAnimationEventReceiver {
 public:
  engine::Ref<engine::GameObject> pin;

  bool WantsUpdate() const override { return false; }
  bool OnAnimationEvent(const std::string& functionName, int argument) override;
};

}  // namespace game
