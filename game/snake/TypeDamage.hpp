#pragma once

#include "engine/data/FieldReader.hpp"

namespace game {

// What dealt a hit; the defensive kinds treat some differently.
enum class TypeDamage { Default = 0, Sniper = 1, Explosion = 2, AirStrike = 3 };
COILFIRE_ENUM_NAMES(TypeDamage, Default, Sniper, Explosion, AirStrike)

// How a change of hit points is shown.
enum class TypeFeedback { Defense = 0, Heal = 1, Damage = 2, Critical = 3, Boomerang = 4 };
COILFIRE_ENUM_NAMES(TypeFeedback, Defense, Heal, Damage, Critical, Boomerang)

}  // namespace game
