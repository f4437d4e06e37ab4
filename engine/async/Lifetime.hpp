#pragma once

#include "engine/async/Cancellation.hpp"
#include "engine/async/Task.hpp"
#include "engine/async/WhenAll.hpp"

namespace engine {

class GameObject;
class Component;

// A token cancelled when the object is destroyed (for a component: its object). Pass it to
// waits so that a task started by an object ends with it.
CancellationToken GetCancellationTokenOnDestroy(GameObject& object);
CancellationToken GetCancellationTokenOnDestroy(Component& component);

// Awaiting the result stops (with OperationCanceledException) once the object is destroyed,
// so the awaiting code never runs on a gone object; the task itself runs on as if forgotten.
template <class T>
Task<T> AttachTo(Task<T> task, GameObject& object) {
  return WithCancellation(std::move(task), GetCancellationTokenOnDestroy(object));
}

}  // namespace engine
