#pragma once

#include "engine/async/Task.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Component.hpp"

namespace game {

// The snake's own looping sounds: the crawl while it moves and the roar of a fury boost.
class SnakeSounds : public engine::Behaviour {
 public:
  engine::Ref<engine::AudioSource> audioSource;

  bool WantsUpdate() const override { return false; }
  void Start() override { PlayMovementSound(); }
  void OnEnable() override;

  void PlayMovementSound();
  void Stop();
  void SoundChanged();
  // Plays the roar for `time` milliseconds of game time on a source of its own.
  void EffectFurious(int time);

 private:
  engine::Task<void> Furious(int time);
};

}  // namespace game
