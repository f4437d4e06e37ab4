#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Object.hpp"

namespace engine {

class World;
class ParticleSystem;
class TrailRenderer;

// The engine service that advances particle systems (Tweens phase, so LateUpdate sees this
// frame's particles) and records trail points (EndOfFrame, after everything has moved).
// Particle systems join it when they awake and destroyed ones drop out by themselves; each step
// visits only the busy ones (playing, or with particles left), in the order they joined, as a walk
// of them all would meet them. The trails it steps are the world's active and enabled ones.
class EffectsSimulation {
 public:
  explicit EffectsSimulation(World& world);
  EffectsSimulation(const EffectsSimulation&) = delete;
  EffectsSimulation& operator=(const EffectsSimulation&) = delete;

  void Add(ParticleSystem& system);
  // A joined system that was idle is busy now.
  void Wake(ParticleSystem& system);

  void StepParticles();
  void StepTrails();

 private:
  World& world_;
  struct Busy {
    Ref<ParticleSystem> system;
    std::uint64_t order = 0;  // the system's effectsOrder_: the list is sorted by it
    bool dropped = false;     // idle or gone: leaves when the walk ends
  };
  std::vector<Busy> busy_;
  std::uint64_t joined_ = 0;
  bool walking_ = false;
  std::size_t walkAt_ = 0;
};

}  // namespace engine
