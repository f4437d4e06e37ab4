/*
 * Defines the enemy kinds by which damage multipliers are looked up.
 */
#pragma once

#include "engine/data/FieldReader.hpp"

namespace game {

enum class EnemyType { None = 0, Bat = 1 };
COILFIRE_ENUM_NAMES(EnemyType, None, Bat)

}  // namespace game
