/*
 * Keeps a sorted list of the particle systems that have work and steps them once per frame, then
 * steps the live trails later in the same frame. Add gives a system its lasting order number, Wake
 * puts it on the list at that place, and StepParticles walks the list and removes those gone idle.
 */
#include "engine/render/EffectsSimulation.hpp"

#include <algorithm>
#include <utility>

#include "engine/core/World.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/TrailRenderer.hpp"

namespace engine {

EffectsSimulation::EffectsSimulation(World& world) : world_(world) {
  world.OnPhase(FramePhase::Tweens, [this] { StepParticles(); });
  world.OnPhase(FramePhase::EndOfFrame, [this] { StepTrails(); });
}

void EffectsSimulation::Add(ParticleSystem& system) {
  if (system.effectsOrder_ != 0) return;
  // Numbers start at 1, so 0 marks a system that has not joined; Wake ignores those.
  system.effectsOrder_ = ++joined_;
  if (!system.Idle()) Wake(system);
}

void EffectsSimulation::Wake(ParticleSystem& system) {
  if (system.effectsListed_ || system.effectsOrder_ == 0) return;
  system.effectsListed_ = true;
  const std::uint64_t order = system.effectsOrder_;
  const auto at =
      std::upper_bound(busy_.begin(), busy_.end(), order, [](std::uint64_t o, const Busy& b) { return o < b.order; });
  const auto index = static_cast<std::size_t>(at - busy_.begin());
  busy_.insert(at, Busy{Ref<ParticleSystem>(&system), order, false});
  // Woken mid-walk behind the walk's place: the walk has passed it, as a walk of all would have.
  if (walking_ && index <= walkAt_) ++walkAt_;
}

void EffectsSimulation::StepParticles() {
  const TimeState& t = world_.time();
  // By index: stop actions may wake or add systems while we walk (see Wake).
  walking_ = true;
  for (walkAt_ = 0; walkAt_ < busy_.size(); ++walkAt_) {
    ParticleSystem* ps = busy_[walkAt_].system.Get();
    if (!ps || ps->Idle()) {
      // Only flagged here, as erasing now would shift the indices of the walk. Clearing
      // effectsListed_ lets Wake list the system again, even during this walk.
      busy_[walkAt_].dropped = true;
      if (ps) ps->effectsListed_ = false;
      continue;
    }
    // Inactive systems keep their place and resume without another Wake.
    if (!ps->gameObject().activeInHierarchy() || ps->gameObject().IsPendingDestroy()) continue;
    ps->Step(ps->main.useUnscaledTime ? t.unscaledDeltaTime : t.deltaTime);
  }
  walking_ = false;
  std::erase_if(busy_, [](const Busy& b) { return b.dropped; });
}

void EffectsSimulation::StepTrails() {
  const double now = world_.time().time;
  for (TrailRenderer* trail : world_.LiveComponents<TrailRenderer>()) trail->Step(now);
}

}  // namespace engine
