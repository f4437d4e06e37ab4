#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/async/Task.hpp"
#include "engine/async/TaskScheduler.hpp"

namespace engine {

namespace detail {

class SourceStateBase;

struct SourceWaiter : ExternalWaiter {
  SourceStateBase* state = nullptr;
};

class SourceStateBase {
 public:
  TaskStatus status = TaskStatus::Pending;
  std::exception_ptr error;

  bool Pending() const { return status == TaskStatus::Pending; }
  bool SetFailed(std::exception_ptr e);
  void Attach(SourceWaiter& waiter);
  void Detach(SourceWaiter& waiter);
  // Resumes every waiter, in the order they began to wait.
  void Finish();

 protected:
  ~SourceStateBase() = default;

 private:
  std::vector<SourceWaiter*> waiters_;
};

template <class T>
class SourceState final : public SourceStateBase {
 public:
  std::optional<T> value;
};
template <>
class SourceState<void> final : public SourceStateBase {};

// True while the current world tears down: new waits are cancelled at once.
bool WorldShuttingDown();

template <class T>
struct SourceAwaiter {
  std::shared_ptr<SourceState<T>> state;
  SourceWaiter waiter{};

  bool await_ready() {
    if (!state->Pending()) return true;
    if (WorldShuttingDown()) {
      waiter.canceled = true;
      return true;
    }
    return false;
  }
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) {
    static_assert(!kIsRoutinePromise<P>, "a routine cannot await a completion source; use a Task");
    waiter.handle = h;
    state->Attach(waiter);
  }
  T await_resume() {
    if (waiter.canceled) throw OperationCanceledException();
    if (state->error) std::rethrow_exception(state->error);
    if constexpr (!std::is_void_v<T>) return *state->value;
  }
};

template <class T>
Task<T> AwaitSource(std::shared_ptr<SourceState<T>> state) {
  SourceAwaiter<T> wait{std::move(state)};
  co_return co_await wait;
}
inline Task<void> AwaitSource(std::shared_ptr<SourceState<void>> state) {
  SourceAwaiter<void> wait{std::move(state)};
  co_await wait;
}

}  // namespace detail

// A task completed by hand (button clicks, callbacks, events). Copies share one completion;
// when the last copy goes away un-set, its waiters are resumed with cancellation. Waiters are
// resumed inside the call that sets the result.
template <class T = void>
class CompletionSource {
  using State = detail::SourceState<T>;

 public:
  CompletionSource() : owner_(std::make_shared<Owner>()) {}

  template <class U = T>
  requires(!std::is_void_v<U>) bool TrySetResult(U value) {
    auto s = StateOrNull();
    if (!s || !s->Pending()) return false;
    s->value.emplace(std::move(value));
    s->status = TaskStatus::Succeeded;
    s->Finish();
    return true;
  }
  bool TrySetResult() requires std::is_void_v<T> {
    auto s = StateOrNull();
    if (!s || !s->Pending()) return false;
    s->status = TaskStatus::Succeeded;
    s->Finish();
    return true;
  }
  bool TrySetException(std::exception_ptr error) {
    auto s = StateOrNull();
    return s && s->SetFailed(std::move(error));
  }
  bool TrySetCanceled() { return TrySetException(std::make_exception_ptr(OperationCanceledException())); }

  TaskStatus Status() const { return owner_ ? owner_->state->status : TaskStatus::Canceled; }
  // A new task that finishes with the source; any number may wait.
  engine::Task<T> Task() const {
    if (!owner_) return FromCanceled<T>();
    return detail::AwaitSource(owner_->state);
  }

 private:
  struct Owner {
    std::shared_ptr<State> state = std::make_shared<State>();
    Owner() = default;
    Owner(const Owner&) = delete;
    Owner& operator=(const Owner&) = delete;
    ~Owner() {
      if (state->Pending()) state->SetFailed(std::make_exception_ptr(OperationCanceledException()));
    }
  };
  // Held for the whole call: a resumed waiter may drop the last copy of this source.
  std::shared_ptr<State> StateOrNull() const { return owner_ ? owner_->state : nullptr; }

  std::shared_ptr<Owner> owner_;
};

}  // namespace engine
