/*
 * Hands out voice ids, keeps the log of recorded starts and passes voice calls on to the backend
 * when one is set. Without a backend the ids, the log and soundPlayed work just the same, so a
 * headless run still records its sounds. At the end of each frame Sync walks the registered
 * sources, and each ends its finished voices and sends on its changed settings.
 */
#include "engine/audio/AudioSystem.hpp"

#include <algorithm>

#include "engine/audio/AudioSource.hpp"
#include "engine/core/World.hpp"

namespace engine {

AudioSystem::AudioSystem(World& world) : world_(&world) {
  world.OnPhase(FramePhase::EndOfFrame, [this] { Sync(); });
}

AudioSystem::~AudioSystem() = default;

void AudioSystem::SetBackend(std::shared_ptr<IAudioBackend> backend) { backend_ = std::move(backend); }

int AudioSystem::CountPlayed(const std::string& clip) const {
  return static_cast<int>(
      std::count_if(log_.begin(), log_.end(), [&](const PlayedSound& p) { return p.clip == clip; }));
}

void AudioSystem::SetListenerVolume(float volume) { listenerVolume_ = std::clamp(volume, 0.0f, 1.0f); }

VoiceId AudioSystem::StartVoice(const AudioClip& clip, const VoiceSettings& settings, const PlayedSound* record) {
  // Ids count up from 1, which leaves 0 to mean no voice; the calls below skip it.
  const VoiceId voice = ++nextVoice_;
  if (record) {
    log_.push_back(*record);
    if (log_.size() > kLogLimit) log_.pop_front();
    ++playedCount_;
  }
  if (backend_) backend_->StartVoice(voice, clip, settings);
  // Raised after the log and the backend have the sound, so a handler finds both up to date.
  if (record) soundPlayed.Raise(*record);
  return voice;
}

void AudioSystem::UpdateVoice(VoiceId voice, const VoiceSettings& settings) {
  if (backend_ && voice) backend_->UpdateVoice(voice, settings);
}

void AudioSystem::PauseVoice(VoiceId voice, bool paused) {
  if (backend_ && voice) backend_->PauseVoice(voice, paused);
}

void AudioSystem::StopVoice(VoiceId voice) {
  if (backend_ && voice) backend_->StopVoice(voice);
}

void AudioSystem::Register(AudioSource& source) {
  if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end()) sources_.push_back(&source);
}

void AudioSystem::Unregister(AudioSource& source) { std::erase(sources_, &source); }

void AudioSystem::Sync() {
  // A soundPlayed handler may enable or disable sources: walk a snapshot.
  std::vector<Ref<AudioSource>> snapshot(sources_.begin(), sources_.end());
  for (const auto& s : snapshot)
    if (AudioSource* source = s.Get(); source && source->registered_) source->Sync(*this);
}

}  // namespace engine
