#include "game/toolkit/singletons/SingletonSO.hpp"

#include "engine/data/ClassRegistry.hpp"

namespace game {

// Registers ScenesConfig with engine::Asset, not the SingletonSO template, as its base.
COILFIRE_REGISTER_CLASS(ScenesConfig, engine::Asset);

}  // namespace game
