/*
 * Registers EnemiesConfig with the class registry as an engine asset.
 */
#include "game/stage/enemies/EnemiesConfig.hpp"

#include "engine/data/ClassRegistry.hpp"

namespace game {

COILFIRE_REGISTER_CLASS(EnemiesConfig, engine::Asset);

}  // namespace game
