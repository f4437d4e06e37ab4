#pragma once

#include "engine/async/Cancellation.hpp"

namespace engine {

class GameObject;
class Component;

// A token cancelled when the object is destroyed (for a component: its object). Pass it to
// waits so that a task started by an object ends with it.
CancellationToken GetCancellationTokenOnDestroy(GameObject& object);
CancellationToken GetCancellationTokenOnDestroy(Component& component);

}  // namespace engine
