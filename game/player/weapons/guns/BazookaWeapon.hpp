#pragma once

#include "game/player/weapons/guns/GunWeapon.hpp"

namespace game {

// The rocket launcher: its rockets burst over an area.
class BazookaWeapon : public GunWeapon {
 public:
  BazookaWeapon();
  float damageAreaRadius = 1.25f;
  COILFIRE_FIELDS_DERIVED(BazookaWeapon, GunWeapon, damageAreaRadius)

 protected:
  float AreaRange() override;
};

}  // namespace game
