#pragma once

#include "game/player/weapons/WeaponBehaviour.hpp"

namespace game {

// The machine gun: a fast gun whose shots scatter.
class MachinegunWeapon : public WeaponBehaviour {};

}  // namespace game
