/*
 * Plays the crawl on the assigned source and a timed roar on a source added for it, so the two can
 * overlap and stopping one leaves the other alone. Both ask SnakeAudio for permission before
 * starting.
 */
#include "game/snake/SnakeSounds.hpp"

#include "engine/async/TaskScheduler.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/data/ClassRegistry.hpp"
#include "game/snake/SnakeAudio.hpp"

namespace game {

void SnakeSounds::OnEnable() { ListenWhileEnabled(SnakeAudio::OnSoundPrefChanged(), &SnakeSounds::SoundChanged); }

void SnakeSounds::PlayMovementSound() {
  engine::AudioSource* source = audioSource.Get();
  if (!source || !SnakeAudio::Allowed()) return;
  source->clip = SnakeAudio::Clip(SnakeSfx::sfxSnakeMovement);
  source->Play();
}

void SnakeSounds::Stop() {
  if (engine::AudioSource* source = audioSource.Get()) source->Stop();
}

// Changes only the crawl's volume, so a crawl already playing is muted rather than stopped and
// needs no restart to be heard again.
void SnakeSounds::SoundChanged() {
  if (engine::AudioSource* source = audioSource.Get()) source->volume = SnakeAudio::Audible() ? SnakeAudio::kVolume : 0;
}

void SnakeSounds::EffectFurious(int time) {
  if (!SnakeAudio::Allowed()) return;
  StartTask([this, time] { return Furious(time); });
}

engine::Task<void> SnakeSounds::Furious(int time) {
  auto* source = gameObject().AddComponent<engine::AudioSource>();
  source->playOnAwake = false;
  source->loop = true;
  source->volume = SnakeAudio::kVolume;
  source->clip = SnakeAudio::Clip(SnakeSfx::sfxSegmentFurious);
  source->Play();
  engine::Ref<engine::AudioSource> roar(source);
  // The clip loops, so this wait sets its length; the floating-point divisor keeps fractions, as
  // 1500 becomes 1.5 seconds.
  co_await engine::Delay(time / 1000.0);
  // The source may be destroyed during the wait, so it is looked up again through the reference
  // instead of the raw pointer.
  if (engine::AudioSource* s = roar.Get()) {
    s->Stop();
    s->world().Destroy(s);
  }
}

COILFIRE_REGISTER_CLASS(SnakeSounds, engine::Behaviour);

}  // namespace game
