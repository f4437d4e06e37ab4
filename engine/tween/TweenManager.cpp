/*
 * Owns the tweens of one world, advances them each frame and carries out kill, complete, restart
 * and similar requests. Tweens live in slots found by index and generation, while active_ lists
 * those to step. Killing a tween just marks it, retires its id and queues its slot; Sweep later
 * frees the memory, so raw pointers held by running loops stay usable through callbacks. Because
 * callbacks can kill or add tweens, the code tests killed again after running them. Tweens nested
 * in a sequence are skipped by the step and by calls that select by target.
 */
#include "engine/tween/TweenManager.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/tween/SequenceCore.hpp"

namespace engine {
namespace {

std::vector<TweenManager*>& LiveManagers() {
  static std::vector<TweenManager*> managers;
  return managers;
}
// Starts at 1 because 0 is the manager value of an empty handle, which FromSerial answers with
// null.
std::uint32_t g_nextSerial = 1;

}  // namespace

TweenManager::TweenManager(World& world) : world_(world), serial_(g_nextSerial++) {
  LiveManagers().push_back(this);
  world.OnPhase(FramePhase::Tweens, [this] {
    const TimeState& t = world_.time();
    Step(t.deltaTime, t.unscaledDeltaTime);
  });
  // Killing at teardown still calls OnKill and resumes waiting coroutines with false. The
  // destructor, by contrast, detaches any remaining waiters without resuming them.
  teardown_ = world.tearingDown.Subscribe([this] { KillAll(false); });
}

TweenManager::~TweenManager() {
  for (Slot& s : slots_)
    if (s.tween) s.tween->DetachWaiters();
  auto& live = LiveManagers();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

// Handles store a serial instead of a pointer, so one that outlives its manager finds nothing here
// rather than reaching freed memory.
TweenManager* TweenManager::FromSerial(std::uint32_t serial) {
  if (serial == 0) return nullptr;
  for (TweenManager* m : LiveManagers())
    if (m->serial_ == serial) return m;
  return nullptr;
}

TweenId TweenManager::Add(std::unique_ptr<detail::TweenCore> tween) {
  std::uint32_t index;
  if (!freeSlots_.empty()) {
    index = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  // Taken after emplace_back, which may move the slots. The raw pointer in active_ is unaffected,
  // since the tween itself stays where it is on the heap.
  Slot& slot = slots_[index];
  detail::TweenCore* t = tween.get();
  t->manager = this;
  t->index = index;
  t->generation = slot.generation;
  slot.tween = std::move(tween);
  active_.push_back(t);
  return {serial_, index, slot.generation};
}

Sequence TweenManager::NewSequence() {
  auto s = std::make_unique<detail::SequenceCore>();
  s->ease.ease = Ease::Linear;
  return Sequence(Add(std::move(s)));
}

detail::TweenCore* TweenManager::Find(TweenId id) const {
  if (id.manager != serial_ || id.index >= slots_.size()) return nullptr;
  const Slot& s = slots_[id.index];
  // A killed tween stays in its slot until Sweep, but its generation has already moved on, so old
  // ids fail at once, even inside its own OnKill.
  if (s.generation != id.generation || !s.tween || s.tween->killed) return nullptr;
  return s.tween.get();
}

void TweenManager::Step(float scaledDelta, float unscaledDelta) {
  Busy busy(*this);
  // Tweens made during the step first move in the next frame.
  const std::size_t n = active_.size();
  // Indexing, unlike iterators, survives active_ growing when a callback adds a tween.
  for (std::size_t i = 0; i < n; ++i) {
    detail::TweenCore* t = active_[i];
    if (t->killed || t->parent) continue;
    // Tested before the playing flag, so paused tweens and kept completed ones also die with their
    // object.
    if (!t->TargetsAlive()) {
      KillTween(*t, false);
      continue;
    }
    if (!t->playing || t->complete) continue;
    float dt = t->unscaled ? unscaledDelta : scaledDelta;
    if (t->delayElapsed < t->delay) {
      t->delayElapsed += dt;
      if (t->delayElapsed < t->delay) continue;
      // Time beyond the delay goes into the move: with delay 0.5, 0.4 already waited and a step of
      // 0.2, the tween advances 0.1.
      dt = t->delayElapsed - t->delay;
      t->delayElapsed = t->delay;
    }
    t->Goto(t->position + dt, true, true);
    // Goto has already resumed the waiters with true, so the false that this kill passes on does
    // not reach them.
    if (!t->killed && t->complete && t->autoKill) KillTween(*t, false);
  }
}

void TweenManager::Sweep() {
  if (dead_.empty() && !listDirty_) return;
  // Must precede the freeing below, because the filter reads killed and parent through these
  // pointers.
  if (listDirty_) {
    active_.erase(std::remove_if(active_.begin(), active_.end(),
                                 [](const detail::TweenCore* t) { return t->killed || t->parent; }),
                  active_.end());
    listDirty_ = false;
  }
  // Freeing a tween runs no game code, so the list cannot change under this loop.
  for (const std::uint32_t index : dead_) {
    slots_[index].tween.reset();
    freeSlots_.push_back(index);
  }
  dead_.clear();
}

void TweenManager::KillTween(detail::TweenCore& t, bool complete) {
  if (t.killed) return;
  Busy busy(*this);
  if (complete && !t.complete && t.TargetsAlive()) {
    // Completing may already have killed the tween through auto-kill or a callback, hence the test
    // that follows.
    CompleteTween(t);
    if (t.killed) return;
  }
  // All marks are set before any callback, so a second kill from OnKill returns at once. Nested
  // tweens die first, and their OnKill runs before the sequence's own.
  t.killed = true;
  t.playing = false;
  ++slots_[t.index].generation;
  dead_.push_back(t.index);
  listDirty_ = true;
  if (t.isSequence)
    for (auto& item : static_cast<detail::SequenceCore&>(t).items)
      if (item.tween) KillTween(*item.tween, false);
  t.Invoke(t.onKill, "OnKill");
  t.ResumeWaiters(false);
}

void TweenManager::CompleteTween(detail::TweenCore& t) {
  if (t.killed) return;
  Busy busy(*this);
  if (!t.EnsureStarted() || t.complete) return;
  t.delayElapsed = t.delay;
  if (t.loops < 0) {
    // Endless: the end of the loop in progress.
    const double d = t.duration;
    // With d 0.5 and position 1.2 the end is 1.5; exactly on a boundary, at 1.0, it is also 1.5.
    // Goto cannot complete a tween of infinite length, so the steps below do it by hand.
    const double end = d > 0 ? (std::floor(t.position / d) + 1) * d : 0;
    t.Goto(end, false, false);
    if (t.killed || t.complete) return;
    t.complete = true;
    t.Invoke(t.onComplete, "OnComplete");
    if (t.killed) return;
    t.ResumeWaiters(true);
  } else {
    t.Goto(t.TotalDuration(), false, true);
  }
  // A nested tween is left alone here; it is killed along with its sequence.
  if (!t.killed && t.complete && t.autoKill && !t.parent) KillTween(t, false);
}

void TweenManager::RestartTween(detail::TweenCore& t, bool includeDelay) {
  if (t.killed) return;
  Busy busy(*this);
  // Shows the start values again using those captured earlier, as started stays set. An unstarted
  // tween skips this and captures them on its first move.
  if (t.started && t.duration > 0) t.Goto(0, false, false);
  if (t.killed) return;
  t.position = 0;
  t.complete = false;
  t.delayElapsed = includeDelay ? 0 : t.delay;
  t.playing = true;
}

void TweenManager::RewindTween(detail::TweenCore& t) {
  if (t.killed) return;
  RestartTween(t, true);
  t.playing = false;
}

void TweenManager::GotoTween(detail::TweenCore& t, float time, bool andPlay) {
  if (t.killed) return;
  Busy busy(*this);
  if (!t.EnsureStarted()) return;
  t.delayElapsed = t.delay;
  // Jumps without OnStart, OnUpdate or OnStepComplete, yet landing on the end still calls
  // OnComplete and may auto-kill.
  t.Goto(std::max(0.0f, time), false, true);
  if (t.killed) return;
  t.playing = andPlay;
  if (t.complete && t.autoKill && !t.parent) KillTween(t, false);
}

bool TweenManager::RefuseNested(const detail::TweenCore& t, const char* what) const {
  if (!t.parent) return false;
  Log::Warning("Tween ", what, ": this tween is inside a Sequence, which controls it; call ", what,
               " on the Sequence instead");
  return true;
}

// Runs fn on each matching tween and counts those for which it returns true; a null target matches
// every top-level tween. Sweep must not run during the second loop, which holds raw pointers. An
// earlier callback may have killed a later match, so killed is tested again.
template <class Fn>
int TweenManager::ForTargets(const void* target, Fn fn) {
  Busy busy(*this);
  // A snapshot: callbacks may add tweens.
  std::vector<detail::TweenCore*> matches;
  for (detail::TweenCore* t : active_)
    if (!t->killed && !t->parent && (target == nullptr || t->target == target)) matches.push_back(t);
  int n = 0;
  for (detail::TweenCore* t : matches) {
    if (t->killed) continue;
    // A tween whose object is gone only dies.
    if (!t->TargetsAlive()) {
      KillTween(*t, false);
      continue;
    }
    if (fn(*t)) ++n;
  }
  return n;
}

int TweenManager::KillAll(bool complete) {
  return ForTargets(nullptr, [&](detail::TweenCore& t) {
    KillTween(t, complete);
    return true;
  });
}

// Null is turned away here and in the similar calls below, since ForTargets would take it to mean
// all tweens.
int TweenManager::Kill(const void* target, bool complete) {
  if (!target) return 0;
  return ForTargets(target, [&](detail::TweenCore& t) {
    KillTween(t, complete);
    return true;
  });
}

int TweenManager::Complete(const void* target) {
  if (!target) return 0;
  return ForTargets(target, [&](detail::TweenCore& t) {
    if (t.complete) return false;
    CompleteTween(t);
    return true;
  });
}

int TweenManager::Rewind(const void* target) {
  if (!target) return 0;
  return ForTargets(target, [&](detail::TweenCore& t) {
    RewindTween(t);
    return true;
  });
}

int TweenManager::Restart(const void* target) {
  if (!target) return 0;
  return ForTargets(target, [&](detail::TweenCore& t) {
    RestartTween(t, true);
    return true;
  });
}

int TweenManager::Pause(const void* target) {
  if (!target) return 0;
  // exchange returns the old flag, so only tweens that were playing are counted.
  return ForTargets(target, [](detail::TweenCore& t) { return std::exchange(t.playing, false); });
}

int TweenManager::Play(const void* target) {
  if (!target) return 0;
  // A completed tween is neither changed nor counted; it needs a restart or a jump back first.
  return ForTargets(target, [](detail::TweenCore& t) { return !t.complete && !std::exchange(t.playing, true); });
}

int TweenManager::PauseAll() {
  return ForTargets(nullptr, [](detail::TweenCore& t) { return std::exchange(t.playing, false); });
}

int TweenManager::PlayAll() {
  return ForTargets(nullptr, [](detail::TweenCore& t) { return !t.complete && !std::exchange(t.playing, true); });
}

// A tween still waiting out its delay counts as tweening. Null here matches tweens without a
// target, not all of them.
bool TweenManager::IsTweening(const void* target) const {
  for (const detail::TweenCore* t : active_)
    if (!t->killed && !t->parent && t->target == target && t->playing && !t->complete) return true;
  return false;
}

int TweenManager::TotalPlaying() const {
  int n = 0;
  for (const detail::TweenCore* t : active_)
    if (!t->killed && !t->parent && t->playing && !t->complete) ++n;
  return n;
}

// Includes paused tweens and completed ones kept without auto-kill; a sequence counts once,
// whatever it contains.
int TweenManager::TotalActive() const {
  int n = 0;
  for (const detail::TweenCore* t : active_)
    if (!t->killed && !t->parent) ++n;
  return n;
}

}  // namespace engine
