#pragma once

#include "game/player/weapons/WeaponBehaviour.hpp"

namespace game {

// The rocket launcher: its shots burst over an area.
class BazookaWeapon : public WeaponBehaviour {};

}  // namespace game
