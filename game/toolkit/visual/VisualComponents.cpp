/*
 * Plays particle systems in answer to named animation events. Each OnAnimationEvent compares the
 * function name, calls the matching method and returns true, or returns false for a name it does
 * not know. Particle references that are unset are skipped silently.
 */
#include "game/toolkit/visual/VisualComponents.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/data/ClassRegistry.hpp"

namespace game {

void ParticleSystemPlayer::PlayParticlesSingle(int index) {
  // With three systems set, indices 0 to 2 pass, while -1 and 3 log a warning and play nothing.
  // The check also makes the cast to an unsigned index below valid.
  if (index < 0 || index >= static_cast<int>(particleSystems.size())) {
    engine::Log::Warning("ParticleSystemPlayer on '", gameObject().name(), "': no effect at index ", index, " (",
                         particleSystems.size(), " set)");
    return;
  }
  if (engine::ParticleSystem* ps = particleSystems[static_cast<std::size_t>(index)].Get()) ps->Play();
}

bool ParticleSystemPlayer::OnAnimationEvent(const std::string& functionName, int argument) {
  if (functionName != "PlayParticlesSingle") return false;
  PlayParticlesSingle(argument);
  // The result says that the name matched, so it is true even when the index was rejected.
  return true;
}

void ChestParticles::PlayHitGroundParticles() {
  if (engine::ParticleSystem* ps = hitGroundParticles.Get()) ps->Play();
  if (engine::ParticleSystem* ps = GlowParticles.Get()) ps->Play();
}

void ChestParticles::PlayDieParticles() {
  if (engine::ParticleSystem* ps = dieParticles.Get()) ps->Play();
}

void ChestParticles::DieAnimation() { onDieAnimation(); }

bool ChestParticles::OnAnimationEvent(const std::string& functionName, int) {
  if (functionName == "PlayHitGroundParticles") {
    PlayHitGroundParticles();
  } else if (functionName == "PlayDieParticles") {
    PlayDieParticles();
  } else if (functionName == "DieAnimation") {
    DieAnimation();
  } else {
    return false;
  }
  return true;
}

COILFIRE_REGISTER_CLASS(ParticleSystemPlayer, engine::Behaviour);
COILFIRE_REGISTER_CLASS(ChestParticles, engine::Behaviour);
COILFIRE_REGISTER_CLASS(AltarBehaviour, engine::Behaviour);
COILFIRE_REGISTER_CLASS(FeedbackService, engine::Behaviour);

}  // namespace game
