#pragma once

// Tasks: eager, awaitable coroutines resumed by the frame loop on the main thread.
//
//   Task<int> LoadCount() {
//     co_await Delay(0.5);               // scaled seconds; see TaskScheduler.hpp
//     co_return 3;
//   }
//   Task<> Run() { int n = co_await LoadCount(); ... }
//   Run().Forget();                      // the frame frees itself; errors are logged
//
// The body runs inside the call until its first suspension. A Task is move-only; destroying
// one whose coroutine is still suspended detaches it (as Forget does), so a frame never leaks
// and never dangles. An exception leaving the body is stored and rethrown to the awaiter;
// an OperationCanceledException marks the task cancelled instead of faulted.
// Inside a task, the routine waits of Routine.hpp (NextFrame, WaitFrames, WaitForSeconds,
// WaitForSecondsRealtime, WaitUntil, WaitWhile) also work and become scheduler waits.
//
// Compiler caution (GCC 12): a lambda with captures, or any aggregate made with braces, that is
// created inside a co_await expression is destroyed twice. Name it first:
//   auto ready = [op] { return op->isDone; };      // not co_await WaitUntil([op] {...}, token)
//   co_await WaitUntil(std::move(ready), token);
// Captures by reference or of plain values are harmless; owning ones (shared_ptr, string) are not.

#include <coroutine>
#include <exception>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "engine/async/Cancellation.hpp"
#include "engine/core/Routine.hpp"

namespace engine {

template <class T = void>
class Task;

enum class TaskStatus { Pending = 0, Succeeded = 1, Faulted = 2, Canceled = 3 };

namespace detail {

// A routine and a task suspend differently; awaiting a task wait from a routine would be
// resumed by both schedulers.
template <class P>
constexpr bool kIsRoutinePromise = std::is_same_v<P, Routine::promise_type>;

bool IsCancellation(const std::exception_ptr& error);
// Logs the failure of a task nobody will look at (cancellations stay silent).
void ReportUnobserved(const std::exception_ptr& error);
Task<void> FromRoutineWait(RoutineWait wait);

struct PromiseBase {
  std::coroutine_handle<> continuation;
  std::exception_ptr error;
  TaskStatus status = TaskStatus::Pending;
  bool detached = false;
  bool observed = false;

  std::suspend_never initial_suspend() noexcept { return {}; }
  void unhandled_exception() noexcept {
    error = std::current_exception();
    status = IsCancellation(error) ? TaskStatus::Canceled : TaskStatus::Faulted;
  }

  // Every co_await goes through here: routine waits become task waits, the rest pass.
  template <class A>
  A&& await_transform(A&& awaitable) noexcept {
    return static_cast<A&&>(awaitable);
  }
  Task<void> await_transform(RoutineAwait awaitable);

  void RethrowIfFailed() {
    observed = true;
    if (error) std::rethrow_exception(error);
  }
};

struct FinalAwaiter {
  bool await_ready() const noexcept { return false; }
  template <class P>
  std::coroutine_handle<> await_suspend(std::coroutine_handle<P> h) noexcept {
    PromiseBase& p = h.promise();
    if (p.detached) {
      if (!p.observed) ReportUnobserved(p.error);
      h.destroy();
      return std::noop_coroutine();
    }
    if (p.continuation) return std::exchange(p.continuation, {});
    return std::noop_coroutine();
  }
  void await_resume() const noexcept {}
};

template <class T>
struct TaskPromise : PromiseBase {
  std::optional<T> value;
  Task<T> get_return_object() noexcept;
  FinalAwaiter final_suspend() noexcept { return {}; }
  template <class U = T>
  void return_value(U&& v) {
    value.emplace(std::forward<U>(v));
    status = TaskStatus::Succeeded;
  }
};

template <>
struct TaskPromise<void> : PromiseBase {
  Task<void> get_return_object() noexcept;
  FinalAwaiter final_suspend() noexcept { return {}; }
  void return_void() noexcept { status = TaskStatus::Succeeded; }
};

// Waits for a task to finish without rethrowing its failure (WhenAll, WhenAny).
struct SettleAwaiter {
  std::coroutine_handle<> handle;
  PromiseBase* promise;
  bool await_ready() const noexcept { return !handle || handle.done(); }
  template <class P>
  void await_suspend(std::coroutine_handle<P> awaiting) {
    static_assert(!kIsRoutinePromise<P>, "a routine cannot await a task; start a Task instead");
    if (promise->continuation) throw std::logic_error("this task is already awaited by another coroutine");
    promise->continuation = awaiting;
  }
  void await_resume() const noexcept {}
};

}  // namespace detail

template <class T>
class [[nodiscard]] Task {
  static_assert(!std::is_reference_v<T>, "a task returns values, not references");

 public:
  using promise_type = detail::TaskPromise<T>;
  using Handle = std::coroutine_handle<promise_type>;
  using value_type = T;

