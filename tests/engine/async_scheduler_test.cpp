/*
 * Checks in which frame each kind of wait ends, how cancellation reaches it, and that destroying
 * the world unwinds whatever is still suspended. Watch awaits a task and writes the outcome and
 * the frame to a Probe, which tests compare with the frame they started in. Waits on the scheduler
 * move on only while the world steps, so a test starts them, steps, and then looks. Coroutines
 * keep references to probes and counters, so those are declared before the tasks that use them.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/async/Async.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/scene/SceneManager.hpp"

using namespace engine;

namespace {

class AsyncSchedulerTest : public ::testing::Test {
 protected:
  // One step up front means that no test starts its waits in the world's very first frame.
  AsyncSchedulerTest() { world.Step(); }
  TaskScheduler& scheduler() { return world.Service<TaskScheduler>(); }
  World world;
};

// Runs a wait and notes the frame it ended in and how.
struct Probe {
  // Stays at -1 until the wait is over, and loops and checks use "below 0" to mean still waiting.
  long endFrame = -1;
  bool canceled = false;
  std::string error;
};
// Catches whatever the wait throws, so the returned task itself ends normally and the frame is
// noted on every path. The wait is taken by value and lives in this coroutine's frame until it is
// done.
Task<> Watch(Task<> wait, Probe& probe) {
  try {
    co_await std::move(wait);
  } catch (const OperationCanceledException&) {
    probe.canceled = true;
  } catch (const std::exception& e) {
    probe.error = e.what();
  }
  probe.endFrame = Time::frameCount();
}

// --- delays ---

struct DelayCase {
  const char* name;
  TimeKind kind;
  double seconds;
  float step;
  bool startInUpdate;  // started by a behaviour's Update, before this frame's tick
  // Counted from the frame of the call, so 1 means the very next frame.
  long framesAfterStart;
};
std::ostream& operator<<(std::ostream& out, const DelayCase& c) { return out << c.name; }

class Starter : public Behaviour {
 public:
  std::function<void()> once;
  void Update() override {
    // Empties the member before calling, so the function runs in one Update only, even if it sets
    // a new one while it runs.
    if (once) std::exchange(once, nullptr)();
  }
};

class DelayTest : public AsyncSchedulerTest, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(DelayTest, CountsFromTheCallAndNeverEndsInTheStartingFrame) {
  const DelayCase& c = GetParam();
  // A delay measured from time zero instead of from the call would already be over by now, and the
  // test would notice.
  world.StepFrames(30, c.step);  // the clock is well past zero
  Probe probe;
  long startFrame = world.time().frameCount;
  Task<> watch;
  if (c.startInUpdate) {
    auto* starter = world.CreateGameObject("starter")->AddComponent<Starter>();
    starter->once = [&] {
      // Update runs inside the next step, so the frame number taken before it would be one too
      // low.
      startFrame = Time::frameCount();
      watch = Watch(Delay(c.seconds, c.kind), probe);
    };
  } else {
    watch = Watch(Delay(c.seconds, c.kind), probe);
  }
  // The limit of 100 frames makes a wait that never ends fail the comparison below instead of
  // hanging the test.
  for (int i = 0; i < 100 && probe.endFrame < 0; ++i) world.Step(c.step);
  EXPECT_FALSE(probe.canceled);
  EXPECT_EQ(probe.endFrame - startFrame, c.framesAfterStart);
}

// At 60 frames a second, 0.1 s is six frames, and rounding in the summed clock must not add a
// seventh. With frames of 0.25 s, a wait of 0.3 s is not over after one frame but is after two, at
// 0.5 s, while a wait of 0.25 s ends with the first. Zero and negative times still take one frame.
INSTANTIATE_TEST_SUITE_P(
    Cases, DelayTest,
    ::testing::Values(DelayCase{"ScaledTenthOfASecond", TimeKind::Scaled, 0.1, 1.0f / 60, false, 6},
                      DelayCase{"UnscaledTenthOfASecond", TimeKind::Unscaled, 0.1, 1.0f / 60, false, 6},
                      DelayCase{"ScaledFromUpdate", TimeKind::Scaled, 0.1, 1.0f / 60, true, 6},
                      DelayCase{"ZeroFromUpdate", TimeKind::Scaled, 0, 1.0f / 60, true, 1},
                      DelayCase{"Zero", TimeKind::Scaled, 0, 1.0f / 60, false, 1},
                      DelayCase{"Negative", TimeKind::Scaled, -3, 1.0f / 60, false, 1},
                      DelayCase{"LongFrames", TimeKind::Scaled, 0.3, 0.25f, false, 2},
                      DelayCase{"ExactlyOneLongFrame", TimeKind::Unscaled, 0.25, 0.25f, false, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// From the second delay on, each wait begins while the scheduler is resuming the one before. If
// such a wait could end in the same tick, all three would note the same frame.
Task<> ZeroDelays(std::vector<long>& frames) {
  for (int i = 0; i < 3; ++i) {
    co_await Delay(0);
    frames.push_back(Time::frameCount());
  }
}

TEST_F(AsyncSchedulerTest, AWaitStartedDuringTheTickWaitsForTheNextFrame) {
  std::vector<long> frames;
  const long start = world.time().frameCount;
  Task<> t = ZeroDelays(frames);
  world.StepFrames(5);
  EXPECT_EQ(frames, (std::vector<long>{start + 1, start + 2, start + 3}));
}

struct FrameCase {
  long frames;
  long expected;
};

TEST_F(AsyncSchedulerTest, DelayFramesAndYield) {
  // Zero and negative counts are treated as one frame, the same as Yield.
  const FrameCase cases[] = {{1, 1}, {3, 3}, {0, 1}, {-5, 1}};
  for (const FrameCase& c : cases) {
    Probe probe, yield;
    const long start = world.time().frameCount;
    Task<> a = Watch(DelayFrames(c.frames), probe), b = Watch(Yield(), yield);
    world.StepFrames(5);
    EXPECT_EQ(probe.endFrame - start, c.expected) << c.frames << " frames";
    EXPECT_EQ(yield.endFrame - start, 1);
  }
}

TEST_F(AsyncSchedulerTest, WaitUntilAndWaitWhilePollOncePerFrameFromTheNext) {
  bool flag = true;
  int untilPolls = 0;
  Probe until, whileTrue, alreadyTrue;
  const long start = world.time().frameCount;
  Task<> a = Watch(WaitUntil([&] { return ++untilPolls >= 3; }, {}), until);
  Task<> b = Watch(WaitWhile([&] { return flag; }, {}), whileTrue);
  Task<> c = Watch(WaitUntil([] { return true; }, {}), alreadyTrue);
  // Starting the wait does not call the predicate. Even one that is true from the outset ends a
  // frame later.
  EXPECT_EQ(untilPolls, 0);
  world.StepFrames(2);
  // Cleared after the second frame, so WaitWhile first sees false in the third. The two extra
  // steps also show that a finished WaitUntil is not polled again, as its count stays at 3.
  flag = false;
  world.StepFrames(3);
  EXPECT_EQ(until.endFrame - start, 3);
  EXPECT_EQ(untilPolls, 3);
  EXPECT_EQ(whileTrue.endFrame - start, 3);
  EXPECT_EQ(alreadyTrue.endFrame - start, 1);
}

// The exception goes to whoever awaits the wait, here Watch, and so it is not logged as an error
// of the frame.
TEST_F(AsyncSchedulerTest, AThrowingPredicateFailsTheWaitNotTheFrame) {
  LogCapture capture;
  Probe probe;
  Task<> t = Watch(WaitUntil([]() -> bool { throw std::runtime_error("bad predicate"); }, {}), probe);
  world.Step();
  EXPECT_EQ(probe.error, "bad predicate");
  EXPECT_EQ(capture.Count(LogLevel::Error), 0);
}

TEST_F(AsyncSchedulerTest, DelayRealtimeFollowsTheWallClockOnTheMainThread) {
  using Clock = std::chrono::steady_clock;
  const auto mainThread = std::this_thread::get_id();
  std::thread::id resumedOn;
  Probe probe, zero;
  const auto begin = Clock::now();
  const long start = world.time().frameCount;
  // The lambda takes references as parameters instead of capturing them. The closure is a
  // temporary that is gone after this statement, while parameters are kept in the coroutine's
  // frame.
  Task<> t = [](std::thread::id& id, Probe& p) -> Task<> {
    co_await DelayRealtime(30);
    id = std::this_thread::get_id();
    p.endFrame = Time::frameCount();
  }(resumedOn, probe);
  Task<> z = Watch(DelayRealtime(0), zero);
  world.Step();  // frames much faster than the wait
  EXPECT_EQ(zero.endFrame - start, 1);
  EXPECT_LT(probe.endFrame, 0);
  // Gives up after five seconds of real time, so a wait that never ends shows as a failed
  // assertion and not as a hang.
  while (probe.endFrame < 0 && Clock::now() - begin < std::chrono::seconds(5)) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    world.Step();
  }
  ASSERT_GE(probe.endFrame, 0);
  // The clock was read before the wait began, so the measured time cannot come out shorter than
  // the wait itself.
  EXPECT_GE(Clock::now() - begin, std::chrono::milliseconds(30));
  EXPECT_EQ(resumedOn, mainThread);
}

// --- cancellation ---

struct CancelCase {
  const char* name;
  // A plain function pointer is enough, because the lambdas in the case list capture nothing.
  Task<> (*start)(CancellationToken);
};
std::ostream& operator<<(std::ostream& out, const CancelCase& c) { return out << c.name; }

class CancelTest : public AsyncSchedulerTest, public ::testing::WithParamInterface<CancelCase> {};

TEST_P(CancelTest, ACancelledWaitEndsAtTheNextTick) {
  CancellationTokenSource source;
  Probe probe;
  Task<> t = Watch(GetParam().start(source.Token()), probe);
  // Lets the wait go through two ticks first, so that it is cancelled while suspended and not at
  // its start.
  world.StepFrames(2);
  source.Cancel();
  EXPECT_LT(probe.endFrame, 0) << "cancelling does not run the task inside Cancel()";
  const long cancelFrame = world.time().frameCount;
  world.Step();
  EXPECT_TRUE(probe.canceled);
  EXPECT_EQ(probe.endFrame, cancelFrame + 1);
  EXPECT_EQ(scheduler().PendingCount(), 0u);
}

// No step is needed here: the wait comes back already cancelled, and asking for its result throws.
TEST_P(CancelTest, AnAlreadyCancelledTokenEndsTheWaitAtOnce) {
  CancellationTokenSource source;
  source.Cancel();
  Task<> wait = GetParam().start(source.Token());
  EXPECT_TRUE(wait.IsCanceled());
  EXPECT_THROW(wait.Result(), OperationCanceledException);
}

// Left alone, each of these would run far beyond the few frames of the test or never end at all,
// so only the cancellation can finish them.
INSTANTIATE_TEST_SUITE_P(
    Cases, CancelTest,
    ::testing::Values(CancelCase{"Delay", [](CancellationToken t) { return Delay(100, TimeKind::Scaled, t); }},
                      CancelCase{"UnscaledDelay",
                                 [](CancellationToken t) { return Delay(100, TimeKind::Unscaled, t); }},
                      CancelCase{"DelayFrames", [](CancellationToken t) { return DelayFrames(1000, t); }},
                      CancelCase{"WaitUntil", [](CancellationToken t) { return WaitUntil([] { return false; }, t); }},
                      CancelCase{"WaitWhile", [](CancellationToken t) { return WaitWhile([] { return true; }, t); }},
                      CancelCase{"DelayRealtime", [](CancellationToken t) { return DelayRealtime(1e7, t); }}),
    [](const auto& info) { return std::string(info.param.name); });

// The loop has no other way out than the exception, and the check comes before the count, so a
// cancelled pass is not counted.
Task<int> Countdown(CancellationToken token, int& steps) {
  for (;;) {
    token.ThrowIfCancellationRequested();
    ++steps;
    co_await Yield();
  }
}

TEST_F(AsyncSchedulerTest, ThrowIfCancellationRequestedStopsALoop) {
  CancellationTokenSource source;
  int steps = 0;
  Task<int> t = Countdown(source.Token(), steps);
  world.StepFrames(3);
  source.Cancel();
  world.StepFrames(3);
  EXPECT_TRUE(t.IsCanceled());
  // The task runs up to its first Yield within the call, which counts 1, and three frames add 3.
  // The first step after Cancel throws before counting again.
  EXPECT_EQ(steps, 4);
}

TEST_F(AsyncSchedulerTest, CancelAfterCountsSecondsAndStopsWithItsSource) {
  CancellationTokenSource source;
  // Six frames of a sixtieth of a second make 0.1 s. The timer fires in the sixth, and the wait
  // holding the token ends in that same frame.
  source.CancelAfter(0.1);
  Probe probe;
  const long start = world.time().frameCount;
  Task<> t = Watch(Delay(100, TimeKind::Scaled, source.Token()), probe);
  world.StepFrames(5);
  EXPECT_FALSE(source.IsCancellationRequested());
  world.Step();
  EXPECT_TRUE(source.IsCancellationRequested());
  EXPECT_TRUE(probe.canceled);
  EXPECT_EQ(probe.endFrame - start, 6);

  CancellationToken orphan;
  {
    CancellationTokenSource dropped;
    dropped.CancelAfter(0.05);
    // The token outlives its source. The timer would have been due after three frames, so ten are
    // enough to show it was dropped.
    orphan = dropped.Token();
  }
  world.StepFrames(10);
  EXPECT_FALSE(orphan.IsCancellationRequested()) << "a destroyed source stops its timer";
  EXPECT_EQ(scheduler().PendingCount(), 0u);
}

TEST_F(AsyncSchedulerTest, LinkedSourcesAndRegistrations) {
  LogCapture capture;
  CancellationTokenSource a, b;
  // Cancelling either parent cancels the linked source, but nothing travels the other way or
  // across: a stays as it was.
  CancellationTokenSource linked = CancellationTokenSource::CreateLinked({a.Token(), b.Token()});
  int calls = 0, disposedCalls = 0;
  CancellationRegistration kept = linked.Token().Register([&] { ++calls; });
  CancellationRegistration dropped = linked.Token().Register([&] { ++disposedCalls; });
  // An exception from a callback is logged and does not come out of Cancel().
  CancellationRegistration throwing = linked.Token().Register([] { throw std::runtime_error("callback broke"); });
  dropped.Dispose();
  b.Cancel();
  EXPECT_TRUE(linked.IsCancellationRequested());
  EXPECT_FALSE(a.IsCancellationRequested());
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(disposedCalls, 0);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "callback broke"));
  linked.Cancel();
  EXPECT_EQ(calls, 1) << "callbacks run once";
  int late = 0;
  // Registering on a token that is already cancelled runs the callback within the call.
  CancellationRegistration atOnce = linked.Token().Register([&] { ++late; });
  EXPECT_EQ(late, 1);
  EXPECT_FALSE(CancellationToken::None().CanBeCanceled());
  EXPECT_FALSE(CancellationToken::None().IsCancellationRequested());
}

// Many long waits cancelled at once leave stale entries that the scheduler must skip and
// eventually drop.
TEST_F(AsyncSchedulerTest, ManyCancelledWaitsLeaveTheSchedulerClean) {
  CancellationTokenSource source;
  // Sized once and not grown afterwards, because each task holds a reference to its own element.
  std::vector<Probe> probes(2000);
  std::vector<Task<>> tasks;
  for (std::size_t i = 0; i < probes.size(); ++i)
    tasks.push_back(Watch(Delay(50 + static_cast<double>(i), TimeKind::Scaled, source.Token()), probes[i]));
  world.Step();
  source.Cancel();
  world.Step();
  // Stops at the first failure, which would otherwise be repeated up to 2000 times.
  for (const Probe& p : probes) ASSERT_TRUE(p.canceled);
  Probe after;
  // A short new wait, due after three frames, must still end on time among the leftovers, the
  // shortest of which was set for 50 s.
  Task<> t = Watch(Delay(0.05), after);
  world.StepFrames(3);
  EXPECT_FALSE(after.canceled);
  EXPECT_GE(after.endFrame, 0);
  EXPECT_EQ(scheduler().PendingCount(), 0u);
}

// --- object lifetime ---

struct LifetimeCase {
  const char* name;
  bool inactive;
  void (*end)(World&, GameObject*);
  // False for the cases using Destroy, where the token is cancelled during the next step and not
  // inside the call.
  bool cancelledInSameFrame;  // DestroyImmediate cancels at once
};
std::ostream& operator<<(std::ostream& out, const LifetimeCase& c) { return out << c.name; }

class LifetimeTest : public AsyncSchedulerTest, public ::testing::WithParamInterface<LifetimeCase> {};

TEST_P(LifetimeTest, DestroyingTheObjectCancelsItsToken) {
  const LifetimeCase& c = GetParam();
  GameObject* object = world.CreateGameObject("snake");
  auto* part = object->AddComponent<Starter>();
  // Done before the token is first asked for, so the token must also work on an object that is not
  // active.
  if (c.inactive) object->SetActive(false);
  const CancellationToken token = GetCancellationTokenOnDestroy(*part);
  EXPECT_EQ(token, GetCancellationTokenOnDestroy(*object)) << "one token per object";
  Probe probe;
  Task<> t = Watch(Delay(100, TimeKind::Scaled, token), probe);
  world.Step();
  c.end(world, object);
  EXPECT_EQ(token.IsCancellationRequested(), c.cancelledInSameFrame);
  world.Step();
  EXPECT_TRUE(token.IsCancellationRequested());
  // The first step cancels the token at the latest, and this second one gives the scheduler a full
  // tick to end the wait.
  world.Step();
  EXPECT_TRUE(probe.canceled);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LifetimeTest,
    ::testing::Values(LifetimeCase{"Destroy", false, [](World& w, GameObject* g) { w.Destroy(g); }, false},
                      LifetimeCase{"DestroyImmediate", false, [](World& w, GameObject* g) { w.DestroyImmediate(g); },
                                   true},
                      LifetimeCase{"InactiveObject", true, [](World& w, GameObject* g) { w.Destroy(g); }, false},
                      LifetimeCase{"ParentDestroyed", false,
                                   [](World& w, GameObject* g) {
                                     // The object gets a parent only now, and only that parent is
                                     // destroyed. The child's token must be cancelled along with
                                     // it.
                                     GameObject* parent = w.CreateGameObject("parent");
                                     g->transform().SetParent(&parent->transform(), false);
                                     w.Destroy(parent);
                                   },
                                   false}),
    [](const auto& info) { return std::string(info.param.name); });

// --- world teardown ---

struct Tally {
  int started = 0;
  int canceled = 0;
  int canceledAgain = 0;
  int objectAliveWhenCanceled = 0;
};

// Gives a task without a value an int result, so that WhenAll can combine it with the int from the
// completion source.
Task<int> Zero(Task<> wait) {
  co_await std::move(wait);
  co_return 0;
}
// Waits on two things at once, one timed by the scheduler and one that nothing will ever complete,
// so teardown has to end a combined wait. It swallows both cancellations and then finishes
// normally.
Task<> Stubborn(Tally& tally, CompletionSource<int>& source) {
  ++tally.started;
  try {
    co_await WhenAll(Zero(Delay(5)), source.Task());
  } catch (const OperationCanceledException&) {
    ++tally.canceled;
  }
  // Unwinding code that tries to wait again is cancelled at once.
  try {
    co_await Delay(1);
  } catch (const OperationCanceledException&) {
    ++tally.canceledAgain;
  }
}
// Builds a chain of 21 suspended coroutines when called with 20. The cancellation is thrown at the
// bottom and has to pass through every level to reach Deep.
Task<int> Nested(int depth) {
  if (depth == 0) {
    co_await WaitUntil([] { return false; }, {});
    co_return 0;
  }
  co_return co_await Nested(depth - 1) + 1;
}
Task<> Deep(Tally& tally) {
  ++tally.started;
  try {
    co_await Nested(20);
  } catch (const OperationCanceledException&) {
    ++tally.canceled;
  }
}

// Unwinding runs while the world's objects still exist, so cleanup code may touch them.
Task<> Guard(Tally& tally, Ref<GameObject> object) {
  try {
    co_await Delay(100);
  } catch (const OperationCanceledException&) {
    if (object && object->name() == "guarded") ++tally.objectAliveWhenCanceled;
  }
}

TEST(AsyncTeardownTest, EverySuspendedTaskUnwindsAndFreesItsFrame) {
  Tally tally;
  CompletionSource<int> source;  // outlives the world, never set
  // Declared outside the block, so these tasks are still held when the world is destroyed at its
  // closing brace.
  std::vector<Task<>> held;
  {
    World world;
    world.Step();
    for (int i = 0; i < 500; ++i) {
      Stubborn(tally, source).Forget();
      held.push_back(Deep(tally));
      DelayRealtime(1e6).Forget();
      Yield().Forget();
    }
    Guard(tally, world.CreateGameObject("guarded")).Forget();
    // Two frames let the Yield tasks finish, while the long waits are all still suspended when the
    // world goes.
    world.StepFrames(2);
    EXPECT_EQ(tally.canceled, 0);
  }
  EXPECT_EQ(tally.objectAliveWhenCanceled, 1);
  // Each of the 500 rounds starts one Stubborn and one Deep, which makes 1000. Only Stubborn tries
  // a second wait, hence 500 below.
  EXPECT_EQ(tally.started, 1000);
  EXPECT_EQ(tally.canceled, 1000);
  EXPECT_EQ(tally.canceledAgain, 500);
  // Deep catches its own cancellation, so its task counts as completed and not as cancelled.
  for (auto& t : held) EXPECT_TRUE(t.IsCompletedSuccessfully());
}

// --- scene loads and stray coroutines ---

TEST_F(AsyncSchedulerTest, SceneLoadsCanBeAwaited) {
  world.scenes().AddToBuildList("Boot", nullptr);
  world.scenes().AddToBuildList("Stage", [](World& w) { w.CreateGameObject("stage"); });
  world.scenes().LoadSceneNow(0);
  std::shared_ptr<AsyncOperation> op = world.scenes().LoadSceneAsync("Stage");
  ASSERT_TRUE(op);
  Task<> byRef = async::ToTask(*op);
  Task<> shared = async::ToTask(op);
  // Stepping the frames of the load itself is not yet enough for the task to be complete.
  world.StepFrames(SceneManager::kAsyncLoadFrames);
  EXPECT_FALSE(byRef.IsCompleted());
  while (!op->isDone) world.Step();
  EXPECT_NE(world.Find("stage"), nullptr);
  // One more step gives both tasks a tick after isDone in which to finish.
  world.Step();
  EXPECT_TRUE(byRef.IsCompletedSuccessfully());
  EXPECT_TRUE(shared.IsCompletedSuccessfully());
  EXPECT_TRUE(async::ToTask(op).IsCompletedSuccessfully()) << "a finished load is ready at once";
  LogCapture capture;
  // A null operation gives a faulted task and a logged error, so the caller gets something it can
  // still await.
  EXPECT_TRUE(async::ToTask(std::shared_ptr<AsyncOperation>()).IsFaulted());
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "ToTask"));
}

// A coroutine type that lets its exceptions out, unlike Task. Its frame then stays at the final
// point, so the test frees it.
std::coroutine_handle<> g_leaky;
struct Leaky {
  struct promise_type {
    Leaky get_return_object() {
      // Runs before the coroutine's body, so the handle is known well before anything can throw.
      g_leaky = std::coroutine_handle<promise_type>::from_promise(*this);
      return {};
    }
    std::suspend_never initial_suspend() noexcept { return {}; }
    std::suspend_never final_suspend() noexcept { return {}; }
    void return_void() {}
    // Rethrowing sends the exception out of the resume call, to whoever resumed the coroutine,
    // which is the scheduler here.
    void unhandled_exception() { throw; }
  };
};
Leaky ThrowsAfterAFrame() {
  // Awaits the scheduler's awaiter directly, with no Task in between that would catch the
  // exception.
  detail::WaitAwaiter nextFrame{&World::Current().Service<TaskScheduler>(), {}, {}, {}};
  co_await nextFrame;
  throw std::runtime_error("escaped");
}

TEST_F(AsyncSchedulerTest, ExceptionsNeverLeaveTheFrameLoop) {
  LogCapture capture;
  ThrowsAfterAFrame();
  EXPECT_NO_THROW(world.Step());
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "escaped"));
  // A coroutine may be destroyed only while it is suspended, so the test stops here if it has not
  // reached its end.
  ASSERT_TRUE(g_leaky.done());
  g_leaky.destroy();
}

}  // namespace

namespace {

// --- waiting with a cancellation of one's own ---

TEST_F(AsyncSchedulerTest, WithCancellationPassesResultsAtOnceAndStopsOnCancel) {
  CancellationTokenSource source;
  CompletionSource<int> value;
  // The result comes through inside TrySetResult, with no step. Cancelling behaves differently:
  // the second task below stays open until the world steps.
  Task<int> passed = WithCancellation(value.Task(), source.Token());
  EXPECT_FALSE(passed.IsCompleted());
  value.TrySetResult(4);
  ASSERT_TRUE(passed.IsCompleted()) << "no frame of delay when the task wins";
  EXPECT_EQ(passed.Result(), 4);

  CompletionSource<> never;
  Task<> stopped = WithCancellation(never.Task(), source.Token());
  source.Cancel();
  EXPECT_FALSE(stopped.IsCompleted());
  world.Step();
  EXPECT_TRUE(stopped.IsCanceled());
  // True means the value had not been set before, so cancelling the wait did not complete or
  // cancel the source.
  EXPECT_TRUE(never.TrySetResult()) << "the source itself is untouched";
  // A cancelled token wins even over a task that already has its result.
  EXPECT_TRUE(WithCancellation(FromResult(1), source.Token()).IsCanceled());
  world.Step();
  EXPECT_EQ(scheduler().PendingCount(), 0u);
}

TEST_F(AsyncSchedulerTest, AttachToStopsTheAwaiterWhenTheObjectGoes) {
  GameObject* screen = world.CreateGameObject("screen");
  CompletionSource<int> click;
  Probe probe;
  Task<> t =
      Watch([](Task<int> clicked) -> Task<> { co_await std::move(clicked); }(AttachTo(click.Task(), *screen)), probe);
  // Destroying the object ends only the wait attached to it; the click source stays open and still
  // accepts its result at the end.
  world.Destroy(screen);
  world.StepFrames(2);
  EXPECT_TRUE(probe.canceled);
  EXPECT_TRUE(click.TrySetResult(1));
}

}  // namespace
