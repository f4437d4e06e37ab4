#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioClipRef.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/core/Component.hpp"

namespace engine {

// Plays clips. Time runs on the real clock (audio does not follow the time scale); a
// non-looping clip stops by itself after its length divided by the pitch.
class AudioSource : public Behaviour {
 public:
  std::shared_ptr<const AudioClip> clip;
  float volume = 1;  // 0..1
  float pitch = 1;   // playback rate; 0 holds the sound
  bool loop = false;
  bool mute = false;
  // Plays the clip each time the source becomes enabled. The play happens at the end of the
  // frame it was enabled in, so fields set right after AddComponent count.
  bool playOnAwake = true;
  // The clip named (or given whole) in data; taken as the clip when the source has none.
  AudioClipRef clipRef;
  COILFIRE_FIELDS(AudioSource, volume, pitch, loop, mute, playOnAwake, clipRef)

  // Plays the clip from its start (restarting it when already playing).
  void Play();
  // Stops the clip and every one-shot of this source.
  void Stop();
  void Pause();
  void UnPause();
  // Plays a clip over whatever is playing, at volume times volumeScale; one-shots overlap.
  void PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale = 1);

  // True while the clip or a one-shot is sounding (false while paused).
  bool isPlaying() const;
  // Seconds into the clip.
  float time() const;
  void SetTime(float seconds);

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

 private:
  friend class AudioSystem;
  struct OneShot {
    VoiceId voice;
    double end;  // real time
    float scale;
    VoiceSettings sent;
  };
  double Now() const;
  float EffectiveVolume(float scale) const;
  VoiceSettings Settings() const;
  bool MainEnded() const;
  // Once a frame: ends finished voices and passes changed volume or pitch to the backend.
  void Sync(AudioSystem& audio);
  void StopAll(AudioSystem* audio);
  void Start(AudioSystem& audio, bool record);

  bool playing_ = false;
  bool paused_ = false;
  float playhead_ = 0;  // clip seconds at syncTime_
  double syncTime_ = 0;
  float syncPitch_ = 1;
  VoiceId voice_ = 0;
  VoiceSettings sent_;
  std::vector<OneShot> oneShots_;
  bool registered_ = false;
  bool playOnEnablePending_ = false;
};

// The ears of the scene (on the camera). The volume is the world's master volume.
class AudioListener : public Behaviour {
 public:
  static float volume();
  static void SetVolume(float volume);
  bool WantsUpdate() const override { return false; }
};

}  // namespace engine
