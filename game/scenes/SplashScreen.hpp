#pragma once

#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"
#include "game/scenes/PlayableDirector.hpp"

namespace game {

// The splash scene's component: plays the intro timeline, waits its duration and loads the boot
// scene (build index 1) directly.
class SplashScreen : public engine::Behaviour {
 public:
  static constexpr int kBootSceneIndex = 1;
  engine::Ref<PlayableDirector> playableDirector;

  void Start() override;

 private:
  engine::Routine Run();
};

}  // namespace game
