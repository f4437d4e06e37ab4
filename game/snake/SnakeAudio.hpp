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

// How the snake reaches the game's sound manager: the manager fills these in when it starts.
// Unset, one-shots are dropped and sound counts as allowed with no clip.
struct SnakeAudio {
  static constexpr float kVolume = 0.3f;
  static inline std::function<void(int type, float volume)> playSfx;
  // Sound effects allowed at all (not disabled, effects on, sound enabled).
  static inline std::function<bool()> soundAllowed;
  // Effects audible now: drives the crawl's volume.
  static inline std::function<bool()> sfxAudible;
  static inline std::function<std::shared_ptr<const engine::AudioClip>(int type)> clipFor;
  // Raised when the player changes the sound preference.
  static inline engine::Event<> OnSoundPrefChanged;

  static void PlaySFX(int type, float volume = kVolume) {
    if (playSfx) playSfx(type, volume);
  }
  static bool Allowed() { return !soundAllowed || soundAllowed(); }
  static bool Audible() { return !sfxAudible || sfxAudible(); }
  static std::shared_ptr<const engine::AudioClip> Clip(int type) { return clipFor ? clipFor(type) : nullptr; }
  static void Reset() {
    playSfx = nullptr;
    soundAllowed = nullptr;
    sfxAudible = nullptr;
    clipFor = nullptr;
  }
};

}  // namespace game
