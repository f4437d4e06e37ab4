#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Object.hpp"

namespace engine {

class Behaviour;
class RoutineScheduler;

// What a suspended routine waits for.
struct RoutineWait {
  enum class Kind { None, NextFrame, Frames, Seconds, RealSeconds, Until, EndOfFrame, Routine } kind = Kind::None;
  long frame = 0;   // frame count when the wait began
  long frames = 0;  // for Frames
  double due = 0;   // for Seconds / RealSeconds
  std::function<bool()> condition;
  std::uint64_t child = 0;  // for Routine
};

// A frame-loop routine: a coroutine hosted by a Behaviour. Its first step runs inside
// StartRoutine; it ends silently when its host is destroyed or its object deactivated.
class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  Handle handle_;
};

// Returned by StartRoutine; Stop() ends the routine. Empty when the routine finished in its
// first step.
struct RoutineHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

namespace detail {
struct RoutineAwait {
  RoutineWait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};
}  // namespace detail

// Awaitables for routines.
detail::RoutineAwait NextFrame();
detail::RoutineAwait WaitFrames(long frames);
detail::RoutineAwait WaitForSeconds(float seconds);          // scaled game time
detail::RoutineAwait WaitForSecondsRealtime(float seconds);  // unscaled time
detail::RoutineAwait WaitUntil(std::function<bool()> condition);
detail::RoutineAwait WaitWhile(std::function<bool()> condition);
detail::RoutineAwait WaitForEndOfFrame();

class RoutineScheduler {
 public:
  explicit RoutineScheduler(class World& world) : world_(world) {}
  ~RoutineScheduler();

  RoutineHandle Start(Behaviour& host, Routine routine);
  void Stop(RoutineHandle handle);
  void StopAllOf(const Behaviour& host);
  bool IsRunning(RoutineHandle handle) const;
  std::size_t Count() const;

  // Await a nested routine: it runs with the same host and the caller resumes when it ends.
  detail::RoutineAwait Await(Behaviour& host, Routine routine);

  void Tick(bool endOfFrame);
  void DestroyAll();

 private:
  struct Entry {
    std::uint64_t id;
    Routine::Handle handle;
    Behaviour* host;
    Ref<Behaviour> hostRef;
    bool dead = false;
  };
  bool Ready(const RoutineWait& w, bool endOfFrame) const;
  void Sweep();
  void ResumeEntry(std::size_t index);
  void Kill(Entry& e) {
    if (e.dead) return;
    e.dead = true;
    dying_.push_back(static_cast<std::size_t>(&e - entries_.data()));
  }

  class World& world_;
  std::vector<Entry> entries_;
  // Where each routine not yet swept sits in entries_, and each host's routines, so that stopping
  // and asking look at only the routines concerned.
  std::unordered_map<std::uint64_t, std::size_t> byId_;
  std::unordered_map<const Behaviour*, std::vector<std::uint64_t>> byHost_;
  std::uint64_t nextId_ = 0;
  std::uint64_t running_ = 0;
  int depth_ = 0;
  // Where the routines ended since the last Sweep sit, for it to free; and how many freed
  // slots entries_ holds until it closes them up.
  std::vector<std::size_t> dying_, sweeping_;
  std::size_t freed_ = 0;
};

}  // namespace engine
