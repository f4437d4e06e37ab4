#pragma once

#include "game/player/weapons/WeaponBehaviour.hpp"

namespace game {

// The gun every new player owns at level 1 and has equipped.
class PistolWeapon : public WeaponBehaviour {};

}  // namespace game
