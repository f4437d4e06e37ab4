#pragma once

#include <functional>

#include "engine/async/Cancellation.hpp"
#include "engine/async/Task.hpp"

namespace game {

// Delays that stop while the run is paused: they wait in 100 ms steps of scaled time that count
// only while the paused flag is clear, and share one cancellation source.
class AsyncManager {
 public:
  static constexpr int kStepMilliseconds = 100;

  // Written by the run's pause setter on every change; kept across scenes.
  static bool IsPaused() { return paused(); }
  static void SetIsPaused(bool value) { paused() = value; }

  // Runs the task with the shared token; a cancellation ends it quietly with one log line, any
  // other failure fails the returned task.
  static engine::Task<void> RunWithPause(std::function<engine::Task<void>(engine::CancellationToken)> taskToRun);
  // Completes after that many milliseconds of unpaused game time, a whole number of steps.
  static engine::Task<void> DelayWithPause(int milliseconds);

  // A new shared source; and cancelling it. Nothing in the game calls them.
  static void SetUp();
  static void TearDown();

 private:
  static bool& paused();
  static engine::CancellationTokenSource& EnsureSource();
};

// Runs an action, then waits one 100 ms step (not pause-aware).
struct AsyncHelpers {
  static engine::Task<void> AwaitAction(std::function<void()> action);
};

}  // namespace game

namespace Brightforge::EventBus {

struct TaskHelper {
  // An already completed task.
  static engine::Task<void> CompletedValueTask() { return engine::CompletedTask(); }
};

}  // namespace Brightforge::EventBus
