#include "engine/render/EffectsSimulation.hpp"

#include <algorithm>

#include "engine/core/World.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/TrailRenderer.hpp"

namespace engine {
namespace {

template <class T>
void DropDead(std::vector<Ref<T>>& list) {
  list.erase(std::remove_if(list.begin(), list.end(), [](const Ref<T>& r) { return r == nullptr; }), list.end());
}

}  // namespace

EffectsSimulation::EffectsSimulation(World& world) : world_(world) {
  world.OnPhase(FramePhase::Tweens, [this] { StepParticles(); });
  world.OnPhase(FramePhase::EndOfFrame, [this] { StepTrails(); });
}

void EffectsSimulation::Add(ParticleSystem& system) { systems_.emplace_back(&system); }
void EffectsSimulation::Add(TrailRenderer& trail) { trails_.emplace_back(&trail); }

void EffectsSimulation::StepParticles() {
  const TimeState& t = world_.time();
  // By index: a stop action may add or remove systems while we walk.
  for (std::size_t i = 0; i < systems_.size(); ++i) {
    ParticleSystem* ps = systems_[i].Get();
    if (!ps || !ps->gameObject().activeInHierarchy() || ps->gameObject().IsPendingDestroy()) continue;
    ps->Step(ps->main.useUnscaledTime ? t.unscaledDeltaTime : t.deltaTime);
  }
  DropDead(systems_);
}

void EffectsSimulation::StepTrails() {
  const double now = world_.time().time;
  for (std::size_t i = 0; i < trails_.size(); ++i) {
    TrailRenderer* trail = trails_[i].Get();
    if (trail && trail->isActiveAndEnabled()) trail->Step(now);
  }
  DropDead(trails_);
}

}  // namespace engine
