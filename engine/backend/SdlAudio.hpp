#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioSystem.hpp"

namespace engine {

// Plays the world's voices through SDL audio; clips are synthesised from their descriptions
// once and kept. Without a sound device it stays silent and says so once.
class SdlAudio final : public IAudioBackend {
 public:
  SdlAudio();
  ~SdlAudio() override;
  bool ok() const;

  void StartVoice(VoiceId voice, const AudioClip& clip, const VoiceSettings& settings) override;
  void UpdateVoice(VoiceId voice, const VoiceSettings& settings) override;
  void PauseVoice(VoiceId voice, bool paused) override;
  void StopVoice(VoiceId voice) override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
