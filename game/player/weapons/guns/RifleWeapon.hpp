#pragma once

#include "game/player/weapons/WeaponBehaviour.hpp"

namespace game {

// The rifle: each attack is a burst of three volleys.
class RifleWeapon : public WeaponBehaviour {};

}  // namespace game
