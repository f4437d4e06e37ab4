#pragma once

#include "game/player/weapons/guns/GunWeapon.hpp"

namespace game {

// The shotgun: a fan of pellets in place of the frontal row, and no diagonal fan.
class ShotgunWeapon : public GunWeapon {
 protected:
  void Volley() override;
};

}  // namespace game
