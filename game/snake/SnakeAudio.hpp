#pragma once

#include <functional>
#include <memory>

#include "engine/audio/AudioClip.hpp"
#include "engine/core/Event.hpp"

namespace game {

// The sound kinds the snake plays, by their sound-table numbers.
namespace SnakeSfx {
constexpr int sfxSnakeSegmentDeath = 10;
constexpr int sfxSnakeDeath = 11;
constexpr int sfxShotHit = 14;
constexpr int sfxSegmentFurious = 24;
constexpr int sfxSnakeMovement = 25;
}  // namespace SnakeSfx

// The snake's way to the sound manager; tests may swap in recorders.
struct SnakeAudio {
  static constexpr float kVolume = 0.3f;
  static inline std::function<void(int type, float volume)> playSfx;
  static inline std::function<bool()> soundAllowed;
  static inline std::function<bool()> sfxAudible;
  static inline std::function<std::shared_ptr<const engine::AudioClip>(int type)> clipFor;

  // A one-shot through the manager's effect source.
  static void PlaySFX(int type, float volume = kVolume);
  // Not disabled, effects on and the player's switch on.
  static bool Allowed();
  // The player's switch and the effects flag: the crawl's volume follows them.
  static bool Audible();
  static std::shared_ptr<const engine::AudioClip> Clip(int type);
  static engine::Event<>& OnSoundPrefChanged();
  static void Reset() {
    playSfx = nullptr;
    soundAllowed = nullptr;
    sfxAudible = nullptr;
    clipFor = nullptr;
  }
};

}  // namespace game
