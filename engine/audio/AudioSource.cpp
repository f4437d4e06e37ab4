/*
 * Plays one main clip and any number of overlapping one-shots through the world's AudioSystem. The
 * main position is not stored per frame: it is playhead_ plus the time since syncTime_ multiplied
 * by syncPitch_, so a change of pitch or a resume must set all three together. OnEnable registers
 * the source and leaves a pending start, which Sync carries out; Sync also retires finished sounds
 * and passes on changed settings. OnDisable stops everything and unregisters.
 */
#include "engine/audio/AudioSource.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"

namespace engine {

double AudioSource::Now() const { return world().time().unscaledTime; }

float AudioSource::EffectiveVolume(float scale) const {
  if (mute) return 0;
  const AudioSystem* audio = world().FindService<AudioSystem>();
  // The clamp comes before the listener volume: volume 0.8 with scale 2 is held to 1, and a
  // listener at 0.5 then gives 0.5. Without an audio system the listener counts as 1.
  return std::clamp(volume * scale, 0.0f, 1.0f) * (audio ? audio->listenerVolume() : 1.0f);
}

VoiceSettings AudioSource::Settings() const { return {EffectiveVolume(1), std::max(0.0f, pitch), loop, 0}; }

// A looping clip never ends here. At pitch 2 a 1 s clip started from 0 ends after 0.5 s; at pitch
// 0 the position stands still.
bool AudioSource::MainEnded() const {
  if (!playing_ || !clip || loop) return false;
  // A hair of slack so that frame times summing to the length end the clip on that frame.
  return playhead_ + (Now() - syncTime_) * syncPitch_ >= clip->length - 1e-6;
}

// Callers set playhead_ first, since it becomes the voice's offset. Any earlier voice is stopped
// so that the source keeps a single main voice. With record false no log entry is passed on, which
// lets SetTime restart the voice without counting as a new play.
void AudioSource::Start(AudioSystem& audio, bool record) {
  if (voice_) audio.StopVoice(voice_);
  playOnEnablePending_ = false;
  playing_ = true;
  paused_ = false;
  syncTime_ = Now();
  syncPitch_ = std::max(0.0f, pitch);
  sent_ = Settings();
  sent_.offset = playhead_;
  const PlayedSound entry{
      clip->name, std::clamp(volume, 0.0f, 1.0f), sent_.volume, world().time().time, false, loop, gameObject().name()};
  voice_ = audio.StartVoice(*clip, sent_, record ? &entry : nullptr);
}

void AudioSource::Play() {
  if (!isActiveAndEnabled()) {
    Log::Warning("AudioSource.Play on \"", gameObject().name(), "\": the source is disabled; enable it first");
    return;
  }
  playOnEnablePending_ = false;
  if (!clip) return;
  playhead_ = 0;
  Start(world().Service<AudioSystem>(), true);
}

void AudioSource::Stop() {
  playOnEnablePending_ = false;
  StopAll(world().FindService<AudioSystem>());
}

void AudioSource::StopAll(AudioSystem* audio) {
  if (audio) {
    if (voice_) audio->StopVoice(voice_);
    for (const OneShot& o : oneShots_) audio->StopVoice(o.voice);
  }
  voice_ = 0;
  oneShots_.clear();
  playing_ = paused_ = false;
  playhead_ = 0;
}

void AudioSource::Pause() {
  if (!playing_ || MainEnded()) return;
  // Must run before playing_ is cleared, because time() returns 0 for a source that is neither
  // playing nor paused.
  playhead_ = time();
  playing_ = false;
  paused_ = true;
  if (auto* audio = world().FindService<AudioSystem>(); audio && voice_) audio->PauseVoice(voice_, true);
}

void AudioSource::UnPause() {
  if (!paused_) return;
  paused_ = false;
  playing_ = true;
  // Restarting the clock here leaves the pause out of the position: paused at 0.3 s for 10 s, the
  // clip goes on from 0.3 s.
  syncTime_ = Now();
  syncPitch_ = std::max(0.0f, pitch);
  if (auto* audio = world().FindService<AudioSystem>(); audio && voice_) audio->PauseVoice(voice_, false);
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale) {
  if (!oneShot) {
    Log::Warning("AudioSource.PlayOneShot on \"", gameObject().name(), "\" was given no clip");
    return;
  }
  if (!isActiveAndEnabled()) {
    Log::Warning("AudioSource.PlayOneShot on \"", gameObject().name(), "\": the source is disabled; enable it first");
    return;
  }
  auto& audio = world().Service<AudioSystem>();
  const float rate = std::max(0.0f, pitch);
  const VoiceSettings settings{EffectiveVolume(volumeScale), rate, false, 0};
  const PlayedSound entry{oneShot->name,
                          std::clamp(volume * volumeScale, 0.0f, 1.0f),
                          settings.volume,
                          world().time().time,
                          true,
                          false,
                          gameObject().name()};
  const VoiceId voice = audio.StartVoice(*oneShot, settings, &entry);
  // A 2 s clip at pitch 2 ends after 1 s. At pitch 0 it has no end, so it stays listed until
  // StopAll.
  const double end = rate > 0 ? Now() + oneShot->length / rate : std::numeric_limits<double>::infinity();
  oneShots_.push_back({voice, end, volumeScale, settings});
}

bool AudioSource::isPlaying() const {
  if (playing_ && !MainEnded()) return true;
  const double now = Now();
  return std::any_of(oneShots_.begin(), oneShots_.end(), [now](const OneShot& o) { return o.end > now; });
}

float AudioSource::time() const {
  if (paused_) return playhead_;
  if (!playing_ || !clip) return 0;
  double t = playhead_ + (Now() - syncTime_) * syncPitch_;
  if (loop) {
    if (clip->length <= 0) return 0;
    // Wraps the running total into one pass: 5 s into a 2 s loop reads as 1 s.
    t = std::fmod(t, static_cast<double>(clip->length));
  } else if (t >= clip->length) {
    return 0;
  }
  return static_cast<float>(t);
}

void AudioSource::SetTime(float seconds) {
  const float length = clip ? clip->length : 0;
  playhead_ = std::clamp(seconds, 0.0f, length);
  if (playing_) {
    Start(world().Service<AudioSystem>(), false);  // the backend restarts at the new place
  }
}

void AudioSource::Sync(AudioSystem& audio) {
  if (playOnEnablePending_) {
    playOnEnablePending_ = false;
    // Tried again because the named clip may have been registered after OnEnable looked for it.
    if (!clip && !clipRef.name().empty()) clip = clipRef.Get();
    if (playOnAwake && clip && !playing_ && isActiveAndEnabled()) {
      playhead_ = 0;
      Start(audio, true);
    }
  }
  if (playing_) {
    const float rate = std::max(0.0f, pitch);
    if (rate != syncPitch_) {
      // Banks the distance covered at the old pitch before switching. After 1 s at pitch 1 and 0.5
      // s at pitch 2 the position is 2 s; without this step the new pitch would apply to the whole
      // 1.5 s and give 3 s.
      playhead_ = static_cast<float>(playhead_ + (Now() - syncTime_) * syncPitch_);
      syncTime_ = Now();
      syncPitch_ = rate;
    }
    if (MainEnded()) {
      audio.StopVoice(voice_);
      voice_ = 0;
      playing_ = false;
      playhead_ = 0;
    } else {
      const VoiceSettings now = Settings();
      // Compared with what was last sent, so an unchanged voice gets no update.
      if (now.volume != sent_.volume || now.pitch != sent_.pitch || now.loop != sent_.loop) {
        sent_ = now;
        audio.UpdateVoice(voice_, now);
      }
    }
  }
  const double now = Now();
  std::erase_if(oneShots_, [now](const OneShot& o) { return o.end <= now; });
  // One-shots follow mute and the volume too (their pitch is fixed when they start).
  for (OneShot& o : oneShots_) {
    const float v = EffectiveVolume(o.scale);
    if (v != o.sent.volume) {
      o.sent.volume = v;
      audio.UpdateVoice(o.voice, o.sent);
    }
  }
}

void AudioSource::OnEnable() {
  if (!clip && !clipRef.name().empty()) clip = clipRef.Get();
  if (!registered_) {
    world().Service<AudioSystem>().Register(*this);
    registered_ = true;
  }
  // The start waits for Sync, so a clip or playOnAwake set after enabling still counts; Play, Stop
  // and OnDisable drop it.
  playOnEnablePending_ = true;
}

void AudioSource::OnDisable() {
  AudioSystem* audio = world().FindService<AudioSystem>();
  StopAll(audio);
  playOnEnablePending_ = false;
  if (registered_ && audio) audio->Unregister(*this);
  registered_ = false;
}

// After an earlier OnDisable this finds no voices and registered_ false, so nothing is stopped or
// unregistered twice.
void AudioSource::OnDestroy() { OnDisable(); }

float AudioListener::volume() {
  World* w = World::CurrentOrNull();
  const AudioSystem* audio = w ? w->FindService<AudioSystem>() : nullptr;
  return audio ? audio->listenerVolume() : 1.0f;
}

void AudioListener::SetVolume(float volume) { World::Current().Service<AudioSystem>().SetListenerVolume(volume); }

}  // namespace engine
