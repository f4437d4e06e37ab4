#pragma once

#include "engine/anim/Animator.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"

namespace game {

// The end-of-game view while the gunner is down, the gameplay view again once revived.
class CameraMovement : public engine::Behaviour {
 public:
  engine::Ref<engine::Animator> anim;

  bool WantsUpdate() const override { return false; }
  void OnEnable() override;
  void OnDisable() override;

  void DownAnim();
  void UpAnim();

 private:
  engine::Subscription death_;
  engine::Subscription revived_;
};

}  // namespace game
