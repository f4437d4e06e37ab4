#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/data/Asset.hpp"
#include "engine/data/FieldReader.hpp"
#include "game/data/sound/AudioType.hpp"

namespace game {

// One clip of the sound asset, synthesised from this description (or a shipped WAV in `file`).
struct SoundClip {
  std::string name;
  std::string wave = "sine";  // sine, square, triangle, sawtooth, noise
  float frequency = 440;
  float endFrequency = 0;
  float length = 0.2f;
  float volume = 1;
  float attack = 0.005f;
  float decay = 0.05f;
  float sustain = 0.7f;
  float release = 0.05f;
  std::string file;
  COILFIRE_FIELDS(SoundClip, name, wave, frequency, endFrequency, length, volume, attack, decay, sustain, release, file)

  engine::AudioClip ToAudioClip() const;
};

struct AudioClipInfo {
  std::string name;  // filled by Validate
  AudioType type = AudioType::None;
  std::vector<SoundClip> clips;
  COILFIRE_FIELDS(AudioClipInfo, name, type, clips)

  // The engine clips made from `clips` when the asset loaded.
  std::vector<std::shared_ptr<const engine::AudioClip>> loaded;

  // `name` = the type's name without "sfx" and "bgm".
  void Validate();
};

// The sound asset: each type's clips, music and effects apart. The ambient bed is in sfxClips.
class SoundSO : public engine::Asset {
 public:
  std::vector<AudioClipInfo> musicClips;
  std::vector<AudioClipInfo> sfxClips;
  COILFIRE_FIELDS(SoundSO, musicClips, sfxClips)

  // Validates every entry and registers its clips with the engine's audio.
  void OnLoaded() override;
  void OnValidate();
};

}  // namespace game
