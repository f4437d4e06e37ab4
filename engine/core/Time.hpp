#pragma once

namespace engine {

struct TimeState {
  float deltaTime = 0;
  float unscaledDeltaTime = 0;
  double time = 0;          // scaled seconds since the world began
  double unscaledTime = 0;  // real seconds (the game never changes the scale, but waits say which)
  double realtimeSinceStartup = 0;
  long frameCount = 0;
};

// Read-only view of the current world's clock.
struct Time {
  static float deltaTime();
  static float unscaledDeltaTime();
  static float time();
  static double timeAsDouble();
  static float unscaledTime();
  static float realtimeSinceStartup();
  static long frameCount();
};

}  // namespace engine
