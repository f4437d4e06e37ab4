#pragma once

#include <array>
#include <cstdint>

#include "engine/core/Math.hpp"

namespace engine {

// A small, fast generator (xoshiro128**, seeded through splitmix64) whose output is the same on
// every compiler and standard library, so a run replays exactly from its seed. The distributions
// are our own for the same reason: the standard ones differ between libraries.
class RandomGenerator {
 public:
  using State = std::array<std::uint32_t, 4>;

  explicit RandomGenerator(int seed = 0) { InitState(seed); }

  void InitState(int seed);
  State state() const { return s_; }
  // An all-zero state would only ever produce zeros; it is refused (the state stays as it was).
  bool SetState(const State& state);

  std::uint32_t NextUInt();
  // An integer in [min, maxExclusive); min when maxExclusive <= min.
  int Range(int min, int maxExclusive);
  // A float in [min, max], both ends included; the order of the bounds does not matter.
  float Range(float min, float max);
  // A float in [0, 1], both ends included.
  float value();
  // A point inside (or on) the circle of radius 1.
  Vector2 insideUnitCircle();
  // A point inside (or on) the sphere of radius 1.
  Vector3 insideUnitSphere();
  // A point on the sphere of radius 1.
  Vector3 onUnitSphere();

 private:
  float Signed();  // [-1, 1]
  State s_{};
};

// The engine-wide source the game's static calls use. Seeded from the clock at start-up; the
// application seeds it from --seed so that a run can be replayed.
class Random {
 public:
  static void InitState(int seed) { Shared().InitState(seed); }
  static int Range(int min, int maxExclusive) { return Shared().Range(min, maxExclusive); }
  static float Range(float min, float max) { return Shared().Range(min, max); }
  static float value() { return Shared().value(); }
  static Vector2 insideUnitCircle() { return Shared().insideUnitCircle(); }
  static Vector3 insideUnitSphere() { return Shared().insideUnitSphere(); }
  static Vector3 onUnitSphere() { return Shared().onUnitSphere(); }
  static RandomGenerator::State state() { return Shared().state(); }
  static bool SetState(const RandomGenerator::State& state) { return Shared().SetState(state); }

  static RandomGenerator& Shared();
};

}  // namespace engine
