#include "game/snake/SnakeColliders.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider.hpp"

namespace game {

void AddTriggerSphere(engine::GameObject& object, float radius) {
  object.AddComponent<engine::SphereCollider>(radius)->isTrigger = true;
}

}  // namespace game
