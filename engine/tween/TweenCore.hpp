#pragma once

// The tween objects the manager owns. Game code holds Tween / Sequence handles (Tween.hpp) and
// never these.

#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "engine/tween/Ease.hpp"
#include "engine/tween/LoopType.hpp"

namespace engine {

class TweenManager;
class TweenAwaiter;

namespace detail {

struct EaseSetting {
  Ease ease = kDefaultEase;
  float overshoot = kDefaultOvershoot;
  float period = 0;
  std::function<float(float)> custom;
  float Evaluate(float t) const { return custom ? custom(t) : EaseValue(ease, t, overshoot, period); }
};

class TweenCore {
 public:
  TweenCore() = default;
  virtual ~TweenCore();
  TweenCore(const TweenCore&) = delete;
  TweenCore& operator=(const TweenCore&) = delete;

  // --- identity (set by the manager) ---
  TweenManager* manager = nullptr;
  std::uint32_t index = 0;
  std::uint32_t generation = 0;
  bool isSequence = false;

  // --- settings ---
  float duration = 0;
  float delay = 0;
  int loops = 1;  // -1: forever
  LoopType loopType = LoopType::Restart;
  EaseSetting ease;
  bool unscaled = false;
  bool relative = false;
  bool isFrom = false;
  bool autoKill = true;
  const void* target = nullptr;
  Ref<Object> guard;  // the object a shortcut tween writes to
  Ref<Object> link;   // SetLink: the tween dies with it
  bool hasGuard = false;
  bool hasLink = false;
  std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;

  // --- state ---
  bool playing = true;
  bool started = false;     // start values captured
  bool startFired = false;  // OnStart called
  bool complete = false;
  bool killed = false;
  TweenCore* parent = nullptr;  // the sequence this tween is nested in
  float delayElapsed = 0;
  double position = 0;  // elapsed time including loops, delay excluded
  std::vector<TweenAwaiter*> waiters;
  bool rendered = false;  // shown at least once
  // Counts moves, so that a move can tell when a callback moved the tween elsewhere meanwhile.
  std::uint64_t moveSerial = 0;

  double TotalDuration() const;
  int CompletedLoops() const;
  bool TargetsAlive() const { return (!hasGuard || guard.Get() != nullptr) && (!hasLink || link.Get() != nullptr); }
  // Captures the start values once (false when the target is gone).
  bool EnsureStarted();
  // Moves to an elapsed time (clamped to the tween's length), calling OnUpdate and OnStepComplete
  // when `callbacks`; on reaching the end marks it complete, calls OnComplete when `fireComplete`
  // and resumes awaiters. Returns true when this move completed the tween.
  bool Goto(double to, bool callbacks, bool fireComplete);
  // Resumes every awaiting coroutine (completed: the tween ended rather than died).
  void ResumeWaiters(bool completed);
  // Drops the awaiters without resuming them (the world is gone).
  void DetachWaiters();

  void Invoke(const std::function<void()>& fn, const char* what);
  // Progress 0..1 inside a loop, mirrored on the way back of a yoyo.
  float LoopProgress(int loop, float pos) const {
    float t = duration > 0 ? pos / duration : 1.0f;
    if (loopType == LoopType::Yoyo && (loop & 1)) t = 1 - t;
    return t;
  }
  int IncrementalLoops(int loop) const { return loopType == LoopType::Incremental ? loop : 0; }

 protected:
  virtual void Startup() {}
  // Shows the tween at `pos` seconds into loop `loop`.
  virtual void Render(int loop, float pos, bool callbacks) = 0;
};

// Arithmetic of tweenable values.
template <class T>
struct TweenValue {
  static T Add(const T& a, const T& b) { return a + b; }
  static T Sub(const T& a, const T& b) { return a - b; }
  static T Scale(const T& a, float k) { return a * k; }
  static T Snap(const T& a) { return glm::round(a); }
};
template <>
struct TweenValue<float> {
  static float Add(float a, float b) { return a + b; }
  static float Sub(float a, float b) { return a - b; }
  static float Scale(float a, float k) { return a * k; }
  static float Snap(float a) { return std::round(a); }
};
template <>
struct TweenValue<Color> {
  static Color Add(const Color& a, const Color& b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
  static Color Sub(const Color& a, const Color& b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }
  static Color Scale(const Color& a, float k) { return {a.r * k, a.g * k, a.b * k, a.a * k}; }
  static Color Snap(const Color& a) { return a; }
};
// Integers tween through floats and round to the nearest value.
template <>
struct TweenValue<int> {
  static int Add(int a, int b) { return a + b; }
  static int Sub(int a, int b) { return a - b; }
  static int Scale(int a, float k) { return static_cast<int>(std::lround(static_cast<float>(a) * k)); }
  static int Snap(int a) { return a; }
};

// A tween of a value read and written through a getter and a setter.
template <class T>
class ValueTween final : public TweenCore {
 public:
  std::function<T()> getter;
  std::function<void(T)> setter;
  T endValue{};  // as given (the start value for a From tween)
  T startValue{};
  T change{};
  bool snapping = false;

 protected:
  void Startup() override {
    using V = TweenValue<T>;
    const T current = getter();
    if (isFrom) {
      startValue = relative ? V::Add(current, endValue) : endValue;
      change = V::Sub(current, startValue);
    } else {
      startValue = current;
      change = relative ? endValue : V::Sub(endValue, current);
    }
  }
  void Render(int loop, float pos, bool) override {
    if (!TargetsAlive()) return;
    using V = TweenValue<T>;
    const float e = ease.Evaluate(LoopProgress(loop, pos));
    T v;
    if constexpr (std::is_same_v<T, int>) {
      v = startValue + static_cast<int>(std::lround(static_cast<float>(change) * e)) + change * IncrementalLoops(loop);
    } else {
      v = V::Add(startValue, V::Scale(change, e + static_cast<float>(IncrementalLoops(loop))));
    }
    if (snapping) v = V::Snap(v);
    setter(v);
  }
};

}  // namespace detail
}  // namespace engine
