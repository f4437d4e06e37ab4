#pragma once

#include "game/player/weapons/WeaponBehaviour.hpp"

namespace game {

// The sniper rifle: its shots reach the segments as sniper damage.
class SniperWeapon : public WeaponBehaviour {};

}  // namespace game
