/*
 * Tests the task helpers by stepping a world by hand and looking at when tasks finish, fail or get
 * cancelled. Plain delays follow the world's clock, while the pausable delay counts fixed slices
 * and stops counting as long as the run is paused. The pause flag belongs to the current world,
 * but the cancellation token belongs to AsyncManager, whose SetUp must come before a test and
 * whose TearDown cancels. Tasks that wait move on only when a world is stepped.
 */
#include "engine/async/Async.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/scene/SceneManager.hpp"
#include "game/core/AsyncManager.hpp"
#include "game/stage/GameManager.hpp"
#include "game/toolkit/helpers/Helpers.hpp"

using Brightforge::Helpers::Helpers;
using game::AsyncManager;
using game::GameManager;

namespace {

class AsyncTest : public ::testing::Test {
 protected:
  // Some tests call TearDown, which cancels the manager's token, so each test starts by setting
  // the manager up again.
  void SetUp() override { AsyncManager::SetUp(); }
  // Steps until the task is done (or the clock passes the limit); the clock when it was done.
  template <class T>
  double FinishTime(engine::Task<T>& task, double limit = 10) {
    while (!task.IsCompleted() && world.time().time < limit) world.Step();
    // The limit is a point on the world's clock, not a duration, so later calls pass start + 10.
    // If the limit is hit, this returns a time past it and the caller's range check fails instead
    // of the loop hanging.
    return world.time().time;
  }
  engine::World world;
};

TEST_F(AsyncTest, DelayIsScaledTimeAndSurvivesSceneLoads) {
  const int a = world.scenes().AddToBuildList("A", nullptr);
  const int b = world.scenes().AddToBuildList("B", nullptr);
  world.scenes().LoadSceneNow(a);
  engine::Task<void> t = Helpers::Delay(0.5f);
  world.StepFrames(10);
  world.scenes().LoadSceneNow(b);
  // The delay began in scene A, and the switch to B neither restarts nor drops it. The tolerance
  // is two frames of 1/60 s.
  EXPECT_NEAR(FinishTime(t), 0.5, 2.0 / 60);
  EXPECT_TRUE(t.IsCompletedSuccessfully());
}

TEST_F(AsyncTest, RepeatAsyncRunsOneTaskAtATime) {
  int running = 0, most = 0;
  std::vector<int> order;
  auto shot = [&](int i) -> engine::Task<void> {
    ++running;
    most = std::max(most, running);
    order.push_back(i);
    // Yielding while `running` is raised gives an overlapping task the chance to start, which
    // would push `most` to 2.
    co_await engine::Yield();
    --running;
  };
  engine::Task<void> burst = Helpers::RepeatAsync(3, shot);
  world.StepFrames(2);
  EXPECT_FALSE(burst.IsCompleted());
  world.StepFrames(2);
  EXPECT_TRUE(burst.IsCompletedSuccessfully());
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(most, 1);

  int calls = 0;
  engine::Task<void> none = Helpers::RepeatAsync(0, [&]() -> engine::Task<void> {
    ++calls;
    co_return;
  });
  // A count of zero finishes within the call itself, with no step of the world.
  EXPECT_TRUE(none.IsCompletedSuccessfully());
  EXPECT_EQ(calls, 0);
}

TEST_F(AsyncTest, RepeatAsyncStopsAtTheFirstFailure) {
  int calls = 0;
  engine::Task<void> loop = Helpers::RepeatAsync(3, [&](int i) -> engine::Task<void> {
    ++calls;
    co_await engine::Yield();
    if (i == 1) throw std::runtime_error("jammed");
  });
  world.StepFrames(5);
  // Tasks 0 and 1 started and the second threw, so the third never starts even though five frames
  // leave room for it.
  EXPECT_EQ(calls, 2);
  EXPECT_TRUE(loop.IsFaulted());
}

TEST_F(AsyncTest, OnCompleteRunsAfterSuccessOnlyAndDelayTaskUsesTheWallClock) {
  int ran = 0;
  Helpers::OnComplete(Helpers::Delay(0.1f), [&] { ++ran; });
  EXPECT_EQ(ran, 0);
  world.StepFrames(10);
  EXPECT_EQ(ran, 1);
  engine::LogCapture log;
  auto failing = []() -> engine::Task<void> {
    co_await engine::Yield();
    throw std::runtime_error("lost");
  };
  // The failed task skips the callback, so `ran` stays 1, and its exception ends up in the log as
  // an error instead of being lost.
  Helpers::OnComplete(failing(), [&] { ++ran; });
  world.StepFrames(3);
  EXPECT_EQ(ran, 1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "lost"));

  bool fired = false;
  Helpers::DelayTask(0.03f, [&] { fired = true; });
  world.StepFrames(2);
  // Two frames of 1/60 s are about 0.033 s of game time, already more than 0.03, so a delay on the
  // world's clock would have fired. Only the real sleep below makes it due, and a step is still
  // needed to run the callback.
  EXPECT_FALSE(fired);
  std::this_thread::sleep_for(std::chrono::milliseconds(40));
  world.StepFrames(2);
  EXPECT_TRUE(fired);
}

TEST_F(AsyncTest, DelayWithPauseCountsWholeSteps) {
  engine::Task<void> zero = AsyncManager::DelayWithPause(0);
  EXPECT_TRUE(zero.IsCompletedSuccessfully());
  // The delay counts in slices of 100 ms: 100 and 200 are still below 250, and 300 ends it. Each
  // slice can also run over to the next frame, hence the upper bound of 0.4.
  engine::Task<void> t = AsyncManager::DelayWithPause(250);
  const double done = FinishTime(t);
  EXPECT_TRUE(t.IsCompletedSuccessfully());
  EXPECT_GE(done, 0.3);  // three counted steps, not two and a half
  EXPECT_LT(done, 0.4);
}

