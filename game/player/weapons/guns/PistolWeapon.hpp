#pragma once

#include "game/player/weapons/guns/GunWeapon.hpp"

namespace game {

// The gun every new player owns at level 1 and has equipped: one volley per attack.
class PistolWeapon : public GunWeapon {};

}  // namespace game
