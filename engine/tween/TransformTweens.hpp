#pragma once

// Tweens of a Transform. Each runs on the manager of the transform's world, has the transform as
// its target (DOKill(transform), DOTween::Kill(&transform)) and dies, untouched, with the
// transform's object. Moves and rotations without "Local" act in world space; punches and shakes
// act on the local values.

#include "engine/core/Math.hpp"
#include "engine/tween/LoopType.hpp"
#include "engine/tween/ShakePunch.hpp"
#include "engine/tween/Tween.hpp"

namespace engine {

class Transform;

Tween DOMove(Transform& t, const Vector3& endValue, float duration, bool snapping = false);
Tween DOMoveX(Transform& t, float endValue, float duration, bool snapping = false);
Tween DOMoveY(Transform& t, float endValue, float duration, bool snapping = false);
Tween DOMoveZ(Transform& t, float endValue, float duration, bool snapping = false);
Tween DOLocalMove(Transform& t, const Vector3& endValue, float duration, bool snapping = false);
Tween DOLocalMoveX(Transform& t, float endValue, float duration, bool snapping = false);
Tween DOLocalMoveY(Transform& t, float endValue, float duration, bool snapping = false);
Tween DOLocalMoveZ(Transform& t, float endValue, float duration, bool snapping = false);

Tween DOScale(Transform& t, const Vector3& endValue, float duration);
Tween DOScale(Transform& t, float endValue, float duration);
Tween DOScaleX(Transform& t, float endValue, float duration);
Tween DOScaleY(Transform& t, float endValue, float duration);
Tween DOScaleZ(Transform& t, float endValue, float duration);

// Euler angles in degrees; Fast turns each axis the short way (350 to 10 goes +20).
Tween DORotate(Transform& t, const Vector3& endValue, float duration, RotateMode mode = RotateMode::Fast);
Tween DOLocalRotate(Transform& t, const Vector3& endValue, float duration, RotateMode mode = RotateMode::Fast);
Tween DORotateQuaternion(Transform& t, const Quaternion& endValue, float duration);
Tween DOLocalRotateQuaternion(Transform& t, const Quaternion& endValue, float duration);

// Moves to `endValue` in `numJumps` hops of height `jumpPower` above the straight line.
Tween DOJump(Transform& t, const Vector3& endValue, float jumpPower, int numJumps, float duration,
             bool snapping = false);
Tween DOLocalJump(Transform& t, const Vector3& endValue, float jumpPower, int numJumps, float duration,
                  bool snapping = false);

Tween DOPunchPosition(Transform& t, const Vector3& punch, float duration, int vibrato = 10, float elasticity = 1,
                      bool snapping = false);
Tween DOPunchScale(Transform& t, const Vector3& punch, float duration, int vibrato = 10, float elasticity = 1);
// `punch` in Euler degrees.
Tween DOPunchRotation(Transform& t, const Vector3& punch, float duration, int vibrato = 10, float elasticity = 1);

Tween DOShakePosition(Transform& t, float duration, const Vector3& strength, int vibrato = 10, float randomness = 90,
                      bool snapping = false, bool fadeOut = true, ShakeRandomnessMode mode = ShakeRandomnessMode::Full);
Tween DOShakePosition(Transform& t, float duration, float strength = 1, int vibrato = 10, float randomness = 90,
                      bool snapping = false, bool fadeOut = true, ShakeRandomnessMode mode = ShakeRandomnessMode::Full);
Tween DOShakeScale(Transform& t, float duration, const Vector3& strength, int vibrato = 10, float randomness = 90,
                   bool fadeOut = true, ShakeRandomnessMode mode = ShakeRandomnessMode::Full);
Tween DOShakeScale(Transform& t, float duration, float strength = 1, int vibrato = 10, float randomness = 90,
                   bool fadeOut = true, ShakeRandomnessMode mode = ShakeRandomnessMode::Full);
// `strength` in Euler degrees.
Tween DOShakeRotation(Transform& t, float duration, const Vector3& strength, int vibrato = 10, float randomness = 90,
                      bool fadeOut = true, ShakeRandomnessMode mode = ShakeRandomnessMode::Full);
Tween DOShakeRotation(Transform& t, float duration, float strength = 90, int vibrato = 10, float randomness = 90,
                      bool fadeOut = true, ShakeRandomnessMode mode = ShakeRandomnessMode::Full);

// Control of every tween that has the transform as its target; each returns how many it acted on.
int DOKill(Transform& t, bool complete = false);
int DOComplete(Transform& t);
int DORewind(Transform& t);
int DORestart(Transform& t);
int DOPause(Transform& t);
int DOPlay(Transform& t);

}  // namespace engine
