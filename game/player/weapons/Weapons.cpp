#include "engine/data/ClassRegistry.hpp"
#include "game/player/weapons/WeaponBehaviour.hpp"
#include "game/player/weapons/guns/PistolWeapon.hpp"

namespace game {

COILFIRE_REGISTER_ABSTRACT(WeaponBehaviour, engine::Behaviour);
COILFIRE_REGISTER_CLASS(PistolWeapon, WeaponBehaviour);

}  // namespace game
