#pragma once

#include "engine/core/Math.hpp"

namespace engine {
class GameObject;
}

namespace game {
// The object of the first "Enemy" collider a weapon striking this point would hit.
engine::GameObject* EnemyStruckAt(const engine::Vector3& point);
}  // namespace game
