#pragma once

#include "game/player/weapons/guns/GunWeapon.hpp"

namespace game {

// The machine gun: every shot turned by a random angle.
class MachinegunWeapon : public GunWeapon {
 public:
  float RangeForFireSpread = 0;
  COILFIRE_FIELDS_DERIVED(MachinegunWeapon, GunWeapon, RangeForFireSpread)

 protected:
  float Spread() const override { return RangeForFireSpread; }
};

}  // namespace game
