/*
 * Runs a pooled particle effect from spawn to return: Awake finds the particle system, OnSpawn
 * plays it and starts a timed routine, and that routine hands the object back to its pool. The
 * colour setters reach further, changing the whole group of systems gathered from the found one's
 * object.
 */
#include "game/toolkit/vfx/VFXBehavior.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/data/ClassRegistry.hpp"
#include "engine/platform/Random.hpp"

namespace game {

void VFXBehavior::Awake() { FindParticle(); }

void VFXBehavior::FindParticle() {
  engine::ParticleSystem* ps = gameObject().GetComponent<engine::ParticleSystem>();
  if (!ps) ps = gameObject().GetComponentInChildren<engine::ParticleSystem>(true);
  particle.Reset(ps);
}

void VFXBehavior::OnSpawn() {
  engine::ParticleSystem* ps = particle.Get();
  // Without a particle system there is no duration to wait for, so no timed release starts.
  if (!ps) return;
  ps->Play();
  StartRoutine(ReleaseAfter(ps->main.duration));
}

engine::Routine VFXBehavior::ReleaseAfter(float seconds) {
  co_await engine::WaitForSeconds(seconds);
  ReleaseToPool();
}

void VFXBehavior::OnDespawn() {
  // Clearing as well as stopping keeps old particles from showing when the object is used again.
  if (engine::ParticleSystem* ps = particle.Get()) ps->Stop(true, engine::StopBehavior::StopEmittingAndClear);
}

void VFXBehavior::ReleaseToPool() {
  if (Brightforge::ObjectPool<VFXBehavior>* p = Pool()) p->Release(this);
}

std::vector<engine::ParticleSystem*> VFXBehavior::GetAllParticleSystems() const {
  engine::GameObject& root = particle.Get() ? particle->gameObject() : gameObject();
  return root.GetComponentsInChildren<engine::ParticleSystem>(true);
}

void VFXBehavior::SetStartColor(const engine::Color& color) {
  for (engine::ParticleSystem* ps : GetAllParticleSystems()) {
    ps->main.startColor = engine::MinMaxGradient(color);
    // A gradient over the lifetime would alter the start colour just set.
    ps->colorOverLifetime.enabled = false;
  }
}

void VFXBehavior::SetStartColor(const engine::Color& colorA, const engine::Color& colorB) {
  for (engine::ParticleSystem* ps : GetAllParticleSystems()) {
    ps->main.startColor = engine::MinMaxGradient(colorA, colorB);
    ps->colorOverLifetime.enabled = false;
  }
}

COILFIRE_REGISTER_CLASS(VFXBehavior, engine::Behaviour);
COILFIRE_REGISTER_CLASS(VFX, VFXBehavior);

}  // namespace game
