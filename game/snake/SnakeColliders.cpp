#include "game/snake/SnakeColliders.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider.hpp"
#include "game/core/GameLayers.hpp"

namespace game {

void AddTriggerSphere(engine::GameObject& object, float radius) {
  object.SetLayer(GameLayers::kSnake);
  // Upright, so that shots fired at the gunner's shoulder height still strike the low body.
  object
      .AddComponent<engine::CapsuleCollider>(radius, kStrikeHeight, 1,
                                             engine::Vector3(0, kStrikeHeight / 2 - radius, 0))
      ->isTrigger = true;
}

}  // namespace game
