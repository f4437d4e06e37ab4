#pragma once

#include <vector>

#include "engine/core/Event.hpp"
#include "engine/data/ClassRegistry.hpp"
#include "game/data/economy/GunsConfig.hpp"
#include "game/player/weapons/WeaponBehaviour.hpp"
#include "game/toolkit/types/TypeSelector.hpp"

namespace game {

class WeaponPerk;

class GunsData;
struct GunData;

// The guns over the guns table and the saved guns record: owned and real levels, prices, damage
// multipliers, power, stage requirements, buying, upgrading and equipping. A gun is its weapon
// class, given as a selector or as the class itself. Nothing is cached.
class GunsService {
 public:
  using Selector = TypeSelector<WeaponBehaviour>;
  using Class = const engine::ClassInfo*;

  static GunsConfig* Config();
  static game::GunsData* GunsData();
  static const std::vector<GunConfig>& AllGuns();
  static float GunsBasePower();
  static const Selector* EquippedGun();

  static bool IsGunOwned(const Selector& gun) { return IsGunOwned(gun.SelectedType()); }
  static bool IsGunOwned(Class gun);
  static const GunConfig* GetGunConfig(const Selector& gun) { return GetGunConfig(gun.SelectedType()); }
  static const GunConfig* GetGunConfig(Class gun);
  // The class a config names; nothing (logged) when it names no weapon class.
  static Class GunClass(const GunConfig& config);

  static int GetGunLevel(const Selector& gun) { return GetGunLevel(gun.SelectedType()); }
  static int GetGunLevel(Class gun);
  static int GetRealGunLevel(const Selector& gun) { return GetRealGunLevel(gun.SelectedType()); }
  static int GetRealGunLevel(Class gun);
  static int GetHighestGunLevel();

  static float GetGunCost(const Selector& gun) { return GetGunCost(gun.SelectedType()); }
  static float GetGunCost(Class gun);
  static float GetGunDamageMultiplier(const Selector& gun) { return GetGunDamageMultiplier(gun.SelectedType()); }
  static float GetGunDamageMultiplier(Class gun);
  // The multiplier the gun has once it rises past owned level `level`.
  static float GetGunDamageMultiplier(Class gun, int level);
  static float GetGunDamageMultiplier(int level);
  // A gun not owned shows the power it will have once bought.
  static int GetGunPower(const Selector& gun) { return GetGunPower(gun.SelectedType()); }
  static int GetGunPower(Class gun);
  static int GetGunPower(Class gun, int level);

  static bool CanUpgrade(const Selector& gun, int& levelToReach) {
    return CanUpgrade(gun.SelectedType(), levelToReach);
  }
  static bool CanUpgrade(Class gun, int& levelToReach);
  static bool IsGunEquipped(const Selector& gun) { return IsGunEquipped(gun.SelectedType()); }
  static bool IsGunEquipped(Class gun);
  static bool IsGunMaxLevel(const Selector& gun) { return IsGunMaxLevel(gun.SelectedType()); }
  static bool IsGunMaxLevel(Class gun);

  static void EquipGun(const Selector& gun) { EquipGun(gun.SelectedType()); }
  static void EquipGun(Class gun);
  static void AcquireGun(const Selector& gun) { AcquireGun(gun.SelectedType()); }
  static void AcquireGun(Class gun);
  static void UpgradeGun(const Selector& gun) { UpgradeGun(gun.SelectedType()); }
  static void UpgradeGun(Class gun);

  static float GetHighestDamageMultiplier();
  // The base damage of the gun's weapon template; 0 when the class has none.
  static float GetGunDamage(const Selector& gun);
  // The weapon perks that are never drawn at random (granted by guns and offers instead).
  static std::vector<WeaponPerk*> GunsPerks();
  // Whether the guns tab has a gun to buy or the equipped gun to upgrade, over every gun.
  static bool HasGunInteractAvailable();
  // The same for one gun: affordable, and either a free gun not owned yet or the equipped gun
  // below its top level.
  static bool HasGunInteractAvailable(Class gun, const GunConfig& config);
  static std::vector<int> GunsLevel();
  static std::vector<int> GunsPower();

  static inline engine::Event<> OnGunSelected;
  static inline engine::Event<> OnGunPurchased;

 private:
  static int Base(Class gun, const GunConfig& config);
  static int RealLevel(Class gun, int ownedLevel);
  static int Power(Class gun, int ownedLevel);
  static int StageToReach(Class gun);
};

}  // namespace game
