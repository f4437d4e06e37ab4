/*
 * Simulates particles in steps: Step ages and moves the living ones, emits whatever falls due in
 * the elapsed span, then checks whether the system has run out. Starting a cycle or spawning a
 * particle sets active_, and FinishIfDone uses that flag to run the stop action once each time the
 * system falls silent. Play, Stop, Pause and Clear fan out over Family. Random draws come from
 * rng_, so the order of the Random01 calls decides what a fixed seed produces.
 */
#include "engine/render/ParticleSystem.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/render/EffectsSimulation.hpp"

namespace engine {
namespace {

constexpr float kMinDuration = 0.05f;
constexpr float kGravity = 9.81f;

// Auto seeds come from one deterministic sequence, so a run is still repeatable.
std::uint32_t NextAutoSeed() {
  static std::mt19937 seeds(0xC01Fu);
  return seeds();
}

}  // namespace

void ParticleSystem::Awake() { world().Service<EffectsSimulation>().Add(*this); }

void ParticleSystem::Woken() {
  if (effectsListed_) return;  // the common case, asked at every spawn
  if (auto* effects = world().FindService<EffectsSimulation>()) effects->Wake(*this);
}

void ParticleSystem::OnEnable() {
  if (main.playOnAwake) PlaySelf();
}

void ParticleSystem::OnDisable() {
  // Switching off is not the system running out: no stop action.
  active_ = false;
  StopSelf(StopBehavior::StopEmittingAndClear);
  paused_ = false;
}

std::vector<ParticleSystem*> ParticleSystem::Family(bool withChildren) const {
  if (!withChildren) return {const_cast<ParticleSystem*>(this)};
  return gameObject().GetComponentsInChildren<ParticleSystem>(true);
}

void ParticleSystem::Play(bool withChildren) {
  for (ParticleSystem* ps : Family(withChildren)) ps->PlaySelf();
}

void ParticleSystem::Stop(bool withChildren, StopBehavior behavior) {
  for (ParticleSystem* ps : Family(withChildren)) ps->StopSelf(behavior);
}

void ParticleSystem::Pause(bool withChildren) {
  for (ParticleSystem* ps : Family(withChildren))
    if (ps->playing_ || !ps->particles_.empty()) ps->paused_ = true;
}

void ParticleSystem::Clear(bool withChildren) {
  for (ParticleSystem* ps : Family(withChildren)) {
    ps->particles_.clear();
    ps->FinishIfDone();
  }
}

bool ParticleSystem::IsAlive(bool withChildren) const {
  for (ParticleSystem* ps : Family(withChildren))
    if (ps->AliveSelf()) return true;
  return false;
}

bool ParticleSystem::AliveSelf() const { return !particles_.empty() || (playing_ && emitting_); }

// Resuming a pause keeps time and particles. A system that is already emitting is left alone.
// Otherwise a new cycle starts, even while particles of the last one are still alive; those stay
// and finish beside the new ones.
void ParticleSystem::PlaySelf() {
  if (!gameObject().activeInHierarchy()) return;
  if (paused_) {
    paused_ = false;
    Woken();
    if (playing_) return;
  }
  if (playing_ && emitting_) return;
  playing_ = true;
  emitting_ = true;
  active_ = true;
  time_ = 0;
  rateCarry_ = 0;
  burstCycles_.assign(emission.bursts.size(), 0);
  // Seeding comes before the delay is drawn, so a fixed seed repeats the delay too.
  Reseed();
  delay_ = std::max(0.0f, main.startDelay.Evaluate(Random01()));
  Woken();
}

void ParticleSystem::StopSelf(StopBehavior behavior) {
  playing_ = false;
  emitting_ = false;
  if (behavior == StopBehavior::StopEmittingAndClear) particles_.clear();
  FinishIfDone();
}

void ParticleSystem::Reseed() { rng_.seed(useAutoRandomSeed ? NextAutoSeed() : randomSeed); }

float ParticleSystem::Random01() { return std::uniform_real_distribution<float>(0.0f, 1.0f)(rng_); }

void ParticleSystem::Emit(int count) {
  if (count > 0) active_ = true;
  for (int i = 0; i < count; ++i) Spawn();
}

void ParticleSystem::Simulate(float seconds, bool withChildren, bool restart) {
  for (ParticleSystem* ps : Family(withChildren)) {
    if (restart) {
      ps->StopSelf(StopBehavior::StopEmittingAndClear);
      ps->PlaySelf();
    }
    for (float left = seconds; left > 0; left -= World::kFixedStep) ps->Step(std::min(left, World::kFixedStep));
  }
}

Vector3 ParticleSystem::WorldPosition(const Particle& p) const {
  return main.simulationSpace == SimulationSpace::World ? p.position : transform().TransformPoint(p.position);
}

void ParticleSystem::Step(float deltaSeconds) {
  if (Idle()) return;
  const float dt = std::max(0.0f, deltaSeconds * main.simulationSpeed);
  // Living particles move before new ones are born, so a newborn is not aged by its first step.
  Advance(dt);
  if (playing_ && emitting_) {
    float emitDt = dt;
    if (delay_ > 0) {
      delay_ -= dt;
      // The part of the step left after the delay still emits: a delay of 0.01 and a dt of 0.016
      // give 0.006 s of emission.
      emitDt = delay_ < 0 ? -delay_ : 0;
      if (delay_ < 0) delay_ = 0;
    }
    // A zero-length span is let through at the very start of a cycle, so a burst at time 0 need
    // not wait for time to pass.
    if (emitDt > 0 || (time_ == 0 && delay_ == 0)) {
      const float duration = std::max(main.duration, kMinDuration);
      float remaining = emitDt;
      // One pass per cycle boundary crossed, so bursts of every cycle fire.
      for (;;) {
        // With a duration of 5, time_ at 4.9 and 0.3 s to emit, a looping system covers 4.9 to 5,
        // then 0 to 0.2.
        const float from = time_;
        const float to = std::min(from + remaining, duration);
        EmitDue(from, to);
        remaining -= to - from;
        time_ = to;
        if (time_ < duration) break;
        if (!main.loop) {
          // playing_ stays true here; FinishIfDone drops it when the last particle is gone.
          emitting_ = false;
          break;
        }
        time_ = 0;
        burstCycles_.assign(emission.bursts.size(), 0);
        if (remaining <= 0) break;
      }
    }
  }
  FinishIfDone();
}

void ParticleSystem::Advance(float dt) {
  Vector3 gravity(0, -kGravity * main.gravityModifier, 0);
  if (main.simulationSpace == SimulationSpace::Local) gravity = transform().InverseTransformDirection(gravity);
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
    const float life = p.startLifetime > 0 ? std::clamp(p.age / p.startLifetime, 0.0f, 1.0f) : 1.0f;
    // Colour and size are rebuilt from their start values at every step, so the lifetime factors
    // never pile up.
    p.color = p.startColor;
    if (colorOverLifetime.enabled) {
      const Color m = colorOverLifetime.color.Evaluate(p.random, life);
      p.color = {p.color.r * m.r, p.color.g * m.g, p.color.b * m.b, p.color.a * m.a};
    }
    p.size = p.startSize;
    if (sizeOverLifetime.enabled)
      p.size *= sizeOverLifetime.from + (sizeOverLifetime.to - sizeOverLifetime.from) * life;
  }
  particles_.erase(
      std::remove_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.age >= p.startLifetime; }),
      particles_.end());
}

