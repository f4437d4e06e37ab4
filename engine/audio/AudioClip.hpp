#pragma once

#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

namespace engine {

enum class WaveKind { Sine = 0, Square = 1, Triangle = 2, Sawtooth = 3, Noise = 4 };

// Attack, decay and release in seconds; sustain is the level held between decay and release.
struct ToneEnvelope {
  float attack = 0.005f;
  float decay = 0.05f;
  float sustain = 0.7f;
  float release = 0.05f;
};

// A sound made in code: a tone (optionally sweeping to endFrequency) shaped by an envelope.
struct ToneSynthesis {
  WaveKind wave = WaveKind::Sine;
  float frequency = 440;
  float endFrequency = 0;  // 0 keeps the start frequency
  float length = 0.2f;     // seconds
  float volume = 1;
  ToneEnvelope envelope;
};

// A sound by name. Headless it is only a name and a length; the backend plays the shipped file
// or synthesises the tone.
struct AudioClip {
  std::string name;
  float length = 0;  // seconds
  std::optional<ToneSynthesis> synthesis;
  std::string file;  // a WAV file relative to the assets folder, when shipped as one

  // Mono samples in [-1, 1] of the synthesis description (empty without one).
  std::vector<float> Synthesize(int sampleRate) const;

  // {"name", "length", "file", "synth": {"wave": "sine|square|triangle|sawtooth|noise", "frequency",
  // "endFrequency", "length", "volume", "attack", "decay", "sustain", "release"}}; the length
  // defaults to the synthesis length. Throws std::runtime_error naming the bad field.
  static AudioClip FromJson(const nlohmann::json& j);
};

// Every clip the game can play, by name.
class AudioClips {
 public:
  // Adds or replaces the clip of that name.
  static std::shared_ptr<const AudioClip> Register(AudioClip clip);
  static std::shared_ptr<const AudioClip> Find(const std::string& name);
  static bool Has(const std::string& name) { return Find(name) != nullptr; }
  static std::vector<std::string> Names();
  static void Clear();

  // A JSON array of clips (or {"clips": [...]}); bad entries are reported and skipped. Returns the
  // number of clips registered.
  static int LoadJson(const nlohmann::json& j, const std::string& source = "clips");
  static int LoadFile(const std::string& path);

 private:
  static std::map<std::string, std::shared_ptr<const AudioClip>>& Table();
};

}  // namespace engine
