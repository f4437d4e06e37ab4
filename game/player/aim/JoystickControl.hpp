#pragma once

#include <optional>
#include <vector>

#include "engine/core/Event.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "engine/ui/Joystick.hpp"
#include "game/toolkit/singletons/Singleton.hpp"
#include "game/toolkit/types/Timer.hpp"

namespace game {

// Turns the object it sits on (the gunner) towards the on-screen stick while the pointer is held.
// Each touch starts slow and ramps to the base speed; the farther the stick points from where the
// gunner faces, the faster it turns, within a narrow band.
class JoystickControl : public Singleton<JoystickControl> {
 public:
  static constexpr int FLOATING = 1;
  static constexpr int DYNAMIC = 2;

  explicit JoystickControl(std::vector<engine::Ref<engine::Joystick>> available = {});

  float slowDuration = 1;
  float lerpDurationToNormalSpeed = 1;  // kept in step with the debug option; the turning ignores it
  float speedRotationSlow = 500;        // degrees per second at touch-down, before the angle factor
  float speedRotationBase = 700;        // at the end of the ramp
  float minSpeedMultiplier = 0;         // at minAngle and below
  float maxSpeedMultiplier = 1;         // at maxAngle and above
  float minAngle = 5;
  float maxAngle = 90;
  std::vector<engine::Ref<engine::Joystick>> joysticks;
  engine::Ref<engine::Joystick> joystick;
  engine::Vector3 lastDirection{0, 0, 1};
  std::optional<Brightforge::Timer> startTouchTimer;
  int joystickID = DYNAMIC;
  float speedRotation = 0;
  bool firstTouch = false;

  int JoystickID() const { return joystickID; }
  void SetJoystickID(int id);
  float DeadZone() const;
  void SetDeadZone(float value);
  // The dynamic stick's; 0 while the floating one is in use.
  float MoveThreshold() const;
  void SetMoveThreshold(float value);
  float HandleRange() const;
  void SetHandleRange(float value);
  engine::Vector3 BackgroundSize() const;
  void SetBackgroundSize(const engine::Vector3& scale);
  engine::Vector3 HandleSize() const;
  void SetHandleSize(const engine::Vector3& scale);
  float LerpSpeedSlow() const { return speedRotationSlow; }
  void SetLerpSpeedSlow(float value) { speedRotationSlow = value; }
  float LerpSpeedBase() const { return speedRotationBase; }
  void SetLerpSpeedBase(float value) { speedRotationBase = value; }
  float LerpDurationToNormalSpeed() const { return lerpDurationToNormalSpeed; }
  void SetLerpDurationToNormalSpeed(float value) { lerpDurationToNormalSpeed = value; }
  float SlowDuration() const { return slowDuration; }
  void SetSlowDuration(float value);

  // Hides every stick, then shows the first one of the kind for the id (1 floating, 2 dynamic,
  // any other floating).
  void SetJoystick(int id);
  // Shows or hides the stick's images; the touch area on the stick's own object stays.
  void EnableJoystick(bool enable);
  void StartTimer();
  void SetTimeBase();
  void SetTimeSlow() { speedRotation = speedRotationSlow; }

  // Maps value from a..b onto c..d; with clamp the result stays between c and d.
  static float Remap(float value, float a, float b, float c, float d, bool clamp);
  // At most maxDegrees from `from` towards `to`, reaching it exactly when closer.
  static engine::Quaternion RotateTowards(const engine::Quaternion& from, const engine::Quaternion& to,
                                          float maxDegrees);

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;

  // The stick leaves the screen when the run ends (won, or the gunner down) and comes back with a
  // revive, so nothing is drawn over the run's end.
  void HideStick();
  void ShowStick();

 private:
  void Turn(float deltaTime);
  void ApplyDebugTuning();

  engine::Subscription runEnded_, playerDied_, revived_;
};

}  // namespace game
