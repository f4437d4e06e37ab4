#pragma once

namespace engine {
class GameObject;
}

namespace game {

// The trigger sphere that weapons strike on a snake part, on the snake's layer.
void AddTriggerSphere(engine::GameObject& object, float radius);

}  // namespace game
