/*
 * Turns JSON descriptions into clips, keeps them in one shared table by name, and renders a tone
 * description into samples. Loading runs from LoadFile through LoadJson to FromJson and then
 * Register. FromJson rejects a bad field by throwing, and LoadJson catches that entry by entry, so
 * one faulty clip does not stop the rest. Synthesize works from the tone description alone and
 * does not touch the table.
 */
#include "engine/audio/AudioClip.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <nlohmann/json.hpp>
#include <numbers>
#include <stdexcept>

#include "engine/core/Log.hpp"

namespace engine {
namespace {

// A missing key gives the fallback, but a key present with null or text throws, so a mistyped
// value is not quietly replaced by the default.
float ReadFloat(const nlohmann::json& j, const char* key, float fallback, const std::string& where) {
  if (!j.contains(key)) return fallback;
  const auto& v = j.at(key);
  if (!v.is_number()) throw std::runtime_error(where + ": \"" + key + "\" must be a number");
  return v.get<float>();
}

WaveKind ReadWave(const nlohmann::json& j, const std::string& where) {
  if (!j.contains("wave")) return WaveKind::Sine;
  const auto& v = j.at("wave");
  if (v.is_string()) {
    const std::string s = v.get<std::string>();
    static const std::pair<const char*, WaveKind> kNames[] = {{"sine", WaveKind::Sine},
                                                              {"square", WaveKind::Square},
                                                              {"triangle", WaveKind::Triangle},
                                                              {"sawtooth", WaveKind::Sawtooth},
                                                              {"noise", WaveKind::Noise}};
    for (const auto& [name, kind] : kNames)
      if (s == name) return kind;
  }
  throw std::runtime_error(where + ": \"wave\" must be one of sine, square, triangle, sawtooth, noise");
}

// Envelope gain at t seconds into a sound of the given length.
float EnvelopeAt(const ToneEnvelope& e, float length, float t) {
  float a = std::max(0.0f, e.attack), d = std::max(0.0f, e.decay), r = std::max(0.0f, e.release);
  // When the three stages together outlast the sound, they shrink by one factor: the defaults add
  // up to 0.105 s, so a 0.0525 s sound halves them. This also keeps the release from starting
  // before the decay has ended.
  const float total = a + d + r;
  if (total > length && total > 0) {
    const float k = length / total;
    a *= k;
    d *= k;
    r *= k;
  }
  const float s = std::clamp(e.sustain, 0.0f, 1.0f);
  float level;
  // The strict comparisons keep a stage of zero length from dividing by zero: with a at 0, t < a
  // is already false at t = 0.
  if (t < a) {
    level = t / a;
  } else if (t < a + d) {
    level = 1 + (s - 1) * (t - a) / d;
  } else {
    level = s;
  }
  // The release scales the level already reached. With the default envelope and a 0.2 s sound it
  // starts at 0.15 s, and at 0.175 s the sustain of 0.7 is halved to 0.35.
  const float releaseStart = length - r;
  if (t > releaseStart && r > 0) level *= std::max(0.0f, (length - t) / r);
  return level;
}

}  // namespace

std::vector<float> AudioClip::Synthesize(int sampleRate) const {
  std::vector<float> out;
  if (!synthesis || sampleRate <= 0) return out;
  const ToneSynthesis& s = *synthesis;
  const float length = std::max(0.0f, s.length);
  // A fractional last sample is dropped; 0.5 s at 8000 samples per second gives 4000.
  const auto count = static_cast<std::size_t>(length * static_cast<float>(sampleRate));
  out.resize(count);
  const float endFrequency = s.endFrequency > 0 ? s.endFrequency : s.frequency;
  double phase = 0;  // in cycles
  std::uint32_t noise = 0x12345678u;
  for (std::size_t i = 0; i < count; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(sampleRate);
    const float u = length > 0 ? t / length : 0;
    // The sweep is linear in time: from 440 to 880 it passes 660 halfway through.
    const float f = s.frequency + (endFrequency - s.frequency) * u;
    const double p = phase - std::floor(phase);
    float v = 0;
    switch (s.wave) {
      case WaveKind::Sine:
        v = static_cast<float>(std::sin(2 * std::numbers::pi * p));
        break;
      case WaveKind::Square:
        v = p < 0.5 ? 1.0f : -1.0f;
        break;
      case WaveKind::Triangle:
        // Rises from -1 at p = 0 to 1 at p = 0.5, then falls back; p = 0.75 gives 0.
        v = static_cast<float>(p < 0.5 ? 4 * p - 1 : 3 - 4 * p);
        break;
      case WaveKind::Sawtooth:
        v = static_cast<float>(2 * p - 1);
        break;
      case WaveKind::Noise:
        noise = noise * 1664525u + 1013904223u;  // fixed seed: the same clip sounds the same every run
        // The top 24 bits divided by 2^23 lie in [0, 2), so the sample lies in [-1, 1).
        v = static_cast<float>(noise >> 8) / static_cast<float>(1u << 23) - 1.0f;
        break;
    }
    out[i] = std::clamp(v * s.volume * EnvelopeAt(s.envelope, length, t), -1.0f, 1.0f);
    // Phase is summed sample by sample rather than computed as f * t, so a changing frequency
    // bends the wave without jumps or a wrong pitch.
    phase += static_cast<double>(f) / sampleRate;
  }
  return out;
}

AudioClip AudioClip::FromJson(const nlohmann::json& j) {
  if (!j.is_object()) throw std::runtime_error("an audio clip must be an object with a \"name\"");
  if (!j.contains("name") || !j.at("name").is_string() || j.at("name").get<std::string>().empty())
    throw std::runtime_error("an audio clip needs a non-empty \"name\" text");
  AudioClip clip;
  clip.name = j.at("name").get<std::string>();
  const std::string where = "clip \"" + clip.name + "\"";
  if (j.contains("file")) {
    if (!j.at("file").is_string()) throw std::runtime_error(where + ": \"file\" must be a text");
    clip.file = j.at("file").get<std::string>();
  }
  if (j.contains("synth")) {
    const auto& s = j.at("synth");
    if (!s.is_object()) throw std::runtime_error(where + ": \"synth\" must be an object");
    ToneSynthesis t;
    const std::string w = where + " synth";
    t.wave = ReadWave(s, w);
    t.frequency = ReadFloat(s, "frequency", t.frequency, w);
    t.endFrequency = ReadFloat(s, "endFrequency", t.endFrequency, w);
    t.length = ReadFloat(s, "length", t.length, w);
    t.volume = ReadFloat(s, "volume", t.volume, w);
    t.envelope.attack = ReadFloat(s, "attack", t.envelope.attack, w);
    t.envelope.decay = ReadFloat(s, "decay", t.envelope.decay, w);
    t.envelope.sustain = ReadFloat(s, "sustain", t.envelope.sustain, w);
    t.envelope.release = ReadFloat(s, "release", t.envelope.release, w);
    if (t.frequency <= 0 || t.length < 0)
      throw std::runtime_error(w + ": \"frequency\" must be above 0 and \"length\" not below 0");
    clip.synthesis = t;
    clip.length = t.length;
  }
  // A length beside the name wins over the one taken from synth. It changes the clip's stated
  // length but not the tone, which Synthesize renders with the synth length.
  clip.length = ReadFloat(j, "length", clip.length, where);
  if (clip.length < 0) throw std::runtime_error(where + ": \"length\" must not be negative");
  return clip;
}

// Built on the first call, so clips can be registered even while other static objects are still
// being constructed.
std::map<std::string, std::shared_ptr<const AudioClip>>& AudioClips::Table() {
  static std::map<std::string, std::shared_ptr<const AudioClip>> table;
  return table;
}

std::shared_ptr<const AudioClip> AudioClips::Register(AudioClip clip) {
  auto shared = std::make_shared<const AudioClip>(std::move(clip));
  // The name comes from the shared copy because clip has been moved from. Replacing an entry
  // leaves holders of the earlier clip with a valid pointer to it.
  Table()[shared->name] = shared;
  return shared;
}

std::shared_ptr<const AudioClip> AudioClips::Find(const std::string& name) {
  auto it = Table().find(name);
  return it == Table().end() ? nullptr : it->second;
}

std::vector<std::string> AudioClips::Names() {
  std::vector<std::string> out;
  for (const auto& [name, clip] : Table()) out.push_back(name);
  return out;
}

void AudioClips::Clear() { Table().clear(); }

int AudioClips::LoadJson(const nlohmann::json& j, const std::string& source) {
  const nlohmann::json* list = &j;
  if (j.is_object() && j.contains("clips")) list = &j.at("clips");
  if (!list->is_array()) {
    Log::Error(source, ": expected an array of clips or {\"clips\": [...]}");
    return 0;
  }
  int loaded = 0;
  for (std::size_t i = 0; i < list->size(); ++i) {
    try {
      Register(AudioClip::FromJson((*list)[i]));
      // Counts registrations, not names: two entries with the same name add 2, while the table
      // keeps the later one.
      ++loaded;
    } catch (const std::exception& e) {
      Log::Error(source, ": clip ", i, " skipped: ", e.what());
    }
  }
  return loaded;
}

int AudioClips::LoadFile(const std::string& path) {
  std::ifstream in(path);
  if (!in) {
    Log::Error("audio clips: cannot open ", path);
    return 0;
  }
  try {
    return LoadJson(nlohmann::json::parse(in), path);
  } catch (const std::exception& e) {
    Log::Error(path, ": not valid JSON: ", e.what());
    return 0;
  }
}

}  // namespace engine
