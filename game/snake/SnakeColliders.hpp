#pragma once

namespace engine {
class GameObject;
}

namespace game {

// How far above a snake part its trigger reaches.
inline constexpr float kStrikeHeight = 2.0f;

// The trigger that weapons strike on a snake part, on the snake's layer: as wide as `radius` and
// upright from the part's base to kStrikeHeight.
void AddTriggerSphere(engine::GameObject& object, float radius);

}  // namespace game
