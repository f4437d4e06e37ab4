/*
 * Keeps each wait as a pooled node holding a coroutine handle, and resumes it from the world's
 * Routines phase. A wait goes from Add into incoming_, on a later frame through Merge to a heap,
 * the predicate list or straight to ready_, and ends in Complete, which frees the node before it
 * resumes the coroutine. Cancelling a token only queues the node; the next pass over that queue in
 * Tick completes it. The lists name nodes by index and generation, so entries left by a finished
 * wait are recognised and dropped. Waiters kept by others are linked in as well, so teardown can
 * resume them too.
 */
#include "engine/async/TaskScheduler.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"

namespace engine {

using detail::WaitKind;

namespace detail {

bool WaitAwaiter::await_ready() {
  // Returning true skips the suspension, so a wait that begins cancelled or during teardown gets
  // no node. CancelEverything relies on this to run out of work.
  if (token.IsCancellationRequested() || scheduler->ShuttingDown()) {
    outcome.canceled = true;
    return true;
  }
  return false;
}

void WaitAwaiter::Suspend(std::coroutine_handle<> h) { scheduler->Add(h, std::move(request), token, &outcome); }

Task<void> FromRoutineWait(RoutineWait wait) {
  TaskScheduler& s = TaskScheduler::Of(World::Current());
  switch (wait.kind) {
    case RoutineWait::Kind::None:
    case RoutineWait::Kind::NextFrame:
      // An empty routine wait costs a task one frame too, the same as NextFrame.
      return s.Yield();
    case RoutineWait::Kind::Frames:
      return s.DelayFrames(wait.frames);
    case RoutineWait::Kind::Seconds:
      return s.Delay(wait.due, TimeKind::Scaled);
    case RoutineWait::Kind::RealSeconds:
      return s.Delay(wait.due, TimeKind::Unscaled);
    case RoutineWait::Kind::Until:
      return s.WaitUntil(std::move(wait.condition));
    case RoutineWait::Kind::EndOfFrame:
    case RoutineWait::Kind::Routine:
      break;
  }
  // The task returned here has already failed, so the error surfaces at the co_await and not in
  // this call.
  return FromException(std::make_exception_ptr(
      std::logic_error("WaitForEndOfFrame and nested routines are for routines; a task awaits Yield() or a Task")));
}

}  // namespace detail

namespace {

Task<void> RunWait(TaskScheduler* scheduler, detail::WaitRequest request, CancellationToken token) {
  // Named so that it stays in this coroutine's frame at a fixed address: the scheduler writes the
  // result through a pointer to its outcome.
  detail::WaitAwaiter wait{scheduler, std::move(request), std::move(token), {}};
  co_await wait;
}

double CheckedAmount(double value, const char* what) {
  // A NaN key compares false with everything, so it would never fall due and would upset the heap
  // order. Negative lengths become 0, which still means the next frame.
  if (std::isnan(value)) {
    Log::Warning(what, ": the length is not a number; waiting one frame instead");
    return 0;
  }
  return std::max(0.0, value);
}

// Min-heap order on the due key.
struct Later {
  // The standard heap functions keep the greatest item in front; the reversed comparison puts the
  // earliest key there instead.
  bool operator()(const auto& a, const auto& b) const { return a.key > b.key; }
};

// Live schedulers by world (usually one): the free waits find theirs without the service map.
std::vector<std::pair<const World*, TaskScheduler*>>& Registry() {
  static std::vector<std::pair<const World*, TaskScheduler*>> registry;
  return registry;
}

}  // namespace

TaskScheduler::TaskScheduler(World& world) : world_(world) {
  world.OnPhase(FramePhase::Routines, [this] { Tick(); });
  teardown_ = world.tearingDown.Subscribe([this] { CancelEverything(); });
  Registry().emplace_back(&world, this);
}

TaskScheduler::~TaskScheduler() {
  // Runs while this scheduler is still registered, so a free wait called by an unwinding task
  // finds it without asking the world for the service.
  CancelEverything();
  std::erase_if(Registry(), [this](const auto& entry) { return entry.second == this; });
}

TaskScheduler& TaskScheduler::Of(World& world) {
  for (const auto& [w, scheduler] : Registry())
    if (w == &world) return *scheduler;
  return world.Service<TaskScheduler>();
}

// The own flag also covers a scheduler that is destroyed while its world is not shutting down.
bool TaskScheduler::ShuttingDown() const { return tearingDown_ || world_.shuttingDown(); }

Task<void> TaskScheduler::Delay(double seconds, TimeKind kind, CancellationToken token) {
  const WaitKind k = kind == TimeKind::Scaled ? WaitKind::Scaled : WaitKind::Unscaled;
  return RunWait(this, {k, CheckedAmount(seconds, "Delay"), {}}, std::move(token));
}

Task<void> TaskScheduler::DelayFrames(long frames, CancellationToken token) {
  // At least one frame: 0 or -5 waits exactly as long as 1.
  return RunWait(this, {WaitKind::Frames, static_cast<double>(std::max(1L, frames)), {}}, std::move(token));
}

Task<void> TaskScheduler::Yield(CancellationToken token) { return DelayFrames(1, std::move(token)); }

Task<void> TaskScheduler::WaitUntil(std::function<bool()> predicate, CancellationToken token) {
  // Checked here because calling an empty std::function throws, which would otherwise show up only
  // when the wait is polled.
  if (!predicate) {
    Log::Error("WaitUntil: no predicate given; the wait ends at once");
    return CompletedTask();
  }
  return RunWait(this, {WaitKind::Until, 0, std::move(predicate)}, std::move(token));
}

Task<void> TaskScheduler::WaitWhile(std::function<bool()> predicate, CancellationToken token) {
  if (!predicate) {
    Log::Error("WaitWhile: no predicate given; the wait ends at once");
    return CompletedTask();
  }
  return WaitUntil([p = std::move(predicate)] { return !p(); }, std::move(token));
}

Task<void> TaskScheduler::DelayRealtime(double milliseconds, CancellationToken token) {
  return RunWait(this, {WaitKind::Realtime, CheckedAmount(milliseconds, "DelayRealtime"), {}}, std::move(token));
}

double TaskScheduler::RealNow() {
  using namespace std::chrono;
  // Seconds on a clock that never goes backwards, so changing the system time does not disturb
  // realtime waits.
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// A slot is reused, its generation is not: after the wait {4, 7} completes, slot 4 has generation
// 8 and every leftover {4, 7} tests false.
bool TaskScheduler::IsLive(NodeRef ref) const {
  const Node& n = nodes_[ref.index];
  return n.live && n.generation == ref.generation;
}

void TaskScheduler::Add(std::coroutine_handle<> h, detail::WaitRequest request, const CancellationToken& token,
                        detail::WaitOutcome* outcome) {
  std::uint32_t index;
  if (free_.empty()) {
    index = static_cast<std::uint32_t>(nodes_.size());
    nodes_.emplace_back();
  } else {
    index = free_.back();
    free_.pop_back();
  }
  Node& n = nodes_[index];
  n.handle = h;
  n.outcome = outcome;
  n.live = true;
  n.canceled = false;
  n.inHeap = false;
  n.kind = request.kind;
  ++live_;
  const NodeRef ref{index, n.generation};

  const TimeState& t = world_.time();
  // The key is the moment the wait falls due, on the clock of its own kind. A 250 millisecond
  // realtime wait gives now + 0.25 seconds; 3 frames begun in frame 100 give 103. Predicate waits
  // have no due moment and keep 0.
  double key = 0;
  switch (request.kind) {
    case WaitKind::Scaled:
      key = t.time + request.amount;
      break;
    case WaitKind::Unscaled:
      key = t.unscaledTime + request.amount;
      break;
    case WaitKind::Realtime:
      key = RealNow() + request.amount / 1000.0;
      break;
    case WaitKind::Frames:
      key = static_cast<double>(t.frameCount) + request.amount;
      break;
    case WaitKind::Until:
    case WaitKind::Count:
      break;
  }
  // The start frame goes along so that Merge can hold the wait back until a later frame.
  incoming_.push_back({ref, t.frameCount, key, std::move(request.predicate)});
  if (token.CanBeCanceled()) {
    // The callback carries the ref and not a node pointer, so MarkCanceled can tell when the slot
    // has passed to another wait.
    CancellationRegistration reg = token.Register([this, ref] { MarkCanceled(ref); });
    nodes_[index].registration = std::move(reg);
  }
}

// Only marks and queues, because this runs inside the call that cancels: the waiting task is
// resumed later by Tick, not on the canceller's stack. The flag keeps a node from being queued
// twice and makes Complete report a cancellation even if the wait falls due first.
void TaskScheduler::MarkCanceled(NodeRef ref) {
  if (!IsLive(ref)) return;
  Node& n = nodes_[ref.index];
  if (n.canceled) return;
  n.canceled = true;
  canceled_.push_back(ref);
}

// The ref must be live. Everything needed is copied out and the node is freed before the coroutine
// resumes, since the resumed code may at once start a wait that takes this very slot. Nothing may
// touch n after Resume.
void TaskScheduler::Complete(NodeRef ref, std::exception_ptr error, bool canceled) {
  Node& n = nodes_[ref.index];
  const std::coroutine_handle<> h = n.handle;
  detail::WaitOutcome* out = n.outcome;
  // Cancellation wins over an error from the predicate, which is then dropped.
  out->canceled = canceled || n.canceled;
  if (!out->canceled) out->error = std::move(error);
  // The heap item cannot be removed cheaply from the middle, so it stays behind and is counted for
  // CompactHeaps.
  if (n.inHeap) ++stale_[static_cast<int>(n.kind)];
  n.registration.Dispose();
  n.live = false;
  n.inHeap = false;
  ++n.generation;
  n.handle = {};
  n.outcome = nullptr;
  free_.push_back(ref.index);
  --live_;
  Resume(h);
}

void TaskScheduler::Resume(std::coroutine_handle<> h) {
  // Tasks keep their own failures; this catches coroutines of other kinds.
  try {
    h.resume();
  } catch (const std::exception& e) {
    Log::Error("a coroutine resumed by the task scheduler threw: ", e.what());
  } catch (...) {
    Log::Error("a coroutine resumed by the task scheduler threw an unknown error");
  }
}

void TaskScheduler::Tick() {
  // Resumed tasks run inside this function, so a nested call must not walk the same lists again.
  if (ticking_ || tearingDown_) return;
  ticking_ = true;
  const TimeState& t = world_.time();
  // Indexed by WaitKind, so the order must match the enum. The small margins absorb rounding in
  // the sums; for frames, key 103 is not reached at 102.5 but is at 103.5.
  const double now[4] = {t.time + 1e-9, t.unscaledTime + 1e-9, RealNow(), static_cast<double>(t.frameCount) + 0.5};
  // Merging comes first so that waits already due finish in this same tick.
  Merge(t.frameCount, now);
  for (int k = 0; k < 4; ++k) PopDue(static_cast<WaitKind>(k), now[k]);
  PollPredicates();
  for (std::size_t i = 0; i < ready_.size(); ++i) {
    // Moved out, and the size is read again each round, because a resumed task may set off
    // teardown, which clears this list.
    Ready r = std::move(ready_[i]);
    if (IsLive(r.ref)) Complete(r.ref, std::move(r.error), false);
  }
  ready_.clear();
  // Cancellations, including those made by the tasks just resumed.
  while (!canceled_.empty()) {
    // Taken as a batch since resumed tasks may cancel more waits; the outer loop then picks those
    // up. A wait that already completed above can still be listed here, and its dead ref is
    // skipped.
    std::vector<NodeRef> batch = std::move(canceled_);
    canceled_.clear();
    for (NodeRef r : batch)
      if (IsLive(r)) Complete(r, nullptr, true);
  }
  CompactHeaps();
  ticking_ = false;
}

// Waits started in this frame stay out until the next one, so none finishes in the frame it
// started.
void TaskScheduler::Merge(long frame, const double (&now)[4]) {
  std::size_t keep = 0;
  for (std::size_t i = 0; i < incoming_.size(); ++i) {
    Incoming& in = incoming_[i];
    if (!IsLive(in.ref)) continue;
    // A wait begun in frame 12 is kept through frame 12 and sorted in at 13. Kept entries slide
    // down over the handled ones, in their order.
    if (in.startFrame >= frame) {
      if (keep != i) incoming_[keep] = std::move(in);
      ++keep;
      continue;
    }
    Node& n = nodes_[in.ref.index];
    if (n.kind == WaitKind::Until) {
      // Polled later in this tick, so a predicate is first called in the frame after its wait
      // began.
      predicates_.push_back({in.ref, std::move(in.predicate)});
    } else if (in.key <= now[static_cast<int>(n.kind)]) {
      ready_.push_back({in.ref, nullptr});  // already due (next-frame waits): no heap round trip
    } else {
      auto& heap = heaps_[static_cast<int>(n.kind)];
      heap.push_back({in.key, in.ref});
      std::push_heap(heap.begin(), heap.end(), Later{});
      n.inHeap = true;
    }
  }
  incoming_.erase(incoming_.begin() + static_cast<std::ptrdiff_t>(keep), incoming_.end());
}

void TaskScheduler::PopDue(WaitKind kind, double now) {
  const int k = static_cast<int>(kind);
  auto& heap = heaps_[k];
  while (!heap.empty() && heap.front().key <= now) {
    // Moves the earliest item to the back, where it can be popped, and restores the heap among the
    // rest.
    std::pop_heap(heap.begin(), heap.end(), Later{});
    const NodeRef ref = heap.back().ref;
    heap.pop_back();
    if (IsLive(ref)) {
      // The item has left the heap, so Complete must not count it as stale.
      nodes_[ref.index].inHeap = false;
      ready_.push_back({ref, nullptr});
    } else if (stale_[k] > 0) {
      // This was the leftover of a wait that ended early; its count goes with it.
      --stale_[k];
    }
  }
}

void TaskScheduler::PollPredicates() {
  // New predicate waits go to incoming_, so this list does not grow while predicates run.
  std::size_t keep = 0;
  for (std::size_t i = 0; i < predicates_.size(); ++i) {
    PredicateWait& p = predicates_[i];
    // A cancelled wait leaves the list without its predicate being called again; the queue in
    // canceled_ finishes it.
    if (!IsLive(p.ref) || nodes_[p.ref.index].canceled) continue;
    bool done = false;
    std::exception_ptr error;
    try {
      done = p.predicate();
    } catch (...) {
      // A throwing predicate ends its wait, and the error travels through ready_ to the outcome of
      // that wait alone.
      error = std::current_exception();
      done = true;
    }
    if (done) {
      ready_.push_back({p.ref, std::move(error)});
      continue;
    }
    // The test avoids moving an entry onto itself, which could leave its predicate empty.
    if (keep != i) predicates_[keep] = std::move(p);
    ++keep;
  }
  predicates_.erase(predicates_.begin() + static_cast<std::ptrdiff_t>(keep), predicates_.end());
}

// Cancelled long waits leave items behind in their heap; rebuild once they are the majority.
void TaskScheduler::CompactHeaps() {
  for (int k = 0; k < 4; ++k) {
    auto& heap = heaps_[k];
    // With 300 stale items, a heap of 500 is rebuilt and one of 700 is left alone. Below 256 the
    // rebuild is not worth its cost.
    if (stale_[k] < 256 || stale_[k] * 2 < heap.size()) continue;
    std::erase_if(heap, [this](const HeapItem& item) { return !IsLive(item.ref); });
    // Erasing from the middle breaks the heap order, so it is built anew.
    std::make_heap(heap.begin(), heap.end(), Later{});
    stale_[k] = 0;
  }
}

void TaskScheduler::AddExternal(detail::ExternalWaiter& waiter) {
  waiter.scheduler = this;
  // The waiter remembers its position, which lets RemoveExternal work without a search.
  waiter.index = external_.size();
  external_.push_back(&waiter);
}

void TaskScheduler::RemoveExternal(detail::ExternalWaiter& waiter) {
  // Makes a second removal harmless, as the scheduler pointer is cleared at the end.
  if (waiter.scheduler != this) return;
  // The last waiter fills the gap: removing index 0 of three moves the one at index 2 to 0. Its
  // stored index must follow, or its own removal would hit the wrong entry.
  detail::ExternalWaiter* last = external_.back();
  external_[waiter.index] = last;
  last->index = waiter.index;
  external_.pop_back();
  waiter.scheduler = nullptr;
}

void TaskScheduler::CancelEverything() {
  // Set before anything resumes, so that waits begun by unwinding tasks see ShuttingDown and end
  // at once.
  tearingDown_ = true;
  // Unwinding tasks cannot add waits (they are cancelled at once), so this ends.
  while (live_ > 0 || !external_.empty()) {
    for (std::uint32_t i = 0; i < nodes_.size(); ++i)
      if (nodes_[i].live) Complete({i, nodes_[i].generation}, nullptr, true);
    while (!external_.empty()) {
      // Read from the back afresh each time, because resuming one task may remove other waiters.
      detail::ExternalWaiter* w = external_.back();
      RemoveExternal(*w);
      // Unlinks the waiter from its source before the resume, so that a later completion does not
      // resume the same handle again.
      if (w->detach) w->detach(*w);
      w->canceled = true;
      Resume(w->handle);
    }
  }
  // What is left here refers to completed nodes only.
  incoming_.clear();
  predicates_.clear();
  canceled_.clear();
  ready_.clear();
  for (int k = 0; k < 4; ++k) {
    heaps_[k].clear();
    stale_[k] = 0;
  }
}

// The free waits look up the current world when called; the wait then stays with that world's
// scheduler, even if another world becomes current before it ends.
Task<void> Delay(double seconds, TimeKind kind, CancellationToken token) {
  return TaskScheduler::Of(World::Current()).Delay(seconds, kind, std::move(token));
}
Task<void> DelayFrames(long frames, CancellationToken token) {
  return TaskScheduler::Of(World::Current()).DelayFrames(frames, std::move(token));
}
Task<void> Yield(CancellationToken token) { return TaskScheduler::Of(World::Current()).Yield(std::move(token)); }
Task<void> WaitUntil(std::function<bool()> predicate, CancellationToken token) {
  return TaskScheduler::Of(World::Current()).WaitUntil(std::move(predicate), std::move(token));
}
Task<void> WaitWhile(std::function<bool()> predicate, CancellationToken token) {
  return TaskScheduler::Of(World::Current()).WaitWhile(std::move(predicate), std::move(token));
}
Task<void> DelayRealtime(double milliseconds, CancellationToken token) {
  return TaskScheduler::Of(World::Current()).DelayRealtime(milliseconds, std::move(token));
}

}  // namespace engine
