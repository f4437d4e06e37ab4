/*
 * Runs coroutines one step at a time. A wait function fills in a RoutineWait, co_await moves it
 * into the coroutine's promise, and Tick resumes the routines whose wait Ready finds to be over.
 * Ending a routine only marks its entry dead and queues its index; Sweep frees the frame once
 * depth_ is back to zero. Entries are found by index through byId_, so code that moves them has to
 * update that map too.
 */
#include "engine/core/Routine.hpp"

#include <algorithm>
#include <exception>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"

namespace engine {

// Rethrows the exception in flight to read its message. Since it returns normally, the coroutine
// goes on to its final suspend, done() turns true, and ResumeEntry ends the routine as if it had
// finished.
void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error("routine threw: ", e.what());
  } catch (...) {
    Log::Error("routine threw an unknown error");
  }
}

namespace detail {
void RoutineAwait::await_suspend(Routine::Handle h) {
  const TimeState& t = World::Current().time();
  wait.frame = t.frameCount;
  // Until here due is a length of time; now it becomes a moment on the clock: 2 seconds awaited at
  // time 10 gives 12. The count starts at the co_await, not when the awaitable was made.
  if (wait.kind == RoutineWait::Kind::Seconds) wait.due += t.time;
  if (wait.kind == RoutineWait::Kind::RealSeconds) wait.due += t.unscaledTime;
  h.promise().wait = std::move(wait);
}
}  // namespace detail

using Kind = RoutineWait::Kind;

namespace {
RoutineWait MakeWait(Kind kind) {
  RoutineWait w;
  w.kind = kind;
  return w;
}
detail::RoutineAwait Make(Kind kind) {
  detail::RoutineAwait a;
  a.wait = MakeWait(kind);
  return a;
}
}  // namespace

detail::RoutineAwait NextFrame() { return Make(Kind::NextFrame); }
detail::RoutineAwait WaitFrames(long frames) {
  RoutineWait w = MakeWait(Kind::Frames);
  // Zero or a negative count still waits one frame.
  w.frames = std::max(1L, frames);
  detail::RoutineAwait a;
  a.wait = std::move(w);
  return a;
}
detail::RoutineAwait WaitForSeconds(float seconds) {
  RoutineWait w = MakeWait(Kind::Seconds);
  w.due = seconds;
  detail::RoutineAwait a;
  a.wait = std::move(w);
  return a;
}
detail::RoutineAwait WaitForSecondsRealtime(float seconds) {
  RoutineWait w = MakeWait(Kind::RealSeconds);
  w.due = seconds;
  detail::RoutineAwait a;
  a.wait = std::move(w);
  return a;
}
detail::RoutineAwait WaitUntil(std::function<bool()> condition) {
  RoutineWait w = MakeWait(Kind::Until);
  w.condition = std::move(condition);
  detail::RoutineAwait a;
  a.wait = std::move(w);
  return a;
}
detail::RoutineAwait WaitWhile(std::function<bool()> condition) {
  return WaitUntil([c = std::move(condition)] { return !c(); });
}
detail::RoutineAwait WaitForEndOfFrame() { return Make(Kind::EndOfFrame); }

RoutineScheduler::~RoutineScheduler() { DestroyAll(); }

RoutineHandle RoutineScheduler::Start(Behaviour& host, Routine routine) {
  Routine::Handle h = routine.Release();
  if (!h) return {};
  if (!host.gameObject().activeInHierarchy()) {
    Log::Warning("routine could not be started: '", host.gameObject().name(), "' is inactive");
    // Release took the frame away from the Routine object, so nothing else would destroy it on
    // this path.
    h.destroy();
    return {};
  }
  const std::uint64_t id = ++nextId_;
  byId_[id] = entries_.size();
  byHost_[&host].push_back(id);
  entries_.push_back({id, h, &host, Ref<Behaviour>(&host)});
  // The first step runs at once. When Start is called from inside another routine's step, depth_
  // is still above zero and the Sweep below does nothing.
  ResumeEntry(entries_.size() - 1);
  Sweep();
  return {id};
}

void RoutineScheduler::ResumeEntry(std::size_t index) {
  const Routine::Handle h = entries_[index].handle;
  const std::uint64_t prev = running_;
  running_ = entries_[index].id;
  ++depth_;
  h.resume();
  --depth_;
  running_ = prev;
  // The step may have started routines and so moved entries_ in memory, which is why the entry is
  // looked up again by index. The index and the frame still hold, because Sweep cannot run while
  // depth_ is raised.
  if (h.done()) Kill(entries_[index]);
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  if (auto it = byId_.find(handle.id); it != byId_.end()) Kill(entries_[it->second]);
}

