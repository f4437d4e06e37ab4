#pragma once

#include <set>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/data/AssetRef.hpp"
#include "engine/data/ClassRegistry.hpp"
#include "engine/data/FieldReader.hpp"
#include "game/player/WeaponPrefab.hpp"
#include "game/player/weapons/WeaponBehaviour.hpp"
#include "game/toolkit/types/TypeSelector.hpp"

namespace game {

class Perk;
class PlayerAnimations;

// The weapons held in one run: the equipped gun, mounted at every snake entrance, and the
// weapons that weapon perks grant. At most one weapon per exact class; weapons live under the
// player until the scene ends.
class PlayerWeapons : public engine::Behaviour {
 public:
  using Class = const engine::ClassInfo*;

  // One template per weapon class, guns and perk weapons alike.
  std::vector<engine::AssetRef<WeaponPrefab>> weaponsPrefab;
  COILFIRE_FIELDS(PlayerWeapons, weaponsPrefab)
  // Where every weapon's shots start.
  engine::Ref<engine::GameObject> attackPoint;
  // The gun of the last entrance.
  TypeSelector<WeaponBehaviour> startWeapon;

  const std::vector<engine::AssetRef<WeaponPrefab>>& WeaponsPrefab() const { return weaponsPrefab; }
  // The held weapons in the order they were added (destroyed ones left out).
  std::vector<WeaponBehaviour*> Weapons() const;
  // The exact classes of the held weapons.
  std::set<Class> TypedWeapons() const;
  bool HasWeapon(Class weaponType) const;
  // Whether weaponsPrefab can make a weapon of exactly that class.
  bool HasTemplate(Class weaponType) const;

  // The held weapon of exactly that class, else a new one from its template, else null.
  WeaponBehaviour* AddWeapon(Class weaponType);
  template <class TWeapon>
  TWeapon* AddWeapon() {
    return dynamic_cast<TWeapon*>(AddWeapon(engine::ClassRegistry::Instance().InfoOf<TWeapon>()));
  }
  WeaponBehaviour* GetWeapon(Class weaponType) const;
  template <class TWeapon>
  TWeapon* GetWeapon() const {
    return dynamic_cast<TWeapon*>(GetWeapon(engine::ClassRegistry::Instance().InfoOf<TWeapon>()));
  }

  // Listeners (public so tools and tests can hand them events directly).
  void AddEquippedGun();
  void ProcessPerk(Perk* perk);
  bool EvaluatePerk(Perk* perk) const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }
  ~PlayerWeapons() override;

 private:
  void StartShooting(WeaponBehaviour& gun);
  static Class ExactClass(const WeaponBehaviour& weapon);

  std::vector<engine::Ref<WeaponBehaviour>> weapons_;
  engine::Ref<PlayerAnimations> playerAnimations_;
};

// The model the menu's character shows for a weapon class.
struct WepaonObjectPair {
  TypeSelector<WeaponBehaviour> WeaponType;
  engine::Ref<engine::GameObject> Visual;
};

}  // namespace game
