/*
 * Turns off collision for five layer pairs; perk projectiles with obstacles is not among them, so
 * that pair keeps whatever setting it had.
 */
#include "game/core/GameLayers.hpp"

#include "engine/physics/Physics.hpp"

namespace game {

void GameLayers::Configure() {
  engine::Physics::IgnoreLayerCollision(kProjectile, kProjectile);
  engine::Physics::IgnoreLayerCollision(kSnake, kSnake);
  engine::Physics::IgnoreLayerCollision(kProjectile, kObstacle);
  engine::Physics::IgnoreLayerCollision(kPerkProjectile, kPerkProjectile);
  engine::Physics::IgnoreLayerCollision(kPerkProjectile, kProjectile);
}

}  // namespace game
