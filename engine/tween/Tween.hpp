#pragma once

// Handles to tweens. The TweenManager owns every tween; a handle is an id that finds it again.
// Every operation on a handle whose tween is gone (killed, completed with auto-kill, or its world
// ended) does nothing and answers false, zero or an empty handle.
//
// Settings chain and return the handle:
//   DOMove(transform, {0, 2, 0}, 0.5f).SetEase(Ease::OutBack).SetLoops(2, LoopType::Yoyo).OnComplete(fn);

#include <coroutine>
#include <cstdint>
#include <functional>

#include "engine/core/Routine.hpp"
#include "engine/tween/AnimationCurve.hpp"
#include "engine/tween/TweenCore.hpp"

namespace engine {

class GameObject;
class Sequence;

struct TweenId {
  std::uint32_t manager = 0;
  std::uint32_t index = 0;
  std::uint32_t generation = 0;
  bool operator==(const TweenId&) const = default;
};

// co_await tween.WaitForCompletion() resumes the awaiting coroutine when the tween completes or
// is killed (at once when it is already gone); the result is true when it completed. Resumption
// happens inside the frame's tween step, or inside the call that killed the tween. A coroutine
// destroyed while it waits leaves the tween's list on its own.
class TweenAwaiter {
 public:
  explicit TweenAwaiter(TweenId id) : id_(id) {}
  ~TweenAwaiter();
  // Movable before it is awaited (task types may wrap awaitables); a waiting one stays put.
  TweenAwaiter(TweenAwaiter&& o) noexcept : id_(o.id_), completed_(o.completed_) {}
  TweenAwaiter(const TweenAwaiter&) = delete;
  TweenAwaiter& operator=(const TweenAwaiter&) = delete;

  bool await_ready();
  bool await_suspend(std::coroutine_handle<> handle);
  bool await_resume() const noexcept { return completed_; }

 private:
  friend class detail::TweenCore;
  friend class TweenManager;
  TweenId id_;
  detail::TweenCore* core_ = nullptr;  // set while registered
  std::coroutine_handle<> handle_;
  bool completed_ = false;
};

// What both handle kinds can do.
class TweenHandleBase {
 public:
  TweenHandleBase() = default;
  explicit TweenHandleBase(TweenId id) : id_(id) {}

  TweenId Id() const { return id_; }
  // The live tween, or null.
  detail::TweenCore* Core() const;

  bool IsActive() const { return Core() != nullptr; }
  bool IsPlaying() const;
  bool IsComplete() const;
  // Seconds played, delay excluded; with loops counts every loop so far.
  float Elapsed(bool includeLoops = true) const;
  // Length of one loop, or of every loop (infinity for endless loops).
  float Duration(bool includeLoops = true) const;
  int CompletedLoops() const;
  int Loops() const;

  // Kills the tween; with `complete` it first jumps to its end and calls OnComplete.
  void Kill(bool complete = false) const;
  void Complete() const;
  void Restart(bool includeDelay = true) const;
  // Back to the start values, paused.
  void Rewind() const;
  void TogglePause() const;
  // Jumps to a time (delay excluded) and plays on or stays paused.
  void Goto(float time, bool andPlay = false) const;

  TweenAwaiter WaitForCompletion() const { return TweenAwaiter(id_); }
  TweenAwaiter AwaitCompletion() const { return TweenAwaiter(id_); }

  explicit operator bool() const { return IsActive(); }
  bool operator==(const TweenHandleBase& o) const { return id_ == o.id_; }

 protected:
  void DoPause() const;
  void DoPlay() const;
  TweenId id_;
};

template <class Self>
class TweenSettings : public TweenHandleBase {
 public:
  using TweenHandleBase::TweenHandleBase;

