/*
 * Moves one tween along its timeline and reports to callbacks and waiting coroutines. Goto does
 * the central work: it has the start values captured on first use, shows the new state through
 * Render, then stores position and completion before OnUpdate, OnStepComplete and OnComplete run.
 * A setter or callback may move or kill this same tween, so Goto keeps checking whether its move
 * is still the current one. Exceptions from callbacks and resumed coroutines are logged and go no
 * further.
 */
#include "engine/tween/TweenCore.hpp"

#include <algorithm>
#include <exception>
#include <limits>
#include <utility>

#include "engine/core/Log.hpp"
#include "engine/tween/Tween.hpp"

namespace engine::detail {
namespace {

struct LoopPoint {
  int loop;
  double pos;
};

}  // namespace

TweenCore::~TweenCore() { DetachWaiters(); }

// The length test comes first: an endless tween of zero length totals 0 and so completes on its
// first move.
double TweenCore::TotalDuration() const {
  if (duration <= 0) return 0;
  if (loops < 0) return std::numeric_limits<double>::infinity();
  return static_cast<double>(duration) * loops;
}

int TweenCore::CompletedLoops() const {
  if (duration <= 0) return complete ? 1 : 0;
  const int n = static_cast<int>(position / duration);
  return loops > 0 ? std::min(n, loops) : n;
}

bool TweenCore::EnsureStarted() {
  if (started) return true;
  if (!TargetsAlive()) return false;
  // Set before Startup, so a getter that moves this same tween cannot capture the start values
  // twice.
  started = true;
  Startup();
  return true;
}

bool TweenCore::Goto(double to, bool callbacks, bool fireComplete) {
  if (killed || !EnsureStarted()) return false;
  const std::uint64_t serial = ++moveSerial;
  // A nested Goto raises moveSerial; the outer move then leaves without overwriting the newer
  // position.
  auto interrupted = [&] { return killed || moveSerial != serial; };
  if (callbacks && !startFired) {
    startFired = true;
    Invoke(onStart, "OnStart");
    if (interrupted()) return false;
  }

  const double total = TotalDuration();
  const double d = duration;
  to = std::clamp(to, 0.0, total);
  const double from = position;
  int steps = 0;
  if (d <= 0) {
    // An instant tween ends on its first move.
    if (!complete) {
      Render(0, 0, callbacks);
      if (interrupted()) return false;
      steps = 1;
    }
  } else if (to > from) {
    // Shows each loop end passed, then the remainder. With d 0.5, going from 0.4 to 1.2 renders
    // loop 0 at 0.5, loop 1 at 0.5 and loop 2 at 0.2, and counts two steps.
    double k = std::floor(from / d) + 1;
    for (; k * d <= to; k += 1) {
      Render(static_cast<int>(k - 1), static_cast<float>(d), callbacks);
      ++steps;
      if (interrupted()) return false;
    }
    const double base = (k - 1) * d;
    if (to > base) {
      Render(static_cast<int>(k - 1), static_cast<float>(to - base), callbacks);
      if (interrupted()) return false;
    }
  } else if (to < from || !rendered) {
    // Going back renders just the destination and counts no steps. An exact boundary belongs to
    // the earlier loop's end: with d 0.5, time 1.0 becomes loop 1 at 0.5, not loop 2 at 0.
    LoopPoint p{0, 0};
    if (to > 0) {
      p.loop = static_cast<int>(std::floor(to / d));
      p.pos = to - p.loop * d;
      if (p.pos <= 0 && p.loop > 0) {
        --p.loop;
        p.pos = d;
      }
      if (loops > 0 && p.loop >= loops) {
        p.loop = loops - 1;
        p.pos = d;
      }
    }
    Render(p.loop, static_cast<float>(p.pos), callbacks);
    if (interrupted()) return false;
  }
  rendered = true;
  position = d <= 0 ? 0 : to;
  const bool wasComplete = complete;
  complete = d <= 0 ? true : to >= total;

  if (callbacks) {
    Invoke(onUpdate, "OnUpdate");
    if (interrupted()) return false;
    for (int i = 0; i < steps; ++i) {
      Invoke(onStepComplete, "OnStepComplete");
      if (interrupted()) return false;
    }
  }
  // Moving again to the end of a complete tween does not repeat OnComplete.
  if (complete && !wasComplete) {
    if (fireComplete) {
      Invoke(onComplete, "OnComplete");
      if (killed) return false;
    }
    ResumeWaiters(true);
    return true;
  }
  return false;
}

void TweenCore::ResumeWaiters(bool completed) {
  // One at a time: a resumed coroutine may destroy other waiting coroutines, whose awaiters then
  // leave this list themselves.
  while (!waiters.empty()) {
    TweenAwaiter* w = waiters.front();
    waiters.erase(waiters.begin());
    // The awaiter is unlinked and its handle copied first, because resuming may destroy the
    // coroutine frame that holds it.
    w->core_ = nullptr;
    w->completed_ = completed;
    const std::coroutine_handle<> h = w->handle_;
    try {
      h.resume();
    } catch (const std::exception& e) {
      Log::Error("a coroutine awaiting a tween threw: ", e.what());
    } catch (...) {
      Log::Error("a coroutine awaiting a tween threw an unknown error");
    }
  }
}

void TweenCore::DetachWaiters() {
  for (TweenAwaiter* w : waiters) {
    w->core_ = nullptr;
    w->completed_ = false;
  }
  waiters.clear();
}

void TweenCore::Invoke(const std::function<void()>& fn, const char* what) {
  if (!fn) return;
  // A copy: the callback may replace itself while it runs.
  const std::function<void()> call = fn;
  try {
    call();
  } catch (const std::exception& e) {
    Log::Error("tween ", what, " threw: ", e.what());
  } catch (...) {
    Log::Error("tween ", what, " threw an unknown error");
  }
}

}  // namespace engine::detail
