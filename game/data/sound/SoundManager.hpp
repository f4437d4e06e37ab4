#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioSource.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Object.hpp"
#include "game/data/sound/AudioType.hpp"
#include "game/data/sound/SoundSO.hpp"
#include "game/toolkit/singletons/Singleton.hpp"

namespace game {

// The one manager that plays sound: a looping ambient bed, music and one-shot effects, each by
// AudioType. The player's switch (IsEnabled) and the flags (AudioState) both decide the ambient
// and music volumes; whichever changed last wins.
class SoundManager : public Singleton<SoundManager> {
 public:
  static constexpr float kVolume = 0.3f;

  AudioState audioState = AudioState::Music | AudioState::SFX;
  engine::Ref<SoundSO> sound;
  engine::Ref<engine::AudioSource> ambientSource;
  engine::Ref<engine::AudioSource> musicSource;
  engine::Ref<engine::AudioSource> sfxSource;

  // Raised when either switch changes.
  static inline engine::Event<> OnSoundPrefChanged;

  static bool IsEnabled() { return isEnabled_; }
  // Setting the current value does nothing. Without a manager the value is kept and the volumes
  // follow when one registers.
  static void SetIsEnabled(bool value);
  AudioState GetAudioState() const { return audioState; }
  void SetAudioState(AudioState state);
  SoundSO* Sound() const { return sound.Get(); }

  void PlayAmbientSound(AudioType type);
  void PlayMusic(AudioType type);
  void PlaySFX(AudioType type, float volume);
  void StopMusic();

  // A random clip of the first entry of the type; nothing when it has none.
  static std::shared_ptr<const engine::AudioClip> GetClipFromType(const std::vector<AudioClipInfo>& list,
                                                                  AudioType type);
  bool CheckAudioState(AudioState flags) const { return HasFlags(audioState, flags); }

  // A fresh launch's switch (tests).
  static void ResetSwitch() { isEnabled_ = true; }

  void Start() override;

 protected:
  // Plays the click of every button (Haptics::ButtonClickSound).
  void OnAwake() override;

 private:
  void SoundChanged();
  void PrefAudioChanged();
  void SetAmbientAndMusicVolume(float volume);
  static inline bool isEnabled_ = true;
};

}  // namespace game
