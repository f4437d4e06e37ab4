/*
 * Forwards the static tween calls to the TweenManager of the current world and builds the shake,
 * punch and timer tweens itself. Each builder fills in a tween object, moves it into the manager
 * and returns a Tween handle made from what Add gives back. No state is kept here, so which tweens
 * a call reaches depends on the world that is current at that moment.
 */
#include "engine/tween/DOTween.hpp"

#include <memory>

#include "engine/core/World.hpp"

namespace engine {
namespace {

// A tween that only keeps time: its callback runs at the end of each loop, also when it is
// completed early.
class TimerTween final : public detail::TweenCore {
 public:
  std::function<void()> callback;

 protected:
  void Render(int, float pos, bool) override {
    // Renders before the end do nothing. With a duration of 0 the test already passes at position
    // 0.
    if (pos >= duration) Invoke(callback, "DelayedCall");
  }
};

}  // namespace

TweenManager& DOTween::Manager() { return World::Current().Service<TweenManager>(); }

// The tween starts from whatever the getter reports, and its results go out through the setter.
// The manager is fetched once because it supplies both the random source and the owner of the
// tween.
template <class V>
Tween DOTween::Shake(std::type_identity_t<std::function<V()>> getter,
                     std::type_identity_t<std::function<void(V)>> setter, float duration, V strength, int vibrato,
                     float randomness, bool snapping, bool fadeOut, ShakeRandomnessMode mode) {
  TweenManager& m = Manager();
  auto t = std::make_unique<detail::ShakeTween<V>>();
  t->getter = std::move(getter);
  t->setter = std::move(setter);
  // A negative or NaN duration becomes 0.
  t->duration = duration > 0 ? duration : 0;
  t->strength = strength;
  t->vibrato = vibrato;
  t->randomness = randomness;
  t->snapping = snapping;
  t->fadeOut = fadeOut;
  t->mode = mode;
  // A plain pointer into the manager, so the tween must not outlive it.
  t->random = &m.random();
  // EaseValue returns t unchanged for Linear, so progress follows time evenly.
  t->ease.ease = Ease::Linear;
  return Tween(m.Add(std::move(t)));
}

template <class V>
Tween DOTween::Punch(std::type_identity_t<std::function<V()>> getter,
                     std::type_identity_t<std::function<void(V)>> setter, V punch, float duration, int vibrato,
                     float elasticity, bool snapping) {
  auto t = std::make_unique<detail::PunchTween<V>>();
  t->getter = std::move(getter);
  t->setter = std::move(setter);
  t->punch = punch;
  t->duration = duration > 0 ? duration : 0;
  t->vibrato = vibrato;
  t->elasticity = elasticity;
  t->snapping = snapping;
  t->ease.ease = Ease::Linear;
  return Tween(Manager().Add(std::move(t)));
}

// The template bodies live in this .cpp, so other files can link only to the types instantiated
// here. Another vector type needs its own line for both Shake and Punch.
template Tween DOTween::Shake<Vector2>(std::function<Vector2()>, std::function<void(Vector2)>, float, Vector2, int,
                                       float, bool, bool, ShakeRandomnessMode);
template Tween DOTween::Shake<Vector3>(std::function<Vector3()>, std::function<void(Vector3)>, float, Vector3, int,
                                       float, bool, bool, ShakeRandomnessMode);
template Tween DOTween::Punch<Vector2>(std::function<Vector2()>, std::function<void(Vector2)>, Vector2, float, int,
                                       float, bool);
template Tween DOTween::Punch<Vector3>(std::function<Vector3()>, std::function<void(Vector3)>, Vector3, float, int,
                                       float, bool);

// The return type is looked up in the namespace, before DOTween's scope is entered, so it means
// the class and not this function.
Sequence DOTween::Sequence() { return Manager().NewSequence(); }

int DOTween::KillAll(bool complete) { return Manager().KillAll(complete); }
int DOTween::Kill(const void* target, bool complete) { return Manager().Kill(target, complete); }
int DOTween::Complete(const void* target) { return Manager().Complete(target); }
int DOTween::Rewind(const void* target) { return Manager().Rewind(target); }
int DOTween::Restart(const void* target) { return Manager().Restart(target); }
int DOTween::Pause(const void* target) { return Manager().Pause(target); }
int DOTween::Play(const void* target) { return Manager().Play(target); }
int DOTween::PauseAll() { return Manager().PauseAll(); }
int DOTween::PlayAll() { return Manager().PlayAll(); }
bool DOTween::IsTweening(const void* target) { return Manager().IsTweening(target); }
int DOTween::TotalPlaying() { return Manager().TotalPlaying(); }

Tween DOVirtual::Float(float from, float to, float duration, std::function<void(float)> onUpdate) {
  // The getter returns the captured start, so the tween begins at from whenever it starts. An
  // empty onUpdate is skipped, since calling an empty std::function throws.
  return DOTween::To<float>([from] { return from; },
                            [fn = std::move(onUpdate)](float v) {
                              if (fn) fn(v);
                            },
                            to, duration);
}

// The wait is the tween's duration, not a delay in front of it, so TimerTween fires on reaching
// its end.
Tween DOVirtual::DelayedCall(float delay, std::function<void()> callback, bool unscaledTime) {
  auto t = std::make_unique<TimerTween>();
  t->duration = delay > 0 ? delay : 0;
  t->unscaled = unscaledTime;
  t->ease.ease = Ease::Linear;
  t->callback = std::move(callback);
  return Tween(DOTween::Manager().Add(std::move(t)));
}

float DOVirtual::EasedValue(float from, float to, float t, Ease ease) {
  // From 10 to 20 at t = 0.5 with InQuad gives 10 + 10 * 0.25 = 12.5. A t outside 0 to 1 stops at
  // the nearer end.
  return from + (to - from) * EaseValue(ease, t);
}

}  // namespace engine
