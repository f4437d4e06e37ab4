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
//
// A task started by a component with Component::StartTask is owned by it: once the component is
// destroyed, the task ends (cancelled, silently) at its next resumption, so the code after an
// await never runs on a gone owner.

#include <concepts>
#include <coroutine>
#include <exception>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "engine/async/Cancellation.hpp"
#include "engine/core/Object.hpp"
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
// Hands the owner to the next task frame made (Component::StartTask); the frame takes it.
void SetPendingTaskOwner(Object* owner);
Object* TakePendingTaskOwner();
// Logs the failure of a task nobody will look at (cancellations stay silent).
void ReportUnobserved(const std::exception_ptr& error);
Task<void> FromRoutineWait(RoutineWait wait);

struct PromiseBase {
  std::coroutine_handle<> continuation;
  std::exception_ptr error;
  TaskStatus status = TaskStatus::Pending;
  bool detached = false;
  bool observed = false;
  bool owned = false;
  Ref<Object> owner;

  PromiseBase() {
    if (Object* o = TakePendingTaskOwner()) {
      owned = true;
      owner.Reset(o);
    }
  }
  void ThrowIfOwnerGone() const {
    if (owned && !owner) throw OperationCanceledException();
  }

  std::suspend_never initial_suspend() noexcept { return {}; }
  void unhandled_exception() noexcept {
    error = std::current_exception();
    status = IsCancellation(error) ? TaskStatus::Canceled : TaskStatus::Faulted;
  }

  // Every co_await goes through here: routine waits become task waits, and every resumption of
  // an owned task first checks its owner.
  template <class A>
  auto await_transform(A&& awaitable);
  template <class R>
  requires std::same_as<std::remove_cvref_t<R>, RoutineAwait>
  auto await_transform(R&& awaitable);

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
namespace detail {

template <class A>
decltype(auto) AwaiterOf(A&& awaitable) {
  if constexpr (requires { static_cast<A&&>(awaitable).operator co_await(); })
    return static_cast<A&&>(awaitable).operator co_await();
  else
    return static_cast<A&&>(awaitable);
}

// Passes every step to the awaiter it wraps; the resumption then ends an owned task whose owner
// is gone (after the awaited result is taken, so a failure is still looked at).
template <class W>
struct OwnerCheck {
  using Result = decltype(std::declval<W&>().await_resume());
  W inner;
  const PromiseBase* promise;
  bool await_ready() { return inner.await_ready(); }
  template <class H>
  auto await_suspend(H h) {
    return inner.await_suspend(h);
  }
  Result await_resume() {
    if constexpr (std::is_void_v<Result>) {
      inner.await_resume();
      promise->ThrowIfOwnerGone();
    } else {
      Result result = inner.await_resume();
      promise->ThrowIfOwnerGone();
      if constexpr (std::is_reference_v<Result>)
        return static_cast<Result>(result);
      else
        return result;
    }
  }
};

// A routine wait made into a task: the task lives as long as the co_await.
struct RoutineWaitCheck {
  Task<void> task;
  const PromiseBase* promise;
  decltype(std::declval<Task<void>&&>().operator co_await()) inner = std::move(task).operator co_await();
  bool await_ready() { return inner.await_ready(); }
  template <class H>
  void await_suspend(H h) {
    inner.await_suspend(h);
  }
  void await_resume() {
    inner.await_resume();
    promise->ThrowIfOwnerGone();
  }
};

}  // namespace detail

template <class A>
auto detail::PromiseBase::await_transform(A&& awaitable) {
  return OwnerCheck<decltype(AwaiterOf(static_cast<A&&>(awaitable)))>{AwaiterOf(static_cast<A&&>(awaitable)), this};
}
template <class R>
requires std::same_as<std::remove_cvref_t<R>, detail::RoutineAwait>
auto detail::PromiseBase::await_transform(R&& awaitable) {
  return RoutineWaitCheck{FromRoutineWait(std::move(awaitable.wait)), this};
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
