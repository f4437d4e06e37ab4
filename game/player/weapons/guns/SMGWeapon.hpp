#pragma once

#include "game/player/weapons/guns/GunWeapon.hpp"

namespace game {

// The submachine gun: bursts of three volleys that scatter.
class SMGWeapon : public GunWeapon {
 public:
  float RangeForFireSpread = 0;
  COILFIRE_FIELDS_DERIVED(SMGWeapon, GunWeapon, RangeForFireSpread)

 protected:
  bool Bursts() const override { return true; }
  float Spread() const override { return RangeForFireSpread; }
};

}  // namespace game
