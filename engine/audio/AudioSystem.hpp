#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/core/Event.hpp"

namespace engine {

class World;
class AudioSource;

using VoiceId = std::uint64_t;

// What a voice should sound like right now. volume already includes mute and the listener.
struct VoiceSettings {
  float volume = 1;
  float pitch = 1;
  bool loop = false;
  float offset = 0;  // seconds into the clip to start from
};

// Makes real sound (the window backend implements it). Calls arrive on the main thread; a
// voice that reaches the end of a non-looping clip ends by itself.
class IAudioBackend {
 public:
  virtual ~IAudioBackend() = default;
  virtual void StartVoice(VoiceId voice, const AudioClip& clip, const VoiceSettings& settings) = 0;
  virtual void UpdateVoice(VoiceId voice, const VoiceSettings& settings) = 0;
  virtual void PauseVoice(VoiceId voice, bool paused) = 0;
  virtual void StopVoice(VoiceId voice) = 0;
};

// One played sound, as recorded for tests and the headless log.
struct PlayedSound {
  std::string clip;
  float volume = 1;  // the volume asked for (source volume times the one-shot scale)
  float heard = 1;   // what reached the listener: 0 when muted, times the listener volume
  double time = 0;   // scaled world time when it started
  bool oneShot = false;
  bool loop = false;
  std::string source;  // the name of the source's object
};

// The world's audio: keeps the played-sound log, forwards voices to the backend and keeps their
// volumes in step with their sources once per frame.
class AudioSystem {
 public:
  explicit AudioSystem(World& world);
  ~AudioSystem();
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  void SetBackend(std::shared_ptr<IAudioBackend> backend);
  IAudioBackend* backend() const { return backend_.get(); }

  // The most recent sounds (oldest dropped past kLogLimit) and how many were ever played.
  const std::deque<PlayedSound>& played() const { return log_; }
  long playedCount() const { return playedCount_; }
  void ClearLog() { log_.clear(); }
  int CountPlayed(const std::string& clip) const;
  static constexpr std::size_t kLogLimit = 4096;
  Event<const PlayedSound&> soundPlayed;

  // Master volume of the listener (0..1).
  float listenerVolume() const { return listenerVolume_; }
  void SetListenerVolume(float volume);

  World& world() const { return *world_; }

  // Used by AudioSource. A start with a record is logged; a restart at another place is not.
  VoiceId StartVoice(const AudioClip& clip, const VoiceSettings& settings, const PlayedSound* record);
  void UpdateVoice(VoiceId voice, const VoiceSettings& settings);
  void PauseVoice(VoiceId voice, bool paused);
  void StopVoice(VoiceId voice);
  void Register(AudioSource& source);
  void Unregister(AudioSource& source);

 private:
  void Sync();

  World* world_;
  std::shared_ptr<IAudioBackend> backend_;
  std::deque<PlayedSound> log_;
  long playedCount_ = 0;
  std::vector<AudioSource*> sources_;
  VoiceId nextVoice_ = 0;
  float listenerVolume_ = 1;
};

}  // namespace engine
