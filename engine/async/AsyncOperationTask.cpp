/*
 * Turns a scene load into a task by polling isDone, or returns a finished task when there is
 * nothing to wait for.
 */
#include "engine/async/AsyncOperationTask.hpp"

#include "engine/async/TaskScheduler.hpp"
#include "engine/core/Log.hpp"
#include "engine/scene/SceneManager.hpp"

namespace engine::async {

Task<void> ToTask(AsyncOperation& operation, CancellationToken token) {
  if (operation.isDone) return CompletedTask();
  return WaitUntil([op = &operation] { return op->isDone; }, std::move(token));
}

Task<void> ToTask(std::shared_ptr<AsyncOperation> operation, CancellationToken token) {
  if (!operation) {
    Log::Error("ToTask: no scene load was given (LoadSceneAsync returns nothing when it refuses a load)");
    // The error travels in the task, so the caller meets it on awaiting, not here.
    return FromException(std::make_exception_ptr(std::invalid_argument("ToTask of an empty AsyncOperation")));
  }
  if (operation->isDone) return CompletedTask();
  // The lambda shares ownership, which keeps the operation alive while it is polled.
  return WaitUntil([op = std::move(operation)] { return op->isDone; }, std::move(token));
}

}  // namespace engine::async
