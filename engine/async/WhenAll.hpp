#pragma once

// Combining tasks. WhenAll waits for every task to finish, then fails with the first failure in
// list order (a fault before a cancellation), or returns every result. WhenAny finishes with
// the first task to finish; the others run on as if forgotten.

#include <array>
#include <cstddef>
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

}  // namespace engine
