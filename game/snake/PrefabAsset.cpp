/*
 * Registers PrefabAsset with the class registry as an engine asset.
 */
#include "game/snake/PrefabAsset.hpp"

#include "engine/data/ClassRegistry.hpp"

namespace game {
COILFIRE_REGISTER_CLASS(PrefabAsset, engine::Asset);
}