void RoutineScheduler::StopAllOf(const Behaviour& host) {
  auto it = byHost_.find(&host);
  if (it == byHost_.end()) return;
  // Kill leaves byHost_ and byId_ alone, so the list being walked does not change; ids leave both
  // maps in Sweep.
  for (std::uint64_t id : it->second) Kill(entries_[byId_.at(id)]);
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  auto it = byId_.find(handle.id);
  // A stopped routine stays in byId_ until the next Sweep, so the dead flag has to be asked as
  // well.
  return it != byId_.end() && !entries_[it->second].dead;
}

std::size_t RoutineScheduler::Count() const {
  return static_cast<std::size_t>(
      std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.dead; }));
}

detail::RoutineAwait RoutineScheduler::Await(Behaviour& host, Routine routine) {
  RoutineWait w = MakeWait(Kind::Routine);
  // The child takes its first step here, before the caller suspends. If it ends at once, or could
  // not start and has id 0, Ready finds no running child and the caller goes on at the next
  // ordinary Tick.
  w.child = Start(host, std::move(routine)).id;
  detail::RoutineAwait a;
  a.wait = std::move(w);
  return a;
}

bool RoutineScheduler::Ready(const RoutineWait& w, bool endOfFrame) const {
  const TimeState& t = world_.time();
  if (endOfFrame) return w.kind == Kind::EndOfFrame;
  switch (w.kind) {
    case Kind::None:
    case Kind::NextFrame:
      return t.frameCount > w.frame;
    case Kind::Frames:
      // A wait for 3 frames begun in frame 10 is over in frame 13.
      return t.frameCount - w.frame >= w.frames;
    case Kind::Seconds:
      // The frame test makes even a wait of 0 seconds last until a later frame; 1e-9 absorbs
      // rounding in the summed time.
      return t.frameCount > w.frame && t.time + 1e-9 >= w.due;
    case Kind::RealSeconds:
      return t.frameCount > w.frame && t.unscaledTime + 1e-9 >= w.due;
    case Kind::Until:
      return t.frameCount > w.frame && w.condition && w.condition();
    case Kind::EndOfFrame:
      return false;
    case Kind::Routine:
      return !IsRunning({w.child});
  }
  return false;
}

void RoutineScheduler::Tick(bool endOfFrame) {
  ++depth_;
  // Routines started during this pass land past n. They have already had their first step and are
  // first asked in the next pass.
  const std::size_t n = entries_.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (entries_[i].dead) continue;
    if (!entries_[i].hostRef) {
      Kill(entries_[i]);
      continue;
    }
    bool ready = false;
    try {
      ready = Ready(entries_[i].handle.promise().wait, endOfFrame);
    } catch (const std::exception& ex) {
      Log::Error("routine wait condition threw: ", ex.what());
      Kill(entries_[i]);
      continue;
    }
    if (ready) ResumeEntry(i);
  }
  --depth_;
  Sweep();
}

// Frames are freed only when no routine is running, since a routine may stop itself or its
// caller in the middle of a step. Freeing looks at the ended routines only; the slots they leave
// close up once they are half of the list, so that starting one routine costs no walk of all.
void RoutineScheduler::Sweep() {
  if (depth_ != 0 || dying_.empty()) return;
  ++depth_;  // a frame's destruction may start or stop routines: they wait for the next sweep
  sweeping_.swap(dying_);
  std::sort(sweeping_.begin(), sweeping_.end());
  for (std::size_t index : sweeping_) {
    Entry& e = entries_[index];
    e.handle.destroy();
    e.handle = {};
    byId_.erase(e.id);
    if (auto host = byHost_.find(e.host); host != byHost_.end()) {
      std::erase(host->second, e.id);
      if (host->second.empty()) byHost_.erase(host);
    }
    ++freed_;
  }
  sweeping_.clear();
  --depth_;
  // With 10 slots, 4 freed ones stay and the 5th closes the list up. Indices still queued in
  // dying_ would point at the wrong entries after a move, so then it waits.
  if (freed_ * 2 < entries_.size() || !dying_.empty()) return;
  std::size_t w = 0;
  for (std::size_t r = 0; r < entries_.size(); ++r) {
    Entry& e = entries_[r];
    if (e.dead) continue;
    if (w != r) {
      byId_[e.id] = w;
      entries_[w] = std::move(e);
    }
    ++w;
  }
  entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(w), entries_.end());
  freed_ = 0;
}

void RoutineScheduler::DestroyAll() {
  // Swept entries that still hold a slot have an empty handle, so no frame is destroyed twice.
  for (auto& e : entries_)
    if (e.handle) e.handle.destroy();
  entries_.clear();
  dying_.clear();
  freed_ = 0;
  byId_.clear();
  byHost_.clear();
}

}  // namespace engine
