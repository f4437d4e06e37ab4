#pragma once

#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/Event.hpp"
#include "engine/platform/Random.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/tween/TweenCore.hpp"

namespace engine {

class World;

// The world's tweens: owns them and advances the running ones once per frame at
// FramePhase::Tweens, in scaled time unless a tween asks for real time. Obtain it with
// world.Service<TweenManager>(); the static helpers in DOTween.hpp act on World::Current().
//
// A tween whose target object (shortcut tweens) or linked object (SetLink) is destroyed is killed
// before it touches it again. When the world is torn down every tween is killed while the objects
// still exist, so awaiting coroutines resume then.
class TweenManager {
 public:
  explicit TweenManager(World& world);
  ~TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  World& world() const { return world_; }

  // Takes ownership of a new tween and starts it playing.
  TweenId Add(std::unique_ptr<detail::TweenCore> tween);
  template <class T>
  Tween To(std::type_identity_t<std::function<T()>> getter, std::type_identity_t<std::function<void(T)>> setter,
           T endValue, float duration) {
    auto t = std::make_unique<detail::ValueTween<T>>();
    t->getter = std::move(getter);
    t->setter = std::move(setter);
    t->endValue = endValue;
    t->duration = duration > 0 ? duration : 0;
    return Tween(Add(std::move(t)));
  }
  engine::Sequence NewSequence();

  // The frame step (the World calls it; tests and benchmarks may call it directly).
  void Step(float scaledDelta, float unscaledDelta);

  // Manager-wide control; each returns how many tweens it acted on. Targets are what SetTarget
  // was given (the Transform for the transform shortcuts). Only top-level tweens are matched:
  // tweens inside a sequence follow their sequence.
  int KillAll(bool complete = false);
  int Kill(const void* target, bool complete = false);
  int Complete(const void* target);
  int Rewind(const void* target);
  int Restart(const void* target);
  int Pause(const void* target);
  int Play(const void* target);
  int PauseAll();
  int PlayAll();
  bool IsTweening(const void* target) const;
  int TotalPlaying() const;
  int TotalActive() const;

  // Shakes draw from the manager's own generator (fixed seed unless set), so they replay exactly
  // and never shift the game's shared random sequence.
  void SetRandomSeed(int seed) { random_.InitState(seed); }
  RandomGenerator& random() { return random_; }

  // --- used by handles ---
  detail::TweenCore* Find(TweenId id) const;
  static TweenManager* FromSerial(std::uint32_t serial);
  void KillTween(detail::TweenCore& t, bool complete);
  void CompleteTween(detail::TweenCore& t);
  void RestartTween(detail::TweenCore& t, bool includeDelay);
  void RewindTween(detail::TweenCore& t);
  void GotoTween(detail::TweenCore& t, float time, bool andPlay);
  // A tween nested in a sequence leaves the top-level list.
  void MarkNested() { listDirty_ = true; }
  // Refuses control of a nested tween with a message that names the fix.
  bool RefuseNested(const detail::TweenCore& t, const char* what) const;

 private:
  struct Slot {
    std::unique_ptr<detail::TweenCore> tween;
    std::uint32_t generation = 1;
  };
  // Counts calls that may run game callbacks; freed tweens are only swept when it is back at 0.
  struct Busy {
    explicit Busy(TweenManager& m) : m_(m) { ++m_.busy_; }
    ~Busy() {
      if (--m_.busy_ == 0) m_.Sweep();
    }
    TweenManager& m_;
  };
  template <class Fn>
  int ForTargets(const void* target, Fn fn);
  void Sweep();

  World& world_;
  std::uint32_t serial_;
  std::vector<Slot> slots_;
  std::vector<std::uint32_t> freeSlots_;
  std::vector<detail::TweenCore*> active_;  // top-level tweens in creation order
  std::vector<std::uint32_t> dead_;         // killed, freed at the next sweep
  bool listDirty_ = false;
  int busy_ = 0;
  RandomGenerator random_{0x7e37};
  Subscription teardown_;
};

}  // namespace engine
