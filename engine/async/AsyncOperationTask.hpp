#pragma once

#include <memory>

#include "engine/async/Cancellation.hpp"
#include "engine/async/Task.hpp"

namespace engine {

class AsyncOperation;

namespace async {

// Finishes when the scene load is done (checked once a frame). The scene manager keeps the
// operation alive until then; one made by hand must outlive the wait or be passed shared.
Task<void> ToTask(AsyncOperation& operation, CancellationToken token = {});
Task<void> ToTask(std::shared_ptr<AsyncOperation> operation, CancellationToken token = {});

}  // namespace async
}  // namespace engine
