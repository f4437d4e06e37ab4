#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/render/ParticleModules.hpp"

namespace engine {

// A simple particle simulation, stepped by EffectsSimulation in the Tweens phase of every frame
// (scaled time unless main.useUnscaledTime).
//
// States: Play starts a cycle (or resumes a pause). A looping system emits until stopped; a
// non-looping one emits for main.duration and stops by itself once its last particle is gone.
// Stop(StopEmitting) ends emission at once (isPlaying false) and lets live particles finish;
// Stop(StopEmittingAndClear) also removes them. IsAlive is true while the system will still
// emit or has live particles. Deactivating the object stops and clears the system; with
// main.playOnAwake it plays again each time the object becomes active. A system on an inactive
// object does not play.
class ParticleSystem : public Component {
 public:
  bool WantsUpdate() const override { return false; }

  MainModule main;
  EmissionModule emission;
  ShapeModule shape;
  ColorOverLifetimeModule colorOverLifetime;
  SizeOverLifetimeModule sizeOverLifetime;

  // A fixed seed makes every Play produce the same particles.
  bool useAutoRandomSeed = true;
  std::uint32_t randomSeed = 0;

  void Play(bool withChildren = true);
  void Stop(bool withChildren = true, StopBehavior behavior = StopBehavior::StopEmitting);
  void Pause(bool withChildren = true);
  void Clear(bool withChildren = true);
  bool IsAlive(bool withChildren = true) const;
  // Spawns particles now, playing or not.
  void Emit(int count);
  // Runs the simulation forward by `seconds` in steps of 1/60 s (restarting first if asked).
  void Simulate(float seconds, bool withChildren = true, bool restart = true);

  bool isPlaying() const { return playing_ && !paused_; }
  bool isEmitting() const { return playing_ && emitting_ && !paused_; }
  bool isPaused() const { return paused_; }
  bool isStopped() const { return !playing_ && !paused_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  // Playback position within the current cycle, in seconds.
  float time() const { return time_; }

  const std::vector<Particle>& particles() const { return particles_; }
  Vector3 WorldPosition(const Particle& p) const;

  // Raised when the system has stopped and its last particle is gone, with StopAction::Callback.
  Event<> stopped;

  // One simulation step; EffectsSimulation calls it. An idle system (paused, or stopped with no
  // particle left) has nothing to step.
  void Step(float deltaSeconds);
  bool Idle() const { return paused_ || (!playing_ && particles_.empty()); }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::vector<ParticleSystem*> Family(bool withChildren) const;
  void PlaySelf();
  void StopSelf(StopBehavior behavior);
  bool AliveSelf() const;
  void Advance(float dt);
  void EmitDue(float from, float to);
  void Spawn();
  void Reseed();
  float Random01();
  void FinishIfDone();

  std::vector<Particle> particles_;
  std::mt19937 rng_{0x5eedu};
  std::vector<int> burstCycles_;
  float time_ = 0;
  float delay_ = 0;
  float rateCarry_ = 0;
  bool playing_ = false;
  bool emitting_ = false;
  bool paused_ = false;
  bool active_ = false;  // played since the last time it fell silent (for the stop action)
  // Its place among the world's systems (0: not joined yet) and whether the simulation's list of
  // busy systems holds it: any change that ends its idleness must tell the simulation.
  friend class EffectsSimulation;
  std::uint64_t effectsOrder_ = 0;
  bool effectsListed_ = false;
  void Woken();
};

}  // namespace engine
