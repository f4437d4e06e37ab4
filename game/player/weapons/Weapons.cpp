#include "engine/data/ClassRegistry.hpp"
#include "game/player/weapons/WeaponBehaviour.hpp"
#include "game/player/weapons/guns/PistolWeapon.hpp"
#include "game/player/weapons/guns/BazookaWeapon.hpp"
#include "game/player/weapons/guns/MachinegunWeapon.hpp"
#include "game/player/weapons/guns/RifleWeapon.hpp"
#include "game/player/weapons/guns/ShotgunWeapon.hpp"
#include "game/player/weapons/guns/SMGWeapon.hpp"
#include "game/player/weapons/guns/SniperWeapon.hpp"

namespace game {

COILFIRE_REGISTER_ABSTRACT(WeaponBehaviour, engine::Behaviour);
COILFIRE_REGISTER_CLASS(PistolWeapon, WeaponBehaviour);
COILFIRE_REGISTER_CLASS(BazookaWeapon, WeaponBehaviour);
COILFIRE_REGISTER_CLASS(MachinegunWeapon, WeaponBehaviour);
COILFIRE_REGISTER_CLASS(RifleWeapon, WeaponBehaviour);
COILFIRE_REGISTER_CLASS(ShotgunWeapon, WeaponBehaviour);
COILFIRE_REGISTER_CLASS(SMGWeapon, WeaponBehaviour);
COILFIRE_REGISTER_CLASS(SniperWeapon, WeaponBehaviour);

}  // namespace game
