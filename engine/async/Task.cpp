/*
 * Carries a task's owner from whoever starts it to the frame made next, through one slot per
 * thread, and sorts stored failures into cancellations, which stay silent, and errors, which are
 * logged.
 */
#include "engine/async/Task.hpp"

#include "engine/core/Log.hpp"

namespace engine::detail {

namespace {
thread_local Object* pendingOwner = nullptr;
}

void SetPendingTaskOwner(Object* owner) { pendingOwner = owner; }
// Empties the slot while reading it, so tasks started inside the owned task's body do not take the
// same owner.
Object* TakePendingTaskOwner() { return std::exchange(pendingOwner, nullptr); }

bool IsCancellation(const std::exception_ptr& error) {
  if (!error) return false;
  try {
    std::rethrow_exception(error);
  } catch (const OperationCanceledException&) {
    return true;
  } catch (...) {
    return false;
  }
}

void ReportUnobserved(const std::exception_ptr& error) {
  if (!error) return;
  try {
    std::rethrow_exception(error);
  } catch (const OperationCanceledException&) {
    // Cancelling is how tasks are meant to stop.
  } catch (const std::exception& e) {
    Log::Error("task failed: ", e.what());
  } catch (...) {
    Log::Error("task failed with an unknown error");
  }
}

}  // namespace engine::detail
