#pragma once

// The tween library's entry points. Tweens run on the current world's TweenManager:
//
//   DOTween::To([&] { return alpha; }, [&](float a) { alpha = a; }, 0.0f, 0.3f).SetLink(*gameObject());
//   Sequence s = DOTween::Sequence();
//   s.Append(DOMove(transform(), target, 0.5f)).AppendInterval(0.2f).AppendCallback([] { ... });
//   co_await s.WaitForCompletion();
//
// Value tweens made with To write through the setter: give them SetLink (or SetTarget plus a
// Kill in OnDestroy) when the setter reaches into an object, so they die with it. Shortcuts on a
// Transform (TransformTweens.hpp) do this themselves.

#include <functional>
#include <type_traits>

#include "engine/core/Math.hpp"
#include "engine/tween/ShakePunch.hpp"
#include "engine/tween/TransformTweens.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/tween/TweenManager.hpp"

namespace engine {

struct DOTween {
  // The current world's manager.
  static TweenManager& Manager();

  // Tweens any value with + - * (float, int, Vector2/3/4, Color) from the getter's value at the
  // tween's start to `endValue`.
  template <class T>
  static Tween To(std::type_identity_t<std::function<T()>> getter, std::type_identity_t<std::function<void(T)>> setter,
                  T endValue, float duration) {
    return Manager().To<T>(std::move(getter), std::move(setter), endValue, duration);
  }

  // Shake and punch of any Vector2 or Vector3 property (anchored positions, offsets, ...).
  template <class V>
  static Tween Shake(std::type_identity_t<std::function<V()>> getter,
                     std::type_identity_t<std::function<void(V)>> setter, float duration, V strength, int vibrato = 10,
                     float randomness = 90, bool snapping = false, bool fadeOut = true,
                     ShakeRandomnessMode mode = ShakeRandomnessMode::Full);
  template <class V>
  static Tween Shake(std::type_identity_t<std::function<V()>> getter,
                     std::type_identity_t<std::function<void(V)>> setter, float duration, float strength = 1,
                     int vibrato = 10, float randomness = 90, bool snapping = false, bool fadeOut = true,
                     ShakeRandomnessMode mode = ShakeRandomnessMode::Full) {
    return Shake<V>(std::move(getter), std::move(setter), duration, V(strength), vibrato, randomness, snapping, fadeOut,
                    mode);
  }
  template <class V>
  static Tween Punch(std::type_identity_t<std::function<V()>> getter,
                     std::type_identity_t<std::function<void(V)>> setter, V punch, float duration, int vibrato = 10,
                     float elasticity = 1, bool snapping = false);

  static engine::Sequence Sequence();

  // Manager-wide control on the current world (see TweenManager).
  static int KillAll(bool complete = false);
  static int Kill(const void* target, bool complete = false);
  static int Complete(const void* target);
  static int Rewind(const void* target);
  static int Restart(const void* target);
  static int Pause(const void* target);
  static int Play(const void* target);
  static int PauseAll();
  static int PlayAll();
  static bool IsTweening(const void* target);
  static int TotalPlaying();
};

struct DOVirtual {
  // Calls onUpdate with a value going from `from` to `to`, every frame of the tween.
  static Tween Float(float from, float to, float duration, std::function<void(float)> onUpdate);
  // Calls `callback` after `delay` seconds (scaled time unless `unscaledTime`); Kill cancels it.
  static Tween DelayedCall(float delay, std::function<void()> callback, bool unscaledTime = false);
  static float EasedValue(float from, float to, float t, Ease ease);
};

}  // namespace engine
