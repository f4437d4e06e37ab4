#pragma once

#include "engine/anim/AnimatorController.hpp"
#include "engine/core/Component.hpp"
#include "engine/data/FieldReader.hpp"

namespace Brightforge {

// Gives one shared UI animator setup its own clip: the controller's "AnimUI_Holder" clip is
// replaced by `animation` through an override controller.
class UISetAnimation : public engine::Behaviour {
 public:
  // The clip put in place of the holder clip.
  std::string animationName;
  float animationLength = 1;
  bool animationLoop = false;
  COILFIRE_FIELDS(UISetAnimation, animationName, animationLength, animationLoop)

  void Awake() override;
  bool WantsUpdate() const override { return false; }
  // The animator's "disable" flag is the negation of `enable`.
  void Enable(bool enable);

  static constexpr const char* kHolderClip = "AnimUI_Holder";

 private:
  std::shared_ptr<engine::AnimatorOverrideController> overrideController_;
};

}  // namespace Brightforge
