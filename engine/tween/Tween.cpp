/*
 * Implements what callers hold of a tween: handles, the awaiter and the sequence builder. A handle
 * looks its core up by id on each call, so once the tween is gone its queries give zero or false
 * and its commands do nothing. Commands ask the manager's RefuseNested first, because a nested
 * tween is driven by its sequence. The sequence methods edit the item list and the duration
 * through Editable, which refuses once the sequence has started or is nested.
 */
#include "engine/tween/Tween.hpp"

#include <algorithm>
#include <limits>

#include "engine/core/Log.hpp"
#include "engine/tween/SequenceCore.hpp"
#include "engine/tween/TweenManager.hpp"

namespace engine {

// --- awaiter ---

TweenAwaiter::~TweenAwaiter() {
  // A set core_ means this awaiter is still listed in the core's waiters. If the coroutine is
  // destroyed while waiting, its address has to leave the list or it would dangle there. The core
  // must exist for as long as core_ is set.
  if (core_) {
    auto& w = core_->waiters;
    w.erase(std::remove(w.begin(), w.end(), this), w.end());
  }
}

// Neither a vanished nor a finished tween suspends the coroutine; completed_ tells the two apart.
bool TweenAwaiter::await_ready() {
  const TweenHandleBase handle(id_);
  detail::TweenCore* c = handle.Core();
  if (!c) {
    completed_ = false;
    return true;
  }
  if (c->complete) {
    completed_ = true;
    return true;
  }
  return false;
}

bool TweenAwaiter::await_suspend(std::coroutine_handle<> handle) {
  detail::TweenCore* c = TweenHandleBase(id_).Core();
  // Returning false resumes the coroutine at once, so it does not wait for a tween that is gone.
  if (!c) return false;
  core_ = c;
  handle_ = handle;
  c->waiters.push_back(this);
  return true;
}

// --- handles ---

detail::TweenCore* TweenHandleBase::Core() const {
  TweenManager* m = TweenManager::FromSerial(id_.manager);
  return m ? m->Find(id_) : nullptr;
}

bool TweenHandleBase::IsPlaying() const {
  const detail::TweenCore* c = Core();
  if (!c) return false;
  // The sequence drives a nested tween, so the child's own playing flag is not consulted.
  if (c->parent) return c->parent->playing && !c->parent->complete && !c->complete;
  return c->playing && !c->complete;
}

bool TweenHandleBase::IsComplete() const {
  const detail::TweenCore* c = Core();
  return c && c->complete;
}

float TweenHandleBase::Elapsed(bool includeLoops) const {
  const detail::TweenCore* c = Core();
  if (!c) return 0;
  if (includeLoops || c->duration <= 0) return static_cast<float>(c->position);
  // With loops of 2 s and two of them completed, position 5 gives 1. At the end of three loops,
  // position 6 leaves 0 and the full 2 is returned instead.
  const double inLoop = c->position - static_cast<double>(c->duration) * c->CompletedLoops();
  // At the end of the last loop the loop in progress is the last one, fully played.
  return static_cast<float>(c->complete && inLoop <= 0 ? c->duration : inLoop);
}

float TweenHandleBase::Duration(bool includeLoops) const {
  const detail::TweenCore* c = Core();
  if (!c) return 0;
  return includeLoops ? static_cast<float>(c->TotalDuration()) : c->duration;
}

int TweenHandleBase::CompletedLoops() const {
  const detail::TweenCore* c = Core();
  return c ? c->CompletedLoops() : 0;
}

int TweenHandleBase::Loops() const {
  const detail::TweenCore* c = Core();
  return c ? c->loops : 0;
}

void TweenHandleBase::Kill(bool complete) const {
  if (detail::TweenCore* c = Core())
    if (!c->manager->RefuseNested(*c, "Kill")) c->manager->KillTween(*c, complete);
}

void TweenHandleBase::Complete() const {
  if (detail::TweenCore* c = Core())
    if (!c->manager->RefuseNested(*c, "Complete")) c->manager->CompleteTween(*c);
}

void TweenHandleBase::Restart(bool includeDelay) const {
  if (detail::TweenCore* c = Core())
    if (!c->manager->RefuseNested(*c, "Restart")) c->manager->RestartTween(*c, includeDelay);
}

void TweenHandleBase::Rewind() const {
  if (detail::TweenCore* c = Core())
    if (!c->manager->RefuseNested(*c, "Rewind")) c->manager->RewindTween(*c);
}

void TweenHandleBase::TogglePause() const {
  if (detail::TweenCore* c = Core())
    if (!c->manager->RefuseNested(*c, "TogglePause")) c->playing = !c->playing;
}

void TweenHandleBase::Goto(float time, bool andPlay) const {
  if (detail::TweenCore* c = Core())
    if (!c->manager->RefuseNested(*c, "Goto")) c->manager->GotoTween(*c, time, andPlay);
}

void TweenHandleBase::DoPause() const {
  if (detail::TweenCore* c = Core())
    if (!c->manager->RefuseNested(*c, "Pause")) c->playing = false;
}

void TweenHandleBase::DoPlay() const {
  if (detail::TweenCore* c = Core())
    if (!c->manager->RefuseNested(*c, "Play")) c->playing = true;
}

Tween Tween::From(bool isRelative) const {
  detail::TweenCore* c = Core();
  if (!c) return *this;
  if (c->isSequence || c->started) {
    Log::Warning("Tween From: only a value tween that has not started can become a From tween");
    return *this;
  }
  // Both flags must be set before the calls below, because Startup reads them to work out the
  // start value and the change.
  c->isFrom = true;
  c->relative = isRelative;
  // Jump to the start value at once; the tween itself (and its delay) starts with its first frame.
  if (c->duration > 0)
    c->Goto(0, false, false);
  else
    c->EnsureStarted();
  return *this;
}

// --- sequences ---

namespace {
enum AddMode { kAppend = 0, kJoin = 1, kInsert = 2 };

// Returns null silently for a dead handle and with a warning for a sequence that can no longer be
// edited; the callers then leave everything as it was.
detail::SequenceCore* Editable(const TweenHandleBase& handle, const char* what) {
  detail::TweenCore* c = handle.Core();
  if (!c) return nullptr;
  if (!c->isSequence) return nullptr;
  if (c->started || c->position > 0 || c->delayElapsed > 0 || c->parent) {
    Log::Warning("Sequence ", what,
                 ": the sequence has already started or is nested; build a sequence completely in the frame "
                 "it is made");
    return nullptr;
  }
  return static_cast<detail::SequenceCore*>(c);
}

void Grow(detail::SequenceCore& s, double end) {
  s.duration = static_cast<float>(std::max(static_cast<double>(s.duration), end));
}
}  // namespace

Sequence Sequence::Add(TweenId childId, int mode, float atTime) const {
  detail::SequenceCore* s = Editable(*this, mode == kAppend ? "Append" : mode == kJoin ? "Join" : "Insert");
  if (!s) return *this;
  detail::TweenCore* c = TweenHandleBase(childId).Core();
  if (!c) {
    Log::Warning("Sequence: the tween to add is no longer active (killed or completed)");
    return *this;
  }
  if (c == s || c->parent) {
    Log::Warning("Sequence: a tween can be in one sequence only, and not in itself");
    return *this;
  }
  if (c->manager != s->manager) {
    Log::Warning("Sequence: the tween belongs to another world");
    return *this;
  }
  // The test is on startFired and not on started, because From may already have run the startup of
  // a tween made in this frame.
  if (c->startFired || c->position > 0 || c->delayElapsed > 0) {
    Log::Warning("Sequence: the tween is already playing; add tweens in the frame they are made");
    return *this;
  }
  // An endless child would have no finite end to place on the timeline.
  if (c->loops < 0) {
    Log::Warning("Sequence: a nested tween cannot loop forever; it plays one loop");
    c->loops = 1;
  }
  // Appending a 1 s tween to an empty sequence puts it at 0..1. Joining a 2 s tween with a delay
  // of 0.5 counts from the same 0 and gives 0.5..2.5, so the next Append begins at 2.5. Join
  // leaves lastInsert alone, so several joins share one starting point.
  double at = atTime;
  if (mode == kAppend) at = s->duration;
  if (mode == kJoin) at = s->lastInsert;
  if (mode != kJoin) s->lastInsert = at;
  const double start = at + c->delay;
  const double end = start + c->TotalDuration();
  s->items.push_back({start, end, c, {}});
  Grow(*s, end);
  c->parent = s;
  s->manager->MarkNested();
  return *this;
}

Sequence Sequence::Append(const Tween& tween) const { return Add(tween.Id(), kAppend, 0); }
Sequence Sequence::Append(const Sequence& sequence) const { return Add(sequence.Id(), kAppend, 0); }
Sequence Sequence::Join(const Tween& tween) const { return Add(tween.Id(), kJoin, 0); }
Sequence Sequence::Join(const Sequence& sequence) const { return Add(sequence.Id(), kJoin, 0); }
Sequence Sequence::Insert(float atTime, const Tween& tween) const {
  return Add(tween.Id(), kInsert, std::max(0.0f, atTime));
}
Sequence Sequence::Insert(float atTime, const Sequence& sequence) const {
  return Add(sequence.Id(), kInsert, std::max(0.0f, atTime));
}

Sequence Sequence::AppendInterval(float seconds) const {
  if (detail::SequenceCore* s = Editable(*this, "AppendInterval")) {
    // A Join after the interval therefore starts together with it, not after it.
    s->lastInsert = s->duration;
    s->duration += std::max(0.0f, seconds);
  }
  return *this;
}

Sequence Sequence::PrependInterval(float seconds) const {
  if (detail::SequenceCore* s = Editable(*this, "PrependInterval")) {
    // All times move together, so a later Join still lines up with its tween: a shift of 1 takes
    // an item at 2..3 to 3..4 and a lastInsert of 2 to 3.
    const double shift = std::max(0.0f, seconds);
    for (auto& item : s->items) {
      item.start += shift;
      item.end += shift;
    }
    s->lastInsert += shift;
    s->duration += static_cast<float>(shift);
  }
  return *this;
}

Sequence Sequence::AppendCallback(std::function<void()> callback) const {
  // The callback takes no time and leaves lastInsert alone, so a later Join still lines up with
  // the last tween added.
  if (detail::SequenceCore* s = Editable(*this, "AppendCallback"))
    s->items.push_back({s->duration, s->duration, nullptr, std::move(callback)});
  return *this;
}

Sequence Sequence::PrependCallback(std::function<void()> callback) const {
  // At the front of the list it runs before the other items at 0, since forward play visits items
  // in list order. Nothing is shifted in time.
  if (detail::SequenceCore* s = Editable(*this, "PrependCallback"))
    s->items.insert(s->items.begin(), {0, 0, nullptr, std::move(callback)});
  return *this;
}

Sequence Sequence::InsertCallback(float atTime, std::function<void()> callback) const {
  if (detail::SequenceCore* s = Editable(*this, "InsertCallback")) {
    const double at = std::max(0.0f, atTime);
    s->items.push_back({at, at, nullptr, std::move(callback)});
    // A callback past the end lengthens the sequence; playback would not reach it otherwise.
    Grow(*s, at);
  }
  return *this;
}

// --- routines ---

detail::RoutineAwait WaitForCompletionRoutine(const TweenHandleBase& tween) {
  // The lambda copies the id, so the caller's handle may go away. A tween killed early ends the
  // wait too; testing completion alone would leave the routine waiting forever.
  return WaitUntil([t = TweenHandleBase(tween.Id())] { return !t.IsActive() || t.IsComplete(); });
}

detail::RoutineAwait WaitForKillRoutine(const TweenHandleBase& tween) {
  // Completion alone does not end this wait while the tween stays active.
  return WaitUntil([t = TweenHandleBase(tween.Id())] { return !t.IsActive(); });
}

}  // namespace engine
