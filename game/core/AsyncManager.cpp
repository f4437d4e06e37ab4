/*
 * Runs tasks and pause-aware delays against one cancellation source, created when first needed.
 * RunWithPause only passes the token on; the pausing comes from the task awaiting DelayWithPause.
 */
#include "game/core/AsyncManager.hpp"

#include <memory>

#include "engine/async/TaskScheduler.hpp"
#include "engine/core/Log.hpp"
#include "game/core/RunState.hpp"

namespace game {
namespace {
std::unique_ptr<engine::CancellationTokenSource>& Shared() {
  static std::unique_ptr<engine::CancellationTokenSource> source;
  return source;
}

constexpr double kStepSeconds = AsyncManager::kStepMilliseconds / 1000.0;
}  // namespace

bool AsyncManager::IsPaused() {
  const RunState* run = RunState::Find();
  return run && run->isPaused();
}

engine::CancellationTokenSource& AsyncManager::EnsureSource() {
  auto& source = Shared();
  if (!source) source = std::make_unique<engine::CancellationTokenSource>();
  return *source;
}

// Replaces the source, so a later TearDown no longer cancels tokens taken from the earlier one.
void AsyncManager::SetUp() { Shared() = std::make_unique<engine::CancellationTokenSource>(); }

// The cancelled source stays in place, so positive delays keep throwing until SetUp makes another.
void AsyncManager::TearDown() { EnsureSource().Cancel(); }

// Rounds up to whole steps: 250 counts 100, 200, 300 and ends after three. Zero or less completes
// without a wait or a cancellation check.
engine::Task<void> AsyncManager::DelayWithPause(int milliseconds) {
  int elapsed = 0;
  while (elapsed < milliseconds) {
    // Cancellation is looked at only before each counted step.
    EnsureSource().Token().ThrowIfCancellationRequested();
    while (IsPaused()) co_await engine::Delay(kStepSeconds);
    co_await engine::Delay(kStepSeconds);
    elapsed += kStepMilliseconds;
  }
}

engine::Task<void> AsyncManager::RunWithPause(std::function<engine::Task<void>(engine::CancellationToken)> taskToRun) {
  const engine::CancellationToken token = EnsureSource().Token();
  try {
    if (taskToRun) co_await taskToRun(token);
  } catch (const engine::OperationCanceledException&) {
    engine::Log::Info("AsyncManager: the task was cancelled");
  }
}

engine::Task<void> AsyncHelpers::AwaitAction(std::function<void()> action) {
  if (action) action();
  co_await engine::Delay(kStepSeconds);
}

}  // namespace game