  Task() = default;
  explicit Task(Handle h) noexcept : handle_(h) {}
  Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Task& operator=(Task&& other) noexcept {
    if (this != &other) {
      Release();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  ~Task() { Release(); }

  // False for a default-made or moved-from task.
  bool IsValid() const { return static_cast<bool>(handle_); }
  TaskStatus Status() const { return handle_ ? handle_.promise().status : TaskStatus::Pending; }
  // Finished in any way: succeeded, faulted or cancelled.
  bool IsCompleted() const { return Status() != TaskStatus::Pending; }
  bool IsCompletedSuccessfully() const { return Status() == TaskStatus::Succeeded; }
  bool IsFaulted() const {
    if (handle_ && Status() == TaskStatus::Faulted) handle_.promise().observed = true;
    return Status() == TaskStatus::Faulted;
  }
  bool IsCanceled() const { return Status() == TaskStatus::Canceled; }
  // The stored failure (empty unless faulted or cancelled); counts as looked at.
  std::exception_ptr Exception() const {
    if (!handle_) return {};
    handle_.promise().observed = true;
    return handle_.promise().error;
  }

  // The value of a finished task; rethrows its failure. Asking a pending task is a
  // programming error (std::logic_error).
  std::add_lvalue_reference_t<T> Result() {
    if (!handle_ || !handle_.done()) throw std::logic_error("Result() of a task that has not finished; co_await it");
    handle_.promise().RethrowIfFailed();
    if constexpr (!std::is_void_v<T>) return *handle_.promise().value;
  }

  // Lets the task run on its own: its frame frees itself when done and a failure is logged.
  void Forget() { Release(); }

  auto operator co_await() & noexcept { return Awaiter<false>{handle_}; }
  auto operator co_await() && noexcept { return Awaiter<true>{handle_}; }

 private:
  template <class U>
  friend detail::SettleAwaiter Settle(Task<U>& task);
  template <class U>
  friend detail::PromiseBase* PromiseOf(Task<U>& task);

  template <bool Rvalue>
  struct Awaiter {
    Handle handle;
    bool await_ready() const noexcept { return !handle || handle.done(); }
    template <class P>
    void await_suspend(std::coroutine_handle<P> awaiting) {
      static_assert(!detail::kIsRoutinePromise<P>, "a routine cannot await a task; start a Task instead");
      if (handle.promise().continuation) throw std::logic_error("this task is already awaited by another coroutine");
      handle.promise().continuation = awaiting;
    }
    decltype(auto) await_resume() {
      if (!handle) throw std::logic_error("awaiting an empty task");
      handle.promise().RethrowIfFailed();
      if constexpr (std::is_void_v<T>) {
        return;
      } else if constexpr (Rvalue) {
        return T(std::move(*handle.promise().value));
      } else {
        return static_cast<T&>(*handle.promise().value);
      }
    }
  };

  // Destroying a finished frame is safe; a suspended one is detached and frees itself.
  void Release() {
    if (!handle_) return;
    auto& p = handle_.promise();
    if (handle_.done()) {
      if (!p.observed) detail::ReportUnobserved(p.error);
      handle_.destroy();
    } else {
      p.detached = true;
    }
    handle_ = {};
  }

  Handle handle_;
};

template <class T>
Task<T> detail::TaskPromise<T>::get_return_object() noexcept {
  return Task<T>(std::coroutine_handle<TaskPromise<T>>::from_promise(*this));
}
inline Task<void> detail::TaskPromise<void>::get_return_object() noexcept {
  return Task<void>(std::coroutine_handle<TaskPromise<void>>::from_promise(*this));
}
inline Task<void> detail::PromiseBase::await_transform(RoutineAwait awaitable) {
  return FromRoutineWait(std::move(awaitable.wait));
}

// co_await Settle(task) waits for the task to finish without rethrowing its failure.
template <class U>
detail::SettleAwaiter Settle(Task<U>& task) {
  if (!task.handle_) return {{}, nullptr};
  return {task.handle_, &task.handle_.promise()};
}
template <class U>
detail::PromiseBase* PromiseOf(Task<U>& task) {
  return task.handle_ ? &task.handle_.promise() : nullptr;
}

// Ready-made tasks.
inline Task<void> CompletedTask() { co_return; }
template <class T>
Task<std::decay_t<T>> FromResult(T value) {
  co_return std::move(value);
}
template <class T = void>
Task<T> FromException(std::exception_ptr error) {
  // Thrown from the body: GCC 12 frees an exception rethrown from a temporary awaiter too early.
  co_await std::suspend_never{};
  std::rethrow_exception(error);
}
template <class T = void>
Task<T> FromCanceled() {
  return FromException<T>(std::make_exception_ptr(OperationCanceledException()));
}

}  // namespace engine
