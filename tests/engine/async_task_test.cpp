/*
 * Drives coroutine tasks against a World that the tests step by hand, so a test decides in which
 * frame a suspended coroutine resumes. Small coroutines suspend with Yield, DelayFrames or routine
 * waits, and the tests start them, step the world, then read status, results, captured logs or a
 * shared vector. A task body runs inside the call up to its first suspension, so work and failures
 * before that point show without a step. Vectors passed by reference must outlive the coroutines
 * that write to them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/async/Async.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"

using namespace engine;

namespace {

class AsyncTaskTest : public ::testing::Test {
 protected:
  // The world member is already built when this body runs. Tests therefore begin after one
  // finished frame, so frame numbers have to be compared with a count read at the start, not with
  // zero.
  AsyncTaskTest() { world.Step(); }
  World world;
};

// The reference is kept in the coroutine frame across the wait, so the caller's vector must still
// exist when the second push runs.
Task<> Steps(std::vector<std::string>& log) {
  log.push_back("before");
  co_await Yield();
  log.push_back("after");
}

TEST_F(AsyncTaskTest, FirstStepRunsInsideTheCall) {
  std::vector<std::string> log;
  Task<> t = Steps(log);
  EXPECT_EQ(log, std::vector<std::string>{"before"});
  EXPECT_FALSE(t.IsCompleted());
  world.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"before", "after"}));
  EXPECT_TRUE(t.IsCompletedSuccessfully());
}

Task<int> Twice(int v) {
  co_await Yield();
  co_return v * 2;
}
Task<int> SumOfTwice(int a, int b) {
  // Awaiting the temporary finishes before the second call to Twice is made, so the two waits
  // cannot overlap and the sum needs two steps.
  const int x = co_await Twice(a);
  Task<int> second = Twice(b);
  const int y = co_await second;  // lvalue await leaves the result in the task
  // Adding and subtracting y cancels out, which makes the answer depend on Result() still being
  // readable after the await. For 2 and 5 this is 4 + 10 + 10 - 10 = 14.
  co_return x + y + second.Result() - y;
}

TEST_F(AsyncTaskTest, ResultsFlowUpAChain) {
  Task<int> t = SumOfTwice(2, 5);
  world.Step();
  EXPECT_FALSE(t.IsCompleted());  // the two inner waits run one after the other
  world.Step();
  ASSERT_TRUE(t.IsCompleted());
  EXPECT_EQ(t.Result(), 14);
}

TEST_F(AsyncTaskTest, SynchronousTasksNeverSuspend) {
  Task<int> t = FromResult(7);
  ASSERT_TRUE(t.IsCompletedSuccessfully());
  EXPECT_EQ(t.Result(), 7);
  EXPECT_TRUE(CompletedTask().IsCompletedSuccessfully());
  Task<int> pending = Twice(1);
  // Asking a pending task for its result throws at once instead of blocking or stepping the world.
  EXPECT_THROW(pending.Result(), std::logic_error);
}

// Each link suspends on the previous one; one resume of the leaf completes them all, in order.
// (Symmetric transfer keeps the stack flat only where the compiler makes it a tail call, which
// GCC does when optimising without sanitizers, so the depth stays modest here.)
Task<int> Leaf() {
  co_await Yield();
  co_return 0;
}
// Taking the inner task by value moves it into this coroutine's frame, so each link owns the one
// before it for as long as it waits.
Task<int> Link(Task<int> inner) { co_return 1 + co_await std::move(inner); }

TEST_F(AsyncTaskTest, ChainsUnwindInOneResume) {
  constexpr int kLinks = 1000;
  Task<int> t = Leaf();
  // The old task is moved into the new link before t is overwritten, so nothing is dropped. The
  // leaf gives 0 and each of the 1000 links adds 1.
  for (int i = 0; i < kLinks; ++i) t = Link(std::move(t));
  EXPECT_FALSE(t.IsCompleted());
  world.Step();
  ASSERT_TRUE(t.IsCompleted());
  EXPECT_EQ(t.Result(), kLinks);
}

struct FailAfterYield {
  // Both paths throw after the yield, so control never runs off the end without the int that the
  // task promises.
  static Task<int> Run(bool cancel) {
    co_await Yield();
    if (cancel) throw OperationCanceledException();
    throw std::runtime_error("boom");
  }
};
// Turns the way the inner task failed into text. The cancellation handler comes first so that it
// wins even if a broader handler below could also match.
Task<std::string> Catching(bool cancel) {
  try {
    co_await FailAfterYield::Run(cancel);
  } catch (const OperationCanceledException&) {
    co_return "canceled";
  } catch (const std::runtime_error& e) {
    co_return e.what();
  }
  co_return "nothing";
}

TEST_F(AsyncTaskTest, FailuresAreRethrownToTheAwaiter) {
  // Both tasks are suspended side by side, and the single step that follows resumes both of them.
  Task<std::string> fault = Catching(false), cancel = Catching(true);
  world.Step();
  EXPECT_EQ(fault.Result(), "boom");
  EXPECT_EQ(cancel.Result(), "canceled");

  Task<int> direct = FailAfterYield::Run(false), directCancel = FailAfterYield::Run(true);
  world.Step();
  // Fault and cancellation are separate end states: each excludes the other, though Result()
  // throws for both.
  EXPECT_TRUE(direct.IsFaulted());
  EXPECT_FALSE(direct.IsCanceled());
  EXPECT_THROW(direct.Result(), std::runtime_error);
  EXPECT_TRUE(directCancel.IsCanceled());
  EXPECT_FALSE(directCancel.IsFaulted());
  EXPECT_THROW(directCancel.Result(), OperationCanceledException);
}

// The string is taken by value because it is read after the yield, when the caller's temporary is
// gone. Without the yield the exception is raised during the call but is stored in the task rather
// than thrown at the caller. Text other than the two tested words, such as "ok", ends in success.
Task<> Outcome(std::string what, bool afterYield) {
  if (afterYield) co_await Yield();
  if (what == "fault") throw std::runtime_error("engine overheated");
  if (what == "cancel") throw OperationCanceledException();
}

struct ForgetCase {
  const char* name;
  const char* outcome;
  bool afterYield;
  bool dropInsteadOfForget;  // destroying a suspended task acts as Forget
  bool logged;
};

// GoogleTest finds this through the parameter's namespace and prints the case name in its messages
// instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const ForgetCase& c) { return out << c.name; }

class ForgetTest : public AsyncTaskTest, public ::testing::WithParamInterface<ForgetCase> {};

TEST_P(ForgetTest, OnlyFaultsAreLogged) {
  const ForgetCase& c = GetParam();
  // Capturing starts before the task exists, so an error logged by the call, by Forget or by the
  // destructor at the end of the block is counted.
  LogCapture capture;
  {
    Task<> t = Outcome(c.outcome, c.afterYield);
    if (!c.dropInsteadOfForget) t.Forget();
    // After Forget the handle must be invalid. For the drop rows the condition is false whatever
    // the handle says, and the closing brace then destroys the task.
    EXPECT_FALSE(t.IsValid() && !c.dropInsteadOfForget);
  }
  // One step resumes the yield. The second gives a repeated log entry the chance to appear, which
  // the exact count below would reject.
  world.StepFrames(2);
  EXPECT_EQ(capture.Count(LogLevel::Error), c.logged ? 1 : 0);
  if (c.logged) {
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "engine overheated"));
  }
}

// Both drop rows also yield, so their task is still suspended when it is destroyed. The lambda
// turns the case name into the test name, so names must be unique and hold only characters valid
// in an identifier.
INSTANTIATE_TEST_SUITE_P(Cases, ForgetTest,
                         ::testing::Values(ForgetCase{"SyncFault", "fault", false, false, true},
                                           ForgetCase{"LateFault", "fault", true, false, true},
                                           ForgetCase{"DroppedLateFault", "fault", true, true, true},
                                           ForgetCase{"SyncCancel", "cancel", false, false, false},
                                           ForgetCase{"LateCancel", "cancel", true, false, false},
                                           ForgetCase{"DroppedLateCancel", "cancel", true, true, false},
                                           ForgetCase{"LateSuccess", "ok", true, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AsyncTaskTest, AwaitedFaultsAreNotLoggedTwice) {
  LogCapture capture;
  // Catching handles the inner fault and completes normally, so neither the inner task nor the
  // forgotten outer one has an error left to log.
  Catching(false).Forget();
  world.StepFrames(2);
  EXPECT_EQ(capture.Count(LogLevel::Error), 0);
}

// Awaits through a reference, so the shared task stays with the test and must outlive this
// coroutine.
Task<> AwaitTwice(Task<int>& shared) { co_await shared; }

TEST_F(AsyncTaskTest, ASecondAwaiterIsRefused) {
  Task<int> t = Twice(1);
  Task<> first = AwaitTwice(t);
  // The first awaiter already occupies the task, so this await throws inside the call and second
  // is faulted before any step. The first awaiter is undisturbed and completes as usual.
  Task<> second = AwaitTwice(t);
  EXPECT_TRUE(second.IsFaulted());
  EXPECT_THROW(second.Result(), std::logic_error);
  world.Step();
  EXPECT_TRUE(first.IsCompletedSuccessfully());
}

// --- combinators ---

Task<int> After(int frames, int value, bool fail = false) {
  co_await DelayFrames(frames);
  if (fail) throw std::runtime_error("failed " + std::to_string(value));
  co_return value;
}
// The id is recorded before the throw, so done shows the order in which tasks ended, failed ones
// included.
Task<> AfterVoid(int frames, std::vector<int>& done, int id, bool fail = false) {
  co_await DelayFrames(frames);
  done.push_back(id);
  if (fail) throw std::runtime_error("failed " + std::to_string(id));
}

TEST_F(AsyncTaskTest, WhenAllCollectsResultsInOrder) {
  std::vector<Task<int>> tasks;
  tasks.push_back(After(3, 30));
  tasks.push_back(After(1, 10));
  tasks.push_back(FromResult(0));
  Task<std::vector<int>> all = WhenAll(std::move(tasks));
  Task<std::tuple<int, int>> pair = WhenAll(After(2, 1), After(1, 2));
  // The pair is ready after its slower member, two frames, while the list still waits for its
  // three-frame task.
  world.StepFrames(2);
  EXPECT_FALSE(all.IsCompleted());
  ASSERT_TRUE(pair.IsCompleted());
  EXPECT_EQ(pair.Result(), std::make_tuple(1, 2));
  world.Step();
  ASSERT_TRUE(all.IsCompleted());
  // Results follow list order although the tasks finished in the opposite order: 0 at once, 10
  // after one frame, 30 after three.
  EXPECT_EQ(all.Result(), (std::vector<int>{30, 10, 0}));
  EXPECT_TRUE(WhenAll(std::vector<Task<>>{}).IsCompletedSuccessfully());
}

TEST_F(AsyncTaskTest, WhenAllWaitsForEveryTaskThenFails) {
  LogCapture capture;
  std::vector<int> done;
  std::vector<Task<>> tasks;
  tasks.push_back(AfterVoid(3, done, 1));
  tasks.push_back(AfterVoid(1, done, 2, true));
  tasks.push_back(AfterVoid(2, done, 3, true));
  Task<> all = WhenAll(std::move(tasks));
  world.StepFrames(2);
  EXPECT_FALSE(all.IsCompleted()) << "a failure must not end the wait for the others";
  world.Step();
  // Task 2 fails in frame one, task 3 fails in frame two and task 1 succeeds in frame three, which
  // is when the whole ends.
  EXPECT_EQ(done, (std::vector<int>{2, 3, 1}));
  ASSERT_TRUE(all.IsFaulted());
  try {
    all.Result();
    FAIL();
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "failed 2");  // the first in list order
  }
  // Only one failure can be rethrown from Result(), yet the other one, from task 3, is not logged
  // either.
  EXPECT_EQ(capture.Count(LogLevel::Error), 0);
}

TEST_F(AsyncTaskTest, WhenAllPrefersAFaultToACancellation) {
  std::vector<Task<>> tasks;
  // The cancellation is listed first, so the faulted outcome shows that the kind of failure
  // outranks position. All inputs are already complete, hence no step.
  tasks.push_back(FromCanceled());
  tasks.push_back(FromException(std::make_exception_ptr(std::runtime_error("real"))));
  Task<> all = WhenAll(std::move(tasks));
  EXPECT_TRUE(all.IsFaulted());
  std::vector<Task<>> onlyCanceled;
  onlyCanceled.push_back(FromCanceled());
  EXPECT_TRUE(WhenAll(std::move(onlyCanceled)).IsCanceled());
}

TEST_F(AsyncTaskTest, WhenAnyFinishesWithTheFirst) {
  std::vector<int> done;
  std::vector<Task<>> tasks;
  tasks.push_back(AfterVoid(3, done, 0));
  tasks.push_back(AfterVoid(1, done, 1));
  Task<std::size_t> any = WhenAny(std::move(tasks));
  std::vector<Task<int>> typed;
  typed.push_back(After(2, 20));
  typed.push_back(After(4, 40));
  Task<std::pair<std::size_t, int>> first = WhenAny(std::move(typed));
  world.Step();
  ASSERT_TRUE(any.IsCompleted());
  EXPECT_EQ(any.Result(), 1u);
  world.Step();
  ASSERT_TRUE(first.IsCompleted());
  EXPECT_EQ(first.Result(), (std::pair<std::size_t, int>{0, 20}));
  // Five frames have now passed, enough for the three-frame and four-frame losers to finish while
  // done still exists.
  world.StepFrames(3);
  EXPECT_EQ(done, (std::vector<int>{1, 0}));  // the loser ran to its end
  // With an empty list there can be no winner, so the task faults instead of pending forever.
  EXPECT_TRUE(WhenAny(std::vector<Task<>>{}).IsFaulted());
}

// --- completion sources ---

Task<int> Plus(Task<int> t, int add) { co_return co_await std::move(t) + add; }

TEST_F(AsyncTaskTest, CompletionSourceResumesEveryAwaiterInsideTheSetCall) {
  CompletionSource<int> source;
  Task<int> a = Plus(source.Task(), 1), b = Plus(source.Task(), 2);
  EXPECT_FALSE(a.IsCompleted());
  // The call itself runs both awaiters to their end, so the checks below need no step.
  EXPECT_TRUE(source.TrySetResult(10));
  ASSERT_TRUE(a.IsCompleted());
  ASSERT_TRUE(b.IsCompleted());
  EXPECT_EQ(a.Result(), 11);
  EXPECT_EQ(b.Result(), 12);
  // The first outcome is final: later attempts return false, and a task requested afterwards is
  // already complete with 10.
  EXPECT_FALSE(source.TrySetResult(20));
  EXPECT_FALSE(source.TrySetCanceled());
  Task<int> late = source.Task();
  ASSERT_TRUE(late.IsCompleted());
  EXPECT_EQ(late.Result(), 10);
}

struct SourceEndCase {
  const char* name;
  // Receives the optional rather than the source, so that a case can also destroy the source with
  // reset().
  void (*end)(std::optional<CompletionSource<>>&);
  TaskStatus expected;
};

std::ostream& operator<<(std::ostream& out, const SourceEndCase& c) { return out << c.name; }

class SourceEndTest : public AsyncTaskTest, public ::testing::WithParamInterface<SourceEndCase> {};

TEST_P(SourceEndTest, AwaitersSeeHowTheSourceEnded) {
  std::optional<CompletionSource<>> source(std::in_place);
  // The task is taken before the source ends, because the optional may be empty afterwards.
  Task<> waiter = source->Task();
  GetParam().end(source);
  EXPECT_EQ(waiter.Status(), GetParam().expected);
  if (waiter.IsFaulted()) {
    EXPECT_THROW(waiter.Result(), std::runtime_error);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SourceEndTest,
    ::testing::Values(SourceEndCase{"Result", [](auto& s) { s->TrySetResult(); }, TaskStatus::Succeeded},
                      SourceEndCase{
                          "Exception",
                          [](auto& s) { s->TrySetException(std::make_exception_ptr(std::runtime_error("x"))); },
                          TaskStatus::Faulted},
                      SourceEndCase{"Canceled", [](auto& s) { s->TrySetCanceled(); }, TaskStatus::Canceled},
                      SourceEndCase{"DestroyedUnset", [](auto& s) { s.reset(); }, TaskStatus::Canceled}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AsyncTaskTest, ASourceEndsWithItsLastCopy) {
  auto source = std::make_unique<CompletionSource<int>>();
  // The closure's captured copy keeps the completion alive after the original is destroyed.
  // Clearing the function destroys that last copy, which cancels the waiter instead of leaving it
  // pending.
  std::function<void()> setLater = [copy = *source] { /* holds the completion */ };
  Task<int> waiter = source->Task();
  source.reset();
  EXPECT_FALSE(waiter.IsCompleted()) << "a copy is still alive and may set it";
  setLater = nullptr;
  EXPECT_TRUE(waiter.IsCanceled());
}

// --- routine waits inside tasks ---

Task<long> RoutineWaits(std::vector<long>& frames) {
  co_await NextFrame();
  frames.push_back(Time::frameCount());
  co_await WaitFrames(2);
  frames.push_back(Time::frameCount());
  co_await WaitForSeconds(0.05f);  // three frames of 1/60 s
  frames.push_back(Time::frameCount());
  int polls = 0;
  // The counter lives in the coroutine frame, so the captured reference stays valid while
  // suspended. The condition holds on the second poll, which costs two frames.
  co_await WaitUntil([&polls] { return ++polls == 2; });
  frames.push_back(Time::frameCount());
  co_return Time::frameCount();
}

TEST_F(AsyncTaskTest, RoutineWaitsWorkInsideTasks) {
  std::vector<long> frames;
  const long start = world.time().frameCount;
  Task<long> t = RoutineWaits(frames);
  world.StepFrames(10);
  ASSERT_TRUE(t.IsCompleted());
  // The waits add 1, 2, 3 and 2 frames, giving offsets 1, 3, 6 and 8, so ten steps leave two
  // spare.
  EXPECT_EQ(frames, (std::vector<long>{start + 1, start + 3, start + 6, start + 8}));
}

}  // namespace
