#pragma once

#include "engine/core/Component.hpp"

namespace engine {
class World;
}  // namespace engine

namespace game {

// Escape (and a window's back gesture) when no panel is open: during a run under way it pauses
// as the pause button does, opening the pause screen, and pressed again while that pause holds it
// resumes as closing the pause screen does. A panel open on the screen stack is closed by Escape
// first. Without the run's display it pauses and resumes the run alone.
class PauseOnBack : public engine::Behaviour {
 public:
  bool WantsUpdate() const override { return false; }
  void OnEnable() override;
  void OnDisable() override;

  static PauseOnBack* Build(engine::World& world);

 private:
  void Back();

  bool pausedByBack_ = false;
};

}  // namespace game