void ParticleSystem::EmitDue(float from, float to) {
  if (!emission.enabled) return;
  const float rate = std::max(0.0f, emission.rateOverTime.Evaluate(Random01()));
  // The fraction of a particle left over is carried on: at rate 10 and steps of 0.016 s each adds
  // 0.16, so the seventh reaches 1.12, spawns one and keeps 0.12.
  rateCarry_ += rate * (to - from);
  while (rateCarry_ >= 1.0f) {
    rateCarry_ -= 1.0f;
    Spawn();
  }
  burstCycles_.resize(emission.bursts.size(), 0);
  for (std::size_t i = 0; i < emission.bursts.size(); ++i) {
    const Burst& b = emission.bursts[i];
    // The floor makes each repeat move forward in time; with cycleCount 0 and an interval of 0 the
    // loop below would never end.
    const float interval = std::max(b.repeatInterval, 0.0001f);
    for (;;) {
      const int cycle = burstCycles_[i];
      if (b.cycleCount > 0 && cycle >= b.cycleCount) break;
      // Three cycles from time 0 at an interval of 0.01: the span 0 to 0.016 fires those at 0 and
      // 0.01, and the one at 0.02 waits for the next span.
      const float at = b.time + static_cast<float>(cycle) * interval;
      // A burst at the cycle's start fires on the first step.
      const bool due = at < to || (at <= to && to == from);
      if (!due) break;
      // Counted before the probability draw, so a cycle that loses its draw is not tried again.
      ++burstCycles_[i];
      if (at < from) continue;  // passed before this span (set mid-cycle)
      if (b.probability < 1 && Random01() > b.probability) continue;
      for (int n = 0; n < b.count; ++n) Spawn();
    }
  }
}