  Self SetEase(Ease e, float overshootOrAmplitude = kDefaultOvershoot, float period = 0) const {
    if (auto* c = Core()) c->ease = {e, overshootOrAmplitude, period, {}};
    return self();
  }
  Self SetEase(std::function<float(float)> curve) const {
    if (auto* c = Core()) c->ease.custom = std::move(curve);
    return self();
  }
  // The curve maps progress 0..1 to eased progress.
  Self SetEase(const AnimationCurve& curve) const {
    return SetEase(std::function<float(float)>([curve](float t) { return curve.Evaluate(t); }));
  }
  // count -1 loops forever.
  Self SetLoops(int count, LoopType type = LoopType::Restart) const {
    if (auto* c = Core()) {
      c->loops = count < 0 ? -1 : (count == 0 ? 1 : count);
      c->loopType = type;
    }
    return self();
  }
  Self SetDelay(float seconds) const {
    if (auto* c = Core()) c->delay = seconds > 0 ? seconds : 0;
    return self();
  }
  // true: real (unscaled) time instead of scaled game time.
  Self SetUpdate(bool unscaledTime) const {
    if (auto* c = Core()) c->unscaled = unscaledTime;
    return self();
  }
  // The end value is an offset from the start value.
  Self SetRelative(bool isRelative = true) const {
    if (auto* c = Core())
      if (!c->started) c->relative = isRelative;
    return self();
  }
  // What DOTween::Kill(target) and friends match.
  Self SetTarget(const void* target) const {
    if (auto* c = Core()) c->target = target;
    return self();
  }
  // The tween is killed (without completing) once the object is destroyed.
  Self SetLink(Object& object) const {
    if (auto* c = Core()) {
      c->link = Ref<Object>(&object);
      c->hasLink = true;
    }
    return self();
  }
  Self SetLink(Object* object) const {
    if (object) return SetLink(*object);
    return self();
  }
  // false keeps the tween after it completes (it can then be restarted or rewound).
  Self SetAutoKill(bool autoKill = true) const {
    if (auto* c = Core()) c->autoKill = autoKill;
    return self();
  }
  Self OnStart(std::function<void()> fn) const {
    if (auto* c = Core()) c->onStart = std::move(fn);
    return self();
  }
  Self OnUpdate(std::function<void()> fn) const {
    if (auto* c = Core()) c->onUpdate = std::move(fn);
    return self();
  }
  Self OnStepComplete(std::function<void()> fn) const {
    if (auto* c = Core()) c->onStepComplete = std::move(fn);
    return self();
  }
  Self OnComplete(std::function<void()> fn) const {
    if (auto* c = Core()) c->onComplete = std::move(fn);
    return self();
  }
  Self OnKill(std::function<void()> fn) const {
    if (auto* c = Core()) c->onKill = std::move(fn);
    return self();
  }
  Self Pause() const {
    DoPause();
    return self();
  }
  Self Play() const {
    DoPlay();
    return self();
  }

 private:
  Self self() const { return Self(id_); }
};

class Tween : public TweenSettings<Tween> {
 public:
  using TweenSettings::TweenSettings;

  // The given value becomes the start: the target jumps there now and tweens to where it was.
  Tween From(bool isRelative = false) const;
};

class Sequence : public TweenSettings<Sequence> {
 public:
  using TweenSettings::TweenSettings;

  // Sequences are built in the frame they are made, from tweens that have not started; a tween's
  // duration, loops and delay are read when it is added, and its sequence controls it from then on.
  //
  // Adds a tween after everything so far (its delay is kept as a gap).
  Sequence Append(const Tween& tween) const;
  Sequence Append(const Sequence& sequence) const;
  // Adds a tween starting with the last appended one.
  Sequence Join(const Tween& tween) const;
  Sequence Join(const Sequence& sequence) const;
  // Adds a tween at a time from the sequence's start.
  Sequence Insert(float atTime, const Tween& tween) const;
  Sequence Insert(float atTime, const Sequence& sequence) const;
  Sequence AppendInterval(float seconds) const;
  // Moves everything later by `seconds`.
  Sequence PrependInterval(float seconds) const;
  Sequence AppendCallback(std::function<void()> callback) const;
  Sequence PrependCallback(std::function<void()> callback) const;
  Sequence InsertCallback(float atTime, std::function<void()> callback) const;

  operator Tween() const { return Tween(id_); }

 private:
  Sequence Add(TweenId child, int mode, float atTime) const;
};

// For frame-loop routines: co_await WaitForCompletionRoutine(tween) ends when the tween has
// completed or is gone.
detail::RoutineAwait WaitForCompletionRoutine(const TweenHandleBase& tween);
detail::RoutineAwait WaitForKillRoutine(const TweenHandleBase& tween);

}  // namespace engine
