#include "engine/render/EffectsSimulation.hpp"

#include <utility>

#include "engine/core/World.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/TrailRenderer.hpp"

namespace engine {

EffectsSimulation::EffectsSimulation(World& world) : world_(world) {
  world.OnPhase(FramePhase::Tweens, [this] { StepParticles(); });
  world.OnPhase(FramePhase::EndOfFrame, [this] { StepTrails(); });
}

void EffectsSimulation::Add(ParticleSystem& system) { systems_.emplace_back(&system); }
void EffectsSimulation::Add(TrailRenderer& trail) { trails_.emplace_back(&trail); }

// Both walks drop the dead entries as they pass them, so each entry is looked up once a frame.
void EffectsSimulation::StepParticles() {
  const TimeState& t = world_.time();
  // By index: a stop action may add systems while we walk; they land past the read index.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < systems_.size(); ++i) {
    ParticleSystem* ps = systems_[i].Get();
    if (!ps) continue;
    if (kept != i) systems_[kept] = std::move(systems_[i]);
    ++kept;
    if (!ps->gameObject().activeInHierarchy() || ps->gameObject().IsPendingDestroy()) continue;
    ps->Step(ps->main.useUnscaledTime ? t.unscaledDeltaTime : t.deltaTime);
  }
  systems_.erase(systems_.begin() + static_cast<std::ptrdiff_t>(kept), systems_.end());
}

void EffectsSimulation::StepTrails() {
  const double now = world_.time().time;
  std::size_t kept = 0;
  for (std::size_t i = 0; i < trails_.size(); ++i) {
    TrailRenderer* trail = trails_[i].Get();
    if (!trail) continue;
    if (kept != i) trails_[kept] = std::move(trails_[i]);
    ++kept;
    if (trail->isActiveAndEnabled()) trail->Step(now);
  }
  trails_.erase(trails_.begin() + static_cast<std::ptrdiff_t>(kept), trails_.end());
}

}  // namespace engine
