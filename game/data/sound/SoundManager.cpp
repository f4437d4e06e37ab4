/*
 * Prepares the sound assets and plays them through three audio sources: ambient, music and
 * effects. Loading a SoundSO registers its clips, and the manager then picks one of them by
 * AudioType for each request. The on/off switch and the audio state decide whether a request
 * plays, while changes to either set the volume of the ambient and music sources. SceneMusic
 * starts its scene's track through the same manager.
 */
#include "game/data/sound/SoundManager.hpp"

#include "engine/core/Log.hpp"
#include "engine/data/ClassRegistry.hpp"
#include "engine/platform/Random.hpp"
#include "game/toolkit/haptics/Haptics.hpp"

namespace game {

COILFIRE_REGISTER_CLASS(SoundManager, engine::Behaviour);
COILFIRE_REGISTER_CLASS(SoundSO, engine::Asset);

std::string AudioTypeName(AudioType type) {
  for (const auto& entry : engine::detail::EnumNames<AudioType>())
    if (entry.value == type) return std::string(entry.name);
  return "";
}

namespace {
// An unknown or empty name falls back to a sine wave without a report.
engine::WaveKind WaveOf(const std::string& name) {
  if (name == "square") return engine::WaveKind::Square;
  if (name == "triangle") return engine::WaveKind::Triangle;
  if (name == "sawtooth") return engine::WaveKind::Sawtooth;
  if (name == "noise") return engine::WaveKind::Noise;
  return engine::WaveKind::Sine;
}

// Searches from the start after each removal, so text that only forms once a piece is cut out is
// removed too. The part must not be empty, or the loop would never end.
void RemoveAll(std::string& text, const std::string& part) {
  for (std::size_t at; (at = text.find(part)) != std::string::npos;) text.erase(at, part.size());
}
}  // namespace

engine::AudioClip SoundClip::ToAudioClip() const {
  engine::AudioClip clip;
  clip.name = name;
  clip.length = length;
  clip.file = file;
  // A named file takes precedence; the tone settings are used only when there is none.
  if (file.empty()) {
    engine::ToneSynthesis synth;
    synth.wave = WaveOf(wave);
    synth.frequency = frequency;
    synth.endFrequency = endFrequency;
    synth.length = length;
    synth.volume = volume;
    synth.envelope = {attack, decay, sustain, release};
    clip.synthesis = synth;
  }
  return clip;
}

void AudioClipInfo::Validate() {
  // The name is always rebuilt from the type, so a hand-written one is overwritten: sfxShotHit
  // becomes "ShotHit", while voPlayerVoice keeps its prefix.
  name = AudioTypeName(type);
  RemoveAll(name, "sfx");
  RemoveAll(name, "bgm");
}

void SoundSO::OnValidate() {
  for (auto& info : musicClips) info.Validate();
  for (auto& info : sfxClips) info.Validate();
}

void SoundSO::OnLoaded() {
  OnValidate();
  for (auto* list : {&musicClips, &sfxClips}) {
    for (auto& info : *list) {
      // Emptied first, so that loading the asset again doesn't register the same clips into the
      // list twice.
      info.loaded.clear();
      for (const SoundClip& clip : info.clips) {
        if (clip.name.empty()) {
          engine::Log::Warning("SoundSO \"", name(), "\": a clip of ", AudioTypeName(info.type),
                               " has no name; skipped");
          continue;
        }
        info.loaded.push_back(engine::AudioClips::Register(clip.ToAudioClip()));
      }
    }
  }
}

// --- the manager ---

void SoundManager::OnAwake() {
  Listen(Brightforge::Haptics::Haptics::ButtonClickSound(),
         [this](float volume) { PlaySFX(AudioType::sfxButtonClick, volume); });
}

void SoundManager::Start() { PlayAmbientSound(AudioType::sfxAmbient); }

void SoundManager::SetAmbientAndMusicVolume(float volume) {
  // The effects source is left out because PlaySFX sets its volume on every call.
  if (auto* s = ambientSource.Get()) s->volume = volume;
  if (auto* s = musicSource.Get()) s->volume = volume;
}

void SoundManager::SoundChanged() { SetAmbientAndMusicVolume(isEnabled_ ? kVolume : 0.0f); }

void SoundManager::PrefAudioChanged() { SetAmbientAndMusicVolume(CheckAudioState(AudioState::Music) ? kVolume : 0.0f); }

void SoundManager::SetIsEnabled(bool value) {
  if (value == isEnabled_) return;
  // Must be set before SoundChanged, which reads it to choose the volume. Without a manager the
  // choice is still stored and the signal still raised.
  isEnabled_ = value;
  if (SoundManager* manager = Instance()) manager->SoundChanged();
  OnSoundPrefChanged.Raise();
}

void SoundManager::SetAudioState(AudioState state) {
  audioState = state;
  PrefAudioChanged();
  OnSoundPrefChanged.Raise();
}

// The first entry of the wanted type decides alone: if it has no loaded clips the answer is null,
// even if a later entry of that type has some.
std::shared_ptr<const engine::AudioClip> SoundManager::GetClipFromType(const std::vector<AudioClipInfo>& list,
                                                                       AudioType type) {
  for (const AudioClipInfo& info : list) {
    if (info.type != type) continue;
    if (info.loaded.empty()) return nullptr;
    // The upper bound is the list size, so this relies on Range leaving it out; with three clips
    // the index is 0, 1 or 2.
    return info.loaded[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(info.loaded.size())))];
  }
  return nullptr;
}

void SoundManager::PlayAmbientSound(AudioType type) {
  if (CheckAudioState(AudioState::Disable) || !isEnabled_) return;
  SoundSO* so = sound.Get();
  engine::AudioSource* source = ambientSource.Get();
  if (!so || !source) return;
  // The ambient track is looked up among the effect clips, not the music. If none is found, the
  // source keeps its clip and goes on as before.
  if (auto clip = GetClipFromType(so->sfxClips, type)) {
    source->clip = clip;
    source->Play();
  }
}

void SoundManager::PlayMusic(AudioType type) {
  if (type == AudioType::None || CheckAudioState(AudioState::Disable) || !isEnabled_) return;
  SoundSO* so = sound.Get();
  engine::AudioSource* source = musicSource.Get();
  if (!so || !source) return;
  if (auto clip = GetClipFromType(so->musicClips, type)) {
    source->clip = clip;
    source->Play();
  }
}

void SoundManager::PlaySFX(AudioType type, float volume) {
  if (!CheckAudioState(AudioState::SFX) || CheckAudioState(AudioState::Disable) || !isEnabled_) return;
  SoundSO* so = sound.Get();
  engine::AudioSource* source = sfxSource.Get();
  if (!so || !source) return;
  // This sets the volume of the one shared effects source, so the value stays there until the next
  // effect changes it.
  source->volume = volume;
  if (auto clip = GetClipFromType(so->sfxClips, type)) source->PlayOneShot(clip);
}

void SoundManager::StopMusic() {
  if (auto* s = musicSource.Get()) s->Stop();
}

}  // namespace game

#include "game/data/sound/SceneMusic.hpp"

namespace game {

COILFIRE_REGISTER_CLASS(SceneMusic, engine::Behaviour);

void SceneMusic::Start() {
  // Without a manager the scene simply starts without music; a track of None is turned away by
  // PlayMusic.
  if (SoundManager* manager = SoundManager::Instance()) manager->PlayMusic(music);
}

}  // namespace game
