#pragma once

#include <string>

namespace game {

// The debug options panel. These static defaults seed the remote values when they are first used.
class DebugOptions {
 public:
  static inline std::string difficulty = "standard";
  static inline bool interstitialEnabled = false;
  static inline bool interstitialLevelupTrigger = true;
  static inline bool rvCooldownReset = true;

  // Aiming: the joystick copies these each time it is enabled.
  static inline bool joystick = true;  // joystick images shown
  static inline float deadzone = 0.02f;
  static inline float moveThreshold = 0.6f;
  static inline float backgroundSize = 0.6f;
  static inline float handleRange = 1.75f;
  static inline float handleSize = 0.9f;
  static inline float lerpSpeedSlow = 400;
  static inline float lerpSpeed = 700;
  static inline float lerpDurationToNormalSpeed = 1;
  static inline float slowDuration = 1;
  static inline float minSpeedMultiplier = 2;
  static inline float maxSpeedMultiplier = 2.2f;
  static inline float minAngle = 4;
  static inline float maxAngle = 150;
  static inline bool AimJoystickEnable = true;  // else the finger aim turns the gunner
};

}  // namespace game
