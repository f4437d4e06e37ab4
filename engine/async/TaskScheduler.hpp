#pragma once

// Frame and time waits of tasks, resumed at FramePhase::Routines of the world's frame.
//
// Every wait counts from the call that starts it and never finishes in the frame it started.
// A cancelled wait resumes its task with OperationCanceledException at the next tick (at once
// when the token is already cancelled). When the world tears down, every pending wait is
// cancelled at once so that suspended task chains unwind and free their frames; waits started
// after that are cancelled immediately.

#include <chrono>
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <vector>

#include "engine/async/Cancellation.hpp"
#include "engine/async/Task.hpp"
#include "engine/core/Event.hpp"

namespace engine {

class World;
class TaskScheduler;

namespace detail {

struct WaitOutcome {
  bool canceled = false;
  std::exception_ptr error;
};

enum class WaitKind : std::uint8_t { Scaled = 0, Unscaled, Realtime, Frames, Until, Count };

struct WaitRequest {
  WaitKind kind = WaitKind::Frames;
  double amount = 1;  // seconds, milliseconds or frames
  std::function<bool()> predicate;
};

// Suspends the awaiting coroutine on the scheduler.
struct WaitAwaiter {
  TaskScheduler* scheduler;
  WaitRequest request;
  CancellationToken token;
  WaitOutcome outcome;

  bool await_ready();
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) {
    static_assert(!kIsRoutinePromise<P>, "task waits are for tasks; a routine uses WaitForSeconds and friends");
    Suspend(h);
  }
  void await_resume() const {
    if (outcome.error) std::rethrow_exception(outcome.error);
    if (outcome.canceled) throw OperationCanceledException();
  }

 private:
  void Suspend(std::coroutine_handle<> h);
};

// A coroutine waiting on a CompletionSource; the scheduler keeps a list of them so that world
// teardown can cancel them.
struct ExternalWaiter {
  std::coroutine_handle<> handle;
  TaskScheduler* scheduler = nullptr;
  std::size_t index = 0;
  bool canceled = false;
  // Takes the waiter out of whatever it waits on.
  void (*detach)(ExternalWaiter&) = nullptr;
};

}  // namespace detail

class TaskScheduler {
 public:
  explicit TaskScheduler(World& world);
  ~TaskScheduler();
  TaskScheduler(const TaskScheduler&) = delete;
  TaskScheduler& operator=(const TaskScheduler&) = delete;

  Task<void> Delay(double seconds, TimeKind kind = TimeKind::Scaled, CancellationToken token = {});
  Task<void> DelayFrames(long frames, CancellationToken token = {});
  Task<void> Yield(CancellationToken token = {});
  Task<void> WaitUntil(std::function<bool()> predicate, CancellationToken token = {});
  Task<void> WaitWhile(std::function<bool()> predicate, CancellationToken token = {});
  Task<void> DelayRealtime(double milliseconds, CancellationToken token = {});

  // The scheduler of a world, made on first use (a faster path to world.Service<TaskScheduler>()).
  static TaskScheduler& Of(World& world);

  // Once the world is tearing down every wait is cancelled as soon as it starts.
  bool ShuttingDown() const;
  std::size_t PendingCount() const { return live_ + external_.size(); }

  // The per-frame step (registered at FramePhase::Routines).
  void Tick();

  // Used by the awaiters.
  void Add(std::coroutine_handle<> h, detail::WaitRequest request, const CancellationToken& token,
           detail::WaitOutcome* outcome);
  void AddExternal(detail::ExternalWaiter& waiter);
  void RemoveExternal(detail::ExternalWaiter& waiter);

 private:
  struct NodeRef {
    std::uint32_t index;
    std::uint32_t generation;
  };
  struct Node {
    std::coroutine_handle<> handle;
    detail::WaitOutcome* outcome = nullptr;
    CancellationRegistration registration;
    std::uint32_t generation = 0;
    bool live = false;
    bool canceled = false;
    detail::WaitKind kind = detail::WaitKind::Frames;
    bool inHeap = false;
  };
  struct Incoming {
    NodeRef ref;
    long startFrame;
    double key;
    std::function<bool()> predicate;
  };
  struct HeapItem {
    double key;
    NodeRef ref;
  };
  struct PredicateWait {
    NodeRef ref;
    std::function<bool()> predicate;
  };
  struct Ready {
    NodeRef ref;
    std::exception_ptr error;
  };

  bool IsLive(NodeRef ref) const;
  void MarkCanceled(NodeRef ref);
  // Frees the node and resumes its coroutine with the outcome.
  void Complete(NodeRef ref, std::exception_ptr error, bool canceled);
  void Resume(std::coroutine_handle<> h);
  void Merge(long frame, const double (&now)[4]);
  void PopDue(detail::WaitKind kind, double now);
  void PollPredicates();
  void CompactHeaps();
  void CancelEverything();
  static double RealNow();

  World& world_;
  std::vector<Node> nodes_;
  std::vector<std::uint32_t> free_;
  std::vector<Incoming> incoming_;
  std::vector<HeapItem> heaps_[4];
  std::size_t stale_[4] = {0, 0, 0, 0};
  std::vector<PredicateWait> predicates_;
  std::vector<NodeRef> canceled_;
  std::vector<Ready> ready_;
  std::vector<detail::ExternalWaiter*> external_;
  std::size_t live_ = 0;
  Subscription teardown_;
  bool tearingDown_ = false;
  bool ticking_ = false;
};

// The waits on World::Current()'s scheduler.
Task<void> Delay(double seconds, TimeKind kind = TimeKind::Scaled, CancellationToken token = {});
Task<void> DelayFrames(long frames, CancellationToken token = {});
// Resumes in the next frame.
Task<void> Yield(CancellationToken token = {});
// The predicate is checked once per frame from the next frame on; an exception it throws ends
// the wait with that exception. (The one-argument forms are the routine waits of Routine.hpp,
// which tasks may await too.)
Task<void> WaitUntil(std::function<bool()> predicate, CancellationToken token);
Task<void> WaitWhile(std::function<bool()> predicate, CancellationToken token);
// Wall-clock milliseconds (steady clock), polled each frame on the main thread.
Task<void> DelayRealtime(double milliseconds, CancellationToken token = {});

}  // namespace engine
