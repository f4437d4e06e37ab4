/*
 * Overlaps a sphere of radius 0.05 with the scene and returns the first "Enemy" hit, or null.
 */
#include "collider_probe.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/physics/Physics.hpp"

namespace game {

engine::GameObject* EnemyStruckAt(const engine::Vector3& point) {
  for (engine::Collider* c : engine::Physics::OverlapSphere(point, 0.05f))
    if (c->gameObject().CompareTag("Enemy")) return &c->gameObject();
  return nullptr;
}

}  // namespace game
