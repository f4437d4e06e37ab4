#pragma once

#include <vector>

#include "engine/core/Object.hpp"

namespace engine {

class World;
class Animator;

// Advances every enabled animator of a world once a frame, after Update and the routines
// (FramePhase::Tweens), in the order they were enabled.
class AnimatorSystem {
 public:
  explicit AnimatorSystem(World& world);

  void Register(Animator& animator);
  void Unregister(Animator& animator);
  int count() const { return static_cast<int>(animators_.size()); }

 private:
  void Step();

  World* world_;
  std::vector<Ref<Animator>> animators_;
  std::vector<Ref<Animator>> snapshot_;
};

}  // namespace engine