TEST_F(AsyncTest, APauseStretchesDelayWithPause) {
  engine::Task<void> plain = AsyncManager::DelayWithPause(1000);
  const double plainDone = FinishTime(plain);
  EXPECT_GE(plainDone, 1.0);
  EXPECT_LT(plainDone, 1.3);

  const double start = world.time().time;
  engine::Task<void> t = AsyncManager::DelayWithPause(1000);
  while (world.time().time < start + 0.45) world.Step();
  // About four slices are counted by now. The paused second adds nothing to the count, so the
  // remaining slices run after it and the total comes to at least 2 s.
  GameManager::SetIsPaused(true);
  while (world.time().time < start + 1.45) world.Step();
  EXPECT_FALSE(t.IsCompleted());
  GameManager::SetIsPaused(false);
  const double done = FinishTime(t, start + 10) - start;
  EXPECT_GE(done, 2.0);  // about ten paused steps plus ten counted ones
  EXPECT_LT(done, 2.6);

  // Helpers.Delay is not stopped by the flag.
  GameManager::SetIsPaused(true);
  // Twenty frames are about 0.33 s, enough for 0.2 s. The flag stays set when the test ends, which
  // does no harm to later tests because it goes with this world.
  engine::Task<void> unpaused = Helpers::Delay(0.2f);
  world.StepFrames(20);
  EXPECT_TRUE(unpaused.IsCompletedSuccessfully());
}

TEST_F(AsyncTest, ThePauseIsTheCurrentRunsFlag) {
  GameManager::SetIsPaused(true);
  EXPECT_TRUE(AsyncManager::IsPaused());
  {
    engine::World next;  // a new world is a new run, never paused by the last one
    EXPECT_FALSE(AsyncManager::IsPaused());
    engine::Task<void> t = AsyncManager::DelayWithPause(100);
    next.StepFrames(30);
    EXPECT_TRUE(t.IsCompletedSuccessfully());
  }
  // Once the inner world is gone the outer one is current again, with its own flag still set.
  EXPECT_TRUE(AsyncManager::IsPaused());
  GameManager::SetIsPaused(false);
  EXPECT_FALSE(AsyncManager::IsPaused());
}

TEST_F(AsyncTest, CancellingDuringAPauseActsAfterOneMoreCountedStep) {
  engine::Task<void> t = AsyncManager::DelayWithPause(1000);
  // Three frames are about 0.05 s, so the pause falls inside the first slice of 100 ms.
  world.StepFrames(3);
  GameManager::SetIsPaused(true);
  world.StepFrames(30);
  AsyncManager::TearDown();
  world.StepFrames(30);
  EXPECT_FALSE(t.IsCompleted());  // still paused: cancellation is not looked at
  GameManager::SetIsPaused(false);
  // Three more seconds would be enough for the whole delay to run out, so ending as cancelled
  // shows that the token was seen, not that the time was up.
  FinishTime(t, world.time().time + 3);
  EXPECT_TRUE(t.IsCanceled());
}

TEST_F(AsyncTest, RunWithPauseEndsQuietlyOnCancellationOnly) {
  engine::LogCapture log;
  engine::Task<void> cancelled = AsyncManager::RunWithPause([](engine::CancellationToken) -> engine::Task<void> {
    co_await engine::Yield();
    throw engine::OperationCanceledException();
  });
  world.StepFrames(2);
  // The cancellation exception is swallowed: the outer task counts as successful and leaves one
  // info line. The runtime_error below does get through and faults the task.
  EXPECT_TRUE(cancelled.IsCompletedSuccessfully());
  EXPECT_EQ(log.Count(engine::LogLevel::Info), 1);

  engine::Task<void> failed = AsyncManager::RunWithPause([](engine::CancellationToken) -> engine::Task<void> {
    co_await engine::Yield();
    throw std::runtime_error("broken");
  });
  world.StepFrames(2);
  EXPECT_TRUE(failed.IsFaulted());

  engine::CancellationToken seen;
  engine::Task<void> run = AsyncManager::RunWithPause([&](engine::CancellationToken token) -> engine::Task<void> {
    seen = token;
    co_return;
  });
  EXPECT_TRUE(seen.CanBeCanceled());
  // The token handed to the callback comes from the manager, so TearDown reaches it even after the
  // task has finished.
  AsyncManager::TearDown();
  EXPECT_TRUE(seen.IsCancellationRequested());
}

TEST_F(AsyncTest, AwaitActionRunsThenWaitsAStep) {
  int ran = 0;
  engine::Task<void> t = game::AsyncHelpers::AwaitAction([&] { ++ran; });
  // The action runs inside the call, before the first wait. A null action is accepted and waits
  // the same 0.1 s.
  EXPECT_EQ(ran, 1);
  EXPECT_FALSE(t.IsCompleted());
  EXPECT_NEAR(FinishTime(t), 0.1, 2.0 / 60);
  engine::Task<void> empty = game::AsyncHelpers::AwaitAction(nullptr);
  const double start = world.time().time;
  EXPECT_NEAR(FinishTime(empty) - start, 0.1, 2.0 / 60);
  EXPECT_TRUE(Brightforge::EventBus::TaskHelper::CompletedValueTask().IsCompletedSuccessfully());
}

}  // namespace
