#pragma once

#include "game/player/weapons/WeaponBehaviour.hpp"

namespace game {

// The shotgun: its frontal row fans out.
class ShotgunWeapon : public WeaponBehaviour {};

}  // namespace game
