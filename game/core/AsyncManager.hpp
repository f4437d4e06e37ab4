#pragma once

#include <functional>

#include "engine/async/Cancellation.hpp"
#include "engine/async/Task.hpp"

namespace game {

// Delays that stop while the run is paused: they wait in 100 ms steps of scaled time that count
// only while the run's paused flag is clear, and share one cancellation source.
class AsyncManager {
 public:
  static constexpr int kStepMilliseconds = 100;

  // The current run's flag (GameManager.isPaused writes it); never paused without a world.
  static bool IsPaused();

  // Runs the task with the shared token; a cancellation ends it quietly with one log line, any
  // other failure fails the returned task.
  static engine::Task<void> RunWithPause(std::function<engine::Task<void>(engine::CancellationToken)> taskToRun);
  // Completes after that many milliseconds of unpaused game time, a whole number of steps.
  static engine::Task<void> DelayWithPause(int milliseconds);

  // A new shared source; and cancelling it. Nothing in the game calls them.
  static void SetUp();
  static void TearDown();

 private:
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
