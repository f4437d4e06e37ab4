#pragma once

// Combining tasks. WhenAll waits for every task to finish, then fails with the first failure in
// list order (a fault before a cancellation), or returns every result. WhenAny finishes with
// the first task to finish; the others run on as if forgotten. WithCancellation stops waiting
// for a task when a token is cancelled.

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <stdexcept>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/async/CompletionSource.hpp"
#include "engine/async/Task.hpp"

namespace engine {

namespace detail {

// The failure WhenAll reports; every failure counts as looked at.
template <class Range>
std::exception_ptr FirstFailure(const Range& promises) {
  std::exception_ptr fault, cancel;
  for (PromiseBase* p : promises) {
    if (!p) {
      if (!fault) fault = std::make_exception_ptr(std::invalid_argument("WhenAll was given an empty task"));
      continue;
    }
    p->observed = true;
    if (p->status == TaskStatus::Faulted && !fault) fault = p->error;
    if (p->status == TaskStatus::Canceled && !cancel) cancel = p->error;
  }
  return fault ? fault : cancel;
}

template <class T>
struct AnyState {
  CompletionSource<void> decided;
  Task<T> winner;
  std::size_t index = 0;
  bool done = false;
};

template <class T>
Task<void> WatchForAny(Task<T> task, std::size_t index, std::shared_ptr<AnyState<T>> state) {
  co_await Settle(task);
  if (state->done) co_return;  // too late; a failure of this one is reported as unobserved
  state->done = true;
  state->index = index;
  state->winner = std::move(task);
  state->decided.TrySetResult();
}

template <class T>
Task<void> RaceAll(std::vector<Task<T>>& tasks, std::shared_ptr<AnyState<T>>& state) {
  Task<void> decided = state->decided.Task();
  for (std::size_t i = 0; i < tasks.size(); ++i) WatchForAny(std::move(tasks[i]), i, state).Forget();
  tasks.clear();
  return decided;
}

// Ends the race with a cancellation when the token fires first; a scheduler wait, so the
// awaiter resumes at the next tick rather than inside Cancel().
template <class T>
Task<void> CancelRace(std::weak_ptr<AnyState<T>> weak, CancellationToken token) {
  // Named first: GCC 12 destroys a capturing lambda made inside a co_await expression twice.
  std::function<bool()> finished = [weak] {
    auto s = weak.lock();
    return !s || s->done;
  };
  Task<void> wait = WaitUntil(std::move(finished), std::move(token));
  try {
    co_await std::move(wait);
  } catch (const OperationCanceledException&) {
    auto s = weak.lock();
    if (s && !s->done) {
      s->done = true;
      s->decided.TrySetCanceled();
    }
  }
}

}  // namespace detail

inline Task<void> WhenAll(std::vector<Task<void>> tasks) {
  for (auto& t : tasks) co_await Settle(t);
  std::vector<detail::PromiseBase*> promises;
  for (auto& t : tasks) promises.push_back(PromiseOf(t));
  if (auto failure = detail::FirstFailure(promises)) std::rethrow_exception(failure);
}

template <class T>
requires(!std::is_void_v<T>) Task<std::vector<T>> WhenAll(std::vector<Task<T>> tasks) {
  for (auto& t : tasks) co_await Settle(t);
  std::vector<detail::PromiseBase*> promises;
  for (auto& t : tasks) promises.push_back(PromiseOf(t));
  if (auto failure = detail::FirstFailure(promises)) std::rethrow_exception(failure);
  std::vector<T> results;
  results.reserve(tasks.size());
  for (auto& t : tasks) results.push_back(std::move(t.Result()));
  co_return results;
}

// WhenAll(LoadA(), LoadB()) -> std::tuple<A, B>
template <class... Ts>
requires(sizeof...(Ts) > 0 && (!std::is_void_v<Ts> && ...)) Task<std::tuple<Ts...>> WhenAll(Task<Ts>... tasks) {
  std::array<detail::SettleAwaiter, sizeof...(Ts)> waits{Settle(tasks)...};
  for (auto& w : waits) co_await w;
  const std::array<detail::PromiseBase*, sizeof...(Ts)> promises{PromiseOf(tasks)...};
  if (auto failure = detail::FirstFailure(promises)) std::rethrow_exception(failure);
  co_return std::tuple<Ts...>(std::move(tasks.Result())...);
}

// The index of the first task to finish; its failure is rethrown.
inline Task<std::size_t> WhenAny(std::vector<Task<void>> tasks) {
  if (tasks.empty()) throw std::invalid_argument("WhenAny needs at least one task");
  auto state = std::make_shared<detail::AnyState<void>>();
  co_await detail::RaceAll(tasks, state);
  state->winner.Result();
  co_return state->index;
}

template <class T>
requires(!std::is_void_v<T>) Task<std::pair<std::size_t, T>> WhenAny(std::vector<Task<T>> tasks) {
  if (tasks.empty()) throw std::invalid_argument("WhenAny needs at least one task");
  auto state = std::make_shared<detail::AnyState<T>>();
  co_await detail::RaceAll(tasks, state);
  co_return std::pair<std::size_t, T>(state->index, std::move(state->winner.Result()));
}

// Waits for the task, or ends with OperationCanceledException at the tick after the token is
// cancelled; the task itself then runs on as if forgotten.
template <class T>
Task<T> WithCancellation(Task<T> task, CancellationToken token) {
  token.ThrowIfCancellationRequested();
  if (!token.CanBeCanceled() || task.IsCompleted()) co_return co_await std::move(task);
  auto state = std::make_shared<detail::AnyState<T>>();
  Task<void> decided = state->decided.Task();
  detail::WatchForAny(std::move(task), 0, state).Forget();
  detail::CancelRace<T>(state, std::move(token)).Forget();
  co_await decided;
  if constexpr (std::is_void_v<T>) {
    state->winner.Result();
  } else {
    co_return std::move(state->winner.Result());
  }
}

}  // namespace engine
