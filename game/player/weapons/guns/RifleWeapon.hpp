#pragma once

#include "game/player/weapons/guns/GunWeapon.hpp"

namespace game {

// The rifle: bursts of three volleys, 150 ms apart.
class RifleWeapon : public GunWeapon {
 protected:
  bool Bursts() const override { return true; }
};

}  // namespace game
