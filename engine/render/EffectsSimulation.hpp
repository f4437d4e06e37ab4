#pragma once

#include <vector>

#include "engine/core/Object.hpp"

namespace engine {

class World;
class ParticleSystem;
class TrailRenderer;

// The engine service that advances particle systems (Tweens phase, so LateUpdate sees this
// frame's particles) and records trail points (EndOfFrame, after everything has moved).
// Components join it when they awake; destroyed ones drop out by themselves.
class EffectsSimulation {
 public:
  explicit EffectsSimulation(World& world);
  EffectsSimulation(const EffectsSimulation&) = delete;
  EffectsSimulation& operator=(const EffectsSimulation&) = delete;

  void Add(ParticleSystem& system);
  void Add(TrailRenderer& trail);

  void StepParticles();
  void StepTrails();

 private:
  World& world_;
  std::vector<Ref<ParticleSystem>> systems_;
  std::vector<Ref<TrailRenderer>> trails_;
};

}  // namespace engine
