/*
 * Registers the weapon base classes as abstract and the seven guns as concrete classes, each with
 * its direct base.
 */
#include "engine/data/ClassRegistry.hpp"
#include "game/player/weapons/WeaponBehaviour.hpp"
#include "game/player/weapons/guns/BazookaWeapon.hpp"
#include "game/player/weapons/guns/GunWeapon.hpp"
#include "game/player/weapons/guns/MachinegunWeapon.hpp"
#include "game/player/weapons/guns/PistolWeapon.hpp"
#include "game/player/weapons/guns/RifleWeapon.hpp"
#include "game/player/weapons/guns/SMGWeapon.hpp"
#include "game/player/weapons/guns/ShotgunWeapon.hpp"
#include "game/player/weapons/guns/SniperWeapon.hpp"

namespace game {

// WeaponBehaviour leaves Attack pure virtual, so it cannot be created itself.
COILFIRE_REGISTER_ABSTRACT(WeaponBehaviour, engine::Behaviour);
COILFIRE_REGISTER_ABSTRACT(GunWeapon, WeaponBehaviour);
// The registered name is what WeaponBehaviour::IsExactClass compares with a perk's weapon type, so
// renaming a gun cuts it off from perks that store the old name.
COILFIRE_REGISTER_CLASS(PistolWeapon, GunWeapon);
COILFIRE_REGISTER_CLASS(BazookaWeapon, GunWeapon);
COILFIRE_REGISTER_CLASS(MachinegunWeapon, GunWeapon);
COILFIRE_REGISTER_CLASS(RifleWeapon, GunWeapon);
COILFIRE_REGISTER_CLASS(ShotgunWeapon, GunWeapon);
COILFIRE_REGISTER_CLASS(SMGWeapon, GunWeapon);
COILFIRE_REGISTER_CLASS(SniperWeapon, GunWeapon);

}  // namespace game
