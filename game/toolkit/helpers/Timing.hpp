#pragma once

#include <functional>
#include <map>
#include <utility>

#include "engine/core/Component.hpp"
#include "engine/core/Routine.hpp"
#include "game/toolkit/helpers/Helpers.hpp"
#include "game/toolkit/singletons/Singleton.hpp"

namespace game {

// Delayed callbacks on a component the caller names (they end with its object) or on a shared
// dispatcher, in scaled game time.
class Timing {
 public:
  using TimedWait = Brightforge::Helpers::Helpers::TimedWait;

  // The dispatcher is made on first use and survives scene loads.
  class DelayDispatcher : public Singleton<DelayDispatcher> {
   public:
    bool WantsUpdate() const override { return false; }
  };

  static const TimedWait& WaitForSecondsCached(float time);

  // Zero or less runs the action at once and starts nothing.
  static void Delay(engine::Behaviour* component, float seconds, std::function<void()> action);
  static void DelayFrames(engine::Behaviour* component, int frames, std::function<void()> action);
  // On the dispatcher: always one routine, so even zero seconds waits once.
  static void Delay(float seconds, std::function<void()> action);
  static void DelayFrames(int frames, std::function<void()> action);

  // The same with an argument captured at the call.
  template <class TArg>
  static void Delay(engine::Behaviour* component, float seconds, std::function<void(TArg)> action, TArg arg) {
    Delay(component, seconds, Bind(std::move(action), std::move(arg)));
  }
  template <class TArg>
  static void DelayFrames(engine::Behaviour* component, int frames, std::function<void(TArg)> action, TArg arg) {
    DelayFrames(component, frames, Bind(std::move(action), std::move(arg)));
  }
  template <class TArg>
  static void Delay(float seconds, std::function<void(TArg)> action, TArg arg) {
    Delay(seconds, Bind(std::move(action), std::move(arg)));
  }
  template <class TArg>
  static void DelayFrames(int frames, std::function<void(TArg)> action, TArg arg) {
    DelayFrames(frames, Bind(std::move(action), std::move(arg)));
  }

  // Unstarted routines, for a caller that runs them on a host of its own.
  static engine::Routine DelayRoutine(float delay, std::function<void()> action);
  static engine::Routine DelayFramesRoutine(int frames, std::function<void()> action);
  template <class TArg>
  static engine::Routine DelayRoutine(float delay, std::function<void(TArg)> action, TArg arg) {
    return DelayRoutine(delay, Bind(std::move(action), std::move(arg)));
  }
  template <class TArg>
  static engine::Routine DelayFramesRoutine(int frames, std::function<void(TArg)> action, TArg arg) {
    return DelayFramesRoutine(frames, Bind(std::move(action), std::move(arg)));
  }

 private:
  template <class TArg>
  static std::function<void()> Bind(std::function<void(TArg)> action, TArg arg) {
    if (!action) return nullptr;
    return [action = std::move(action), arg = std::move(arg)] { action(arg); };
  }
  static std::map<float, TimedWait>& waitCache();
};

}  // namespace game
