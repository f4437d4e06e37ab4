#include "engine/async/CompletionSource.hpp"

#include <algorithm>

#include "engine/core/World.hpp"

namespace engine::detail {

bool WorldShuttingDown() {
  World* w = World::CurrentOrNull();
  return w && w->shuttingDown();
}

bool SourceStateBase::SetFailed(std::exception_ptr e) {
  if (!Pending() || !e) return false;
  error = std::move(e);
  status = IsCancellation(error) ? TaskStatus::Canceled : TaskStatus::Faulted;
  Finish();
  return true;
}

void SourceStateBase::Attach(SourceWaiter& waiter) {
  waiter.state = this;
  waiter.detach = [](ExternalWaiter& w) {
    auto& self = static_cast<SourceWaiter&>(w);
    if (self.state) self.state->Detach(self);
  };
  waiters_.push_back(&waiter);
  // Registered with the world's scheduler so that teardown can unwind the waiting task.
  if (World* w = World::CurrentOrNull()) TaskScheduler::Of(*w).AddExternal(waiter);
}

void SourceStateBase::Detach(SourceWaiter& waiter) {
  std::erase(waiters_, &waiter);
  waiter.state = nullptr;
}

void SourceStateBase::Finish() {
  std::vector<SourceWaiter*> waiting = std::move(waiters_);
  waiters_.clear();
  // Unregister all first: a resumed task may tear things down, which must not see the rest.
  for (SourceWaiter* w : waiting) {
    if (w->scheduler) w->scheduler->RemoveExternal(*w);
    w->state = nullptr;
  }
  for (SourceWaiter* w : waiting) {
    try {
      w->handle.resume();
    } catch (const std::exception& e) {
      Log::Error("a coroutine resumed by a completion source threw: ", e.what());
    } catch (...) {
      Log::Error("a coroutine resumed by a completion source threw an unknown error");
    }
  }
}

}  // namespace engine::detail
