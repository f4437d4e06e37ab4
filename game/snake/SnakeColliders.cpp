#include "game/snake/SnakeColliders.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider.hpp"
#include "game/stage/GameLayers.hpp"

namespace game {

void AddTriggerSphere(engine::GameObject& object, float radius) {
  object.SetLayer(GameLayers::kSnake);
  object.AddComponent<engine::SphereCollider>(radius)->isTrigger = true;
}

}  // namespace game
