/*
 * Passes the snake's sound requests to SoundManager, unless a hook is set, which then answers in
 * its place. Without a manager no effect is played and a clip lookup gives null, while both
 * permission checks rest on SoundManager::IsEnabled alone.
 */
#include "game/snake/SnakeAudio.hpp"

#include "game/data/sound/SoundManager.hpp"
#include "game/data/sound/SoundSO.hpp"

namespace game {

void SnakeAudio::PlaySFX(int type, float volume) {
  if (playSfx) return playSfx(type, volume);
  if (SoundManager* sm = SoundManager::Instance()) sm->PlaySFX(static_cast<AudioType>(type), volume);
}

bool SnakeAudio::Allowed() {
  if (soundAllowed) return soundAllowed();
  SoundManager* sm = SoundManager::Instance();
  if (!sm) return SoundManager::IsEnabled();
  // Stricter than Audible, which does not look at the Disable state.
  return !sm->CheckAudioState(AudioState::Disable) && sm->CheckAudioState(AudioState::SFX) && SoundManager::IsEnabled();
}

bool SnakeAudio::Audible() {
  if (sfxAudible) return sfxAudible();
  SoundManager* sm = SoundManager::Instance();
  return SoundManager::IsEnabled() && (!sm || sm->CheckAudioState(AudioState::SFX));
}

std::shared_ptr<const engine::AudioClip> SnakeAudio::Clip(int type) {
  if (clipFor) return clipFor(type);
  SoundManager* sm = SoundManager::Instance();
  SoundSO* so = sm ? sm->Sound() : nullptr;
  return so ? SoundManager::GetClipFromType(so->sfxClips, static_cast<AudioType>(type)) : nullptr;
}

// No hook replaces this event; listeners attach to the manager's own.
engine::Event<>& SnakeAudio::OnSoundPrefChanged() { return SoundManager::OnSoundPrefChanged; }

}  // namespace game
