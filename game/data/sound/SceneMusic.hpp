#pragma once

#include "engine/core/Component.hpp"
#include "game/data/sound/AudioType.hpp"

namespace game {

// Plays a scene's music track through the sound manager when the scene starts.
class SceneMusic : public engine::Behaviour {
 public:
  AudioType music = AudioType::None;
  void Start() override;
  bool WantsUpdate() const override { return false; }
};

}  // namespace game
