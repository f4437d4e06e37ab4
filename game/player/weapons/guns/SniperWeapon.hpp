#pragma once

#include "game/player/weapons/guns/GunWeapon.hpp"

namespace game {

// The sniper rifle: its shots reach the segments as sniper damage.
class SniperWeapon : public GunWeapon {
 protected:
  TypeDamage DamageKind() const override { return TypeDamage::Sniper; }
};

}  // namespace game
