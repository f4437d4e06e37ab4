#pragma once

#include "game/player/weapons/WeaponBehaviour.hpp"

namespace game {

// The submachine gun: bursts of three volleys that scatter.
class SMGWeapon : public WeaponBehaviour {};

}  // namespace game
