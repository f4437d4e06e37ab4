/*
 * Mounts the equipped gun when the snake entrance completes, grants weapons from chosen perks and
 * tells the perk pipeline which weapon perks may be offered. Both ways of gaining a weapon go
 * through AddWeapon, which returns the held weapon of that exact class or makes one from
 * weaponsPrefab. Damage bonuses are then added as modifiers to the weapon returned. The gun's
 * attacks reach StartShooting, which sets off the shooting animation.
 */
#include "game/player/PlayerWeapons.hpp"

#include <typeindex>

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "game/data/economy/GunsService.hpp"
#include "game/player/PlayerAnimations.hpp"
#include "game/player/perks/PerksService.hpp"
#include "game/player/perks/WeaponPerk.hpp"
#include "game/stage/StageManager.hpp"

namespace game {

COILFIRE_REGISTER_CLASS(PlayerWeapons, engine::Behaviour);

using Brightforge::ModValue;

namespace {
// Accepts null, because ProcessPerk also logs perks whose weapon type did not resolve.
std::string ClassName(PlayerWeapons::Class type) { return type ? type->name : std::string("(none)"); }
}  // namespace

// The pipeline holds a lambda with a bare pointer to this object, so its entry must be gone before
// the object is.
PlayerWeapons::~PlayerWeapons() { PerksService::PerkEvaluatorPipeline.Remove(this); }

// typeid on the reference gives the object's real class, so a weapon derived from another counts
// as a class of its own.
PlayerWeapons::Class PlayerWeapons::ExactClass(const WeaponBehaviour& weapon) {
  return engine::ClassRegistry::Instance().Find(std::type_index(typeid(weapon)));
}

// Entries whose weapon was destroyed stay in weapons_ and are skipped here. The pointers are meant
// for immediate use, since the list does not keep the weapons alive.
std::vector<WeaponBehaviour*> PlayerWeapons::Weapons() const {
  std::vector<WeaponBehaviour*> out;
  out.reserve(weapons_.size());
  for (const auto& w : weapons_)
    if (WeaponBehaviour* weapon = w.Get()) out.push_back(weapon);
  return out;
}

std::set<PlayerWeapons::Class> PlayerWeapons::TypedWeapons() const {
  std::set<Class> out;
  for (WeaponBehaviour* weapon : Weapons())
    if (Class type = ExactClass(*weapon)) out.insert(type);
  return out;
}

bool PlayerWeapons::HasWeapon(Class weaponType) const { return weaponType && TypedWeapons().count(weaponType) > 0; }

WeaponBehaviour* PlayerWeapons::GetWeapon(Class weaponType) const {
  // ExactClass can give null too, so without this test a null request could match a weapon of
  // unknown class.
  if (!weaponType) return nullptr;
  for (WeaponBehaviour* weapon : Weapons())
    if (ExactClass(*weapon) == weaponType) return weapon;
  return nullptr;
}

WeaponBehaviour* PlayerWeapons::AddWeapon(Class weaponType) {
  if (!weaponType) return nullptr;
  // Keeps the rule of one weapon per exact class: asking twice returns the same object.
  if (WeaponBehaviour* held = GetWeapon(weaponType)) return held;
  for (const auto& prefab : weaponsPrefab) {
    WeaponPrefab* p = prefab.Get();
    if (!p || p->WeaponClass() != weaponType) continue;
    WeaponBehaviour* weapon = p->Instantiate(world(), &transform());
    // A template that fails to produce its weapon ends the search; later entries are not tried.
    if (!weapon) return nullptr;
    weapon->SetAttackPoint(attackPoint ? &attackPoint->transform() : nullptr);
    weapons_.emplace_back(weapon);
    return weapon;
  }
  return nullptr;
}

void PlayerWeapons::OnEnable() {
  ListenWhileEnabled(StageManager::OnSnakeEntranceCompleted(), &PlayerWeapons::AddEquippedGun);
  ListenWhileEnabled(PerksService::OnPerkChosen, &PlayerWeapons::ProcessPerk);
  // Unlike the two listeners above, this entry is not tied to the enabled state, so OnDisable has
  // to remove it.
  PerksService::PerkEvaluatorPipeline.Add(this, [this](Perk* perk) { return EvaluatePerk(perk); });
}

void PlayerWeapons::OnDisable() { PerksService::PerkEvaluatorPipeline.Remove(this); }

void PlayerWeapons::OnDestroy() {
  // The animation handlers point back here; a weapon that outlives the set must not call them.
  for (WeaponBehaviour* weapon : Weapons()) weapon->OnAttack.RemoveAllOf(this);
}

void PlayerWeapons::AddEquippedGun() {
  const TypeSelector<WeaponBehaviour>* equipped = GunsService::EquippedGun();
  if (!equipped) {
    engine::Log::Error("PlayerWeapons: no guns record is loaded, so no gun is equipped; the gunner fires nothing");
    return;
  }
  // Stored before the checks below, so startWeapon names the equipped gun even when it cannot be
  // mounted.
  startWeapon = *equipped;
  Class gunClass = startWeapon.SelectedType();
  if (!gunClass) {
    engine::Log::Error("PlayerWeapons: the equipped gun \"", startWeapon.SelectedTypeName,
                       "\" is not a weapon class; the gunner fires nothing");
    return;
  }
  WeaponBehaviour* gun = AddWeapon(gunClass);
  if (!gun) {
    engine::Log::Error("PlayerWeapons: weaponsPrefab has no template of ", gunClass->name,
                       "; add one so the equipped gun can be mounted");
    return;
  }
  const float multiplier = GunsService::GetGunDamageMultiplier(startWeapon);
  if (multiplier > 0) {
    // The modifier carries the gain over the base value, not the new total: a base of 40 with a
    // multiplier of 1.5 adds 20.
    const float base = gun->Damage().BaseValue();
    gun->Damage().AddModifier(ModValue::MOD_BRUTE, multiplier * base - base);
  } else {
    // Without a guns table every multiplier reads 0, which would wipe the gun's damage out.
    engine::Log::Warning("PlayerWeapons: no damage multiplier for ", gunClass->name,
                         " (is the guns table loaded?); its level adds nothing");
  }
  // One more handler per entrance; the first to run starts the loop and the others find it on.
  engine::Ref<PlayerWeapons> self(this);
  // The handler holds both objects through Refs and checks them at each attack, because either may
  // be destroyed while the handler is still registered.
  engine::Ref<WeaponBehaviour> gunRef(gun);
  gun->OnAttack.Add(
      [self, gunRef] {
        PlayerWeapons* weapons = self.Get();
        WeaponBehaviour* attacker = gunRef.Get();
        if (weapons && attacker) weapons->StartShooting(*attacker);
      },
      this);
}

// The animations are looked up in the parents at the first attack and kept; while none is found,
// each attack looks again. The attack rate is read only when the loop starts, as later attacks
// find IsShooting true.
void PlayerWeapons::StartShooting(WeaponBehaviour& gun) {
  if (!playerAnimations_) playerAnimations_.Reset(gameObject().GetComponentInParent<PlayerAnimations>());
  PlayerAnimations* animations = playerAnimations_.Get();
  if (animations && !animations->IsShooting()) animations->Shoot(gun.AttackRate());
}

void PlayerWeapons::ProcessPerk(Perk* perk) {
  auto* weaponPerk = dynamic_cast<WeaponPerk*>(perk);
  // A null perk fails the cast and ends here as well. Skill perks pass no weapon or bonus through
  // this method.
  if (!weaponPerk || dynamic_cast<WeaponSkillPerk*>(perk)) return;
  Class type = weaponPerk->weaponType.SelectedType();
  WeaponBehaviour* weapon = AddWeapon(type);
  if (!weapon) {
    engine::Log::Error("PlayerWeapons: perk ", perk->name(), " grants ", ClassName(type),
                       ", which has no template in weaponsPrefab; the perk does nothing");
    return;
  }
  // A weapon that was already held is counted up too and gets the bonus below once more.
  weapon->SetCurPerksCount(weapon->CurPerksCount() + 1);
  const float highest = GunsService::GetHighestDamageMultiplier();
  if (highest > 0) {
    // The multiplier modifier takes the part above 1: a highest multiplier of 1.8 adds 0.8.
    weapon->Damage().AddModifier(ModValue::MOD_MULTIPLIER, highest - 1);
  } else {
    engine::Log::Warning("PlayerWeapons: no owned gun has a damage multiplier; ", perk->name(),
                         " adds nothing to the weapon's damage");
  }
}

// A null class matches nothing, and empty entries in the list are skipped.
bool PlayerWeapons::HasTemplate(Class weaponType) const {
  for (const auto& prefab : weaponsPrefab)
    if (prefab && weaponType && prefab->WeaponClass() == weaponType) return true;
  return false;
}

// Perks that are not about weapons pass. A skill perk passes only while its weapon is held; a
// plain weapon perk passes only while it is not held and a template exists.
bool PlayerWeapons::EvaluatePerk(Perk* perk) const {
  auto* weaponPerk = dynamic_cast<WeaponPerk*>(perk);
  if (!weaponPerk) return true;
  Class type = weaponPerk->weaponType.SelectedType();
  const bool held = HasWeapon(type);
  if (dynamic_cast<WeaponSkillPerk*>(perk)) return held;
  // A weapon that cannot be made is never offered: choosing it would do nothing.
  return !held && HasTemplate(type);
}

}  // namespace game
