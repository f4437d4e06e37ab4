#pragma once

#include <vector>

#include "engine/core/Math.hpp"
#include "engine/render/Gradient.hpp"

namespace engine {

enum class MinMaxMode { Constant = 0, TwoConstants = 1 };

// A number that is either fixed or drawn between two bounds per particle.
struct MinMaxCurve {
  MinMaxMode mode = MinMaxMode::Constant;
  float constant = 0;
  float constantMin = 0;
  float constantMax = 0;

  MinMaxCurve(float value = 0) : constant(value), constantMin(value), constantMax(value) {}  // NOLINT: implicit
  MinMaxCurve(float lo, float hi) : mode(MinMaxMode::TwoConstants), constant(hi), constantMin(lo), constantMax(hi) {}

  float Evaluate(float random01) const {
    return mode == MinMaxMode::Constant ? constant : constantMin + (constantMax - constantMin) * random01;
  }
};

enum class GradientMode { Color = 0, TwoColors = 1, Gradient = 2 };

// A colour that is fixed, random between two colours (per particle), or read from a gradient.
struct MinMaxGradient {
  GradientMode mode = GradientMode::Color;
  Color color = Color::White();
  Color colorMin = Color::White();
  Color colorMax = Color::White();
  engine::Gradient gradient;

  MinMaxGradient(const Color& c = Color::White()) : color(c), colorMin(c), colorMax(c) {}  // NOLINT: implicit
  MinMaxGradient(const Color& a, const Color& b) : mode(GradientMode::TwoColors), color(b), colorMin(a), colorMax(b) {}
  explicit MinMaxGradient(engine::Gradient g) : mode(GradientMode::Gradient), gradient(std::move(g)) {}

  // random01 picks between the two colours; time01 reads the gradient.
  Color Evaluate(float random01, float time01 = 0) const {
    switch (mode) {
      case GradientMode::TwoColors:
        return Color::Lerp(colorMin, colorMax, random01);
      case GradientMode::Gradient:
        return gradient.Evaluate(time01);
      case GradientMode::Color:
        break;
    }
    return color;
  }
};

enum class SimulationSpace { Local = 0, World = 1 };
// What happens once a system has stopped and its last particle is gone.
enum class StopAction { None = 0, Disable = 1, Destroy = 2, Callback = 3 };
enum class StopBehavior { StopEmittingAndClear = 0, StopEmitting = 1 };

struct MainModule {
  float duration = 5;  // seconds of one cycle (at least 0.05)
  bool loop = true;
  MinMaxCurve startDelay = 0;
  MinMaxCurve startLifetime = 5;
  MinMaxCurve startSpeed = 5;
  MinMaxCurve startSize = 1;
  MinMaxCurve startRotation = 0;  // degrees
  MinMaxGradient startColor;      // a gradient is read at the cycle's playback fraction
  float gravityModifier = 0;
  SimulationSpace simulationSpace = SimulationSpace::Local;
  float simulationSpeed = 1;
  bool useUnscaledTime = false;
  bool playOnAwake = true;  // plays each time the object becomes active
  int maxParticles = 1000;
  StopAction stopAction = StopAction::None;
};

struct Burst {
  float time = 0;
  int count = 30;
  int cycleCount = 1;  // 0 repeats for the whole cycle
  float repeatInterval = 0.01f;
  float probability = 1;
};

struct EmissionModule {
  bool enabled = true;
  MinMaxCurve rateOverTime = 10;  // particles per second (the upper bound when random)
  std::vector<Burst> bursts;

  int burstCount() const { return static_cast<int>(bursts.size()); }
  void SetBursts(std::vector<Burst> b) { bursts = std::move(b); }
};

enum class ShapeType { Sphere = 0, Hemisphere = 1, Cone = 2, Box = 3, Circle = 4, Point = 5 };

// Where particles start and which way they fly, in the system's local space. Cone, box, circle
// and point emit along +Z (the cone spread by `angle`); sphere and hemisphere outwards.
struct ShapeModule {
  bool enabled = true;
  ShapeType shapeType = ShapeType::Cone;
  float radius = 1;
  float angle = 25;  // degrees
  Vector3 scale{1, 1, 1};
  Vector3 position{0, 0, 0};
};

// Multiplies each particle's start colour over its life (time 0 at birth, 1 at death).
struct ColorOverLifetimeModule {
  bool enabled = false;
  MinMaxGradient color;
};

// Multiplies the start size, linearly from `from` at birth to `to` at death.
struct SizeOverLifetimeModule {
  bool enabled = false;
  float from = 1;
  float to = 1;
};

struct Particle {
  Vector3 position{0, 0, 0};  // in the system's simulation space
  Vector3 velocity{0, 0, 0};
  float startLifetime = 1;
  float age = 0;
  float startSize = 1;
  float size = 1;
  float rotation = 0;  // degrees
  Color startColor;
  Color color;
  float random = 0;  // per-particle draw, for colour modules

  float remainingLifetime() const { return startLifetime - age; }
};

}  // namespace engine
