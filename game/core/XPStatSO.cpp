/*
 * Registers the experience-drop stat asset with the engine's class registry.
 */
#include "game/core/XPStatSO.hpp"

#include "engine/data/ClassRegistry.hpp"

namespace game {
COILFIRE_REGISTER_CLASS(XPStatSO, engine::Asset);
}