void ParticleSystem::Spawn() {
  // At the limit the particle is dropped, not postponed: the callers have already used up its
  // share of the rate or burst.
  if (static_cast<int>(particles_.size()) >= main.maxParticles) return;
  Particle p;
  p.startLifetime = std::max(0.0f, main.startLifetime.Evaluate(Random01()));
  p.startSize = main.startSize.Evaluate(Random01());
  p.size = p.startSize;
  p.rotation = main.startRotation.Evaluate(Random01());
  const float cycle = time_ / std::max(main.duration, kMinDuration);
  p.startColor = main.startColor.Evaluate(Random01(), cycle);
  p.color = p.startColor;
  p.random = Random01();

  Vector3 local(0), dir(0, 0, 1);
  if (shape.enabled) {
    const float u = Random01(), v = Random01(), w = Random01();
    switch (shape.shapeType) {
      case ShapeType::Sphere:
      case ShapeType::Hemisphere: {
        // An even spread of z gives an even spread over the sphere's surface; 0 to 1 keeps the
        // half towards +Z. The cube root of w then fills the volume evenly instead of crowding the
        // centre.
        const float z = shape.shapeType == ShapeType::Sphere ? 2 * u - 1 : u;
        const float phi = glm::two_pi<float>() * v;
        const float r = std::sqrt(std::max(0.0f, 1 - z * z));
        dir = {r * std::cos(phi), r * std::sin(phi), z};
        local = dir * shape.radius * std::cbrt(w);
        break;
      }
      case ShapeType::Cone: {
        const float phi = glm::two_pi<float>() * u;
        // The square root spreads points evenly over the disc: v = 0.25 gives half the radius,
        // which encloses a quarter of the area.
        const float r = std::sqrt(v);
        const Vector3 radial(std::cos(phi) * r, std::sin(phi) * r, 0);
        local = radial * shape.radius;
        // A particle at the rim leans by the full angle and one at the centre flies straight. The
        // clamp stays below 90 degrees, where the tangent has no finite value.
        const float spread = std::tan(glm::radians(std::clamp(shape.angle, 0.0f, 89.0f)));
        dir = glm::normalize(Vector3(0, 0, 1) + radial * spread);
        break;
      }
      case ShapeType::Box:
        local = (Vector3(u, v, w) - 0.5f) * shape.scale;
        break;
      case ShapeType::Circle: {
        const float phi = glm::two_pi<float>() * u;
        const float r = std::sqrt(v);
        local = Vector3(std::cos(phi) * r, std::sin(phi) * r, 0) * shape.radius;
        // Flight is outwards from the centre; a point too close to it has no usable direction and
        // takes +Z.
        dir = glm::length(local) > 1e-6f ? glm::normalize(local) : Vector3(0, 0, 1);
        break;
      }
      case ShapeType::Point:
        break;
    }
    local += shape.position;
  }
  const float speed = main.startSpeed.Evaluate(Random01());
  // World space fixes the start at birth, so moving the object later does not drag the particle
  // along.
  if (main.simulationSpace == SimulationSpace::World) {
    p.position = transform().TransformPoint(local);
    p.velocity = transform().TransformDirection(dir) * speed;
  } else {
    p.position = local;
    p.velocity = dir * speed;
  }
  particles_.push_back(p);
  active_ = true;
  Woken();
}

void ParticleSystem::FinishIfDone() {
  if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
  if (!active_ || playing_ || !particles_.empty()) return;
  // Cleared before the action runs, because disabling the object comes back here through OnDisable
  // and must not trigger the action a second time.
  active_ = false;
  switch (main.stopAction) {
    case StopAction::None:
      break;
    case StopAction::Disable:
      gameObject().SetActive(false);
      break;
    case StopAction::Destroy:
      world().Destroy(&gameObject());
      break;
    case StopAction::Callback:
      stopped.Raise();
      break;
  }
}

}  // namespace engine
