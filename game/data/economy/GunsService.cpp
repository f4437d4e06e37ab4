/*
 * Works out the level, price, power and availability of guns from the config and the saved guns
 * record, and stores equips, purchases and upgrades. A gun's owned level starts at 1; Base and
 * RealLevel shift it to a real level, which indexes the progression tables all guns share. A
 * premium gun's base depends on the best gun owned when it is fixed, and is then kept in
 * globalLevelPremiumGuns. Because of that, some getters write: asking for the real level of an
 * owned premium gun without a stored base stores one and saves. Missing config or save data gives
 * plain defaults such as 0, null or an empty list.
 */
#include "game/data/economy/GunsService.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"
#include "engine/data/Resources.hpp"
#include "game/data/economy/CurrencyManager.hpp"
#include "game/data/save/GunsData.hpp"
#include "game/data/save/ProgressService.hpp"
#include "game/player/WeaponPrefab.hpp"
#include "game/player/perks/PerksService.hpp"
#include "game/player/perks/WeaponPerk.hpp"
#include "game/stage/StagesProgression.hpp"
#include "game/toolkit/helpers/Helpers.hpp"

namespace game {

using Brightforge::Helpers::Helpers;

COILFIRE_REGISTER_CLASS(GunsConfig, engine::Asset);

namespace {

// AllGuns returns a reference, so its empty answer has to be an object that outlives the call.
const std::vector<GunConfig> kNoGuns;

// The entry of the class; a saved name that no longer resolves matches no gun.
GunData* FindEntry(std::vector<GunData>& list, GunsService::Class gun) {
  // Without this a null class would equal the null SelectedType of an entry whose saved name no
  // longer resolves.
  if (!gun) return nullptr;
  for (GunData& entry : list)
    if (entry.weaponType.SelectedType() == gun) return &entry;
  return nullptr;
}

}  // namespace

// Only warns; the loaded data stays as it is. If the weapon base class itself is not registered,
// each gun is reported.
void GunsConfig::OnLoaded() {
  const engine::ClassInfo* base = engine::ClassRegistry::Instance().InfoOf<WeaponBehaviour>();
  for (const GunConfig& gun : gunsConfig) {
    const engine::ClassInfo* type = engine::ClassRegistry::Instance().Find(gun.gunType);
    if (!type || !base || !type->DerivesFrom(*base))
      engine::Log::Warning("GunsConfig \"", name(), "\": gun ", gun.id, " (", gun.title, ") has gunType \"",
                           gun.gunType,
                           "\", which is no weapon class; give the class name of its weapon, such as "
                           "\"PistolWeapon\"");
  }
  // One real level indexes all three tables, so a shorter table would answer for the wrong level
  // near its end.
  const GunsProgression& p = gunsProgression;
  if (p.costs.size() != p.damageMultipliers.size() || p.costs.size() != p.boughtOnStage.size())
    engine::Log::Warning("GunsConfig \"", name(), "\": the progression tables differ in length (costs ", p.costs.size(),
                         ", damageMultipliers ", p.damageMultipliers.size(), ", boughtOnStage ", p.boughtOnStage.size(),
                         "); give each one entry per real level");
}

GunsConfig* GunsService::Config() { return GunsConfig::Instance(); }
game::GunsData* GunsService::GunsData() { return ProgressService::GetProgress<game::GunsData>(); }

const std::vector<GunConfig>& GunsService::AllGuns() {
  const GunsConfig* config = Config();
  return config ? config->Guns() : kNoGuns;
}

float GunsService::GunsBasePower() {
  const GunsConfig* config = Config();
  return config ? config->basePower : 0.0f;
}

const GunsService::Selector* GunsService::EquippedGun() {
  const game::GunsData* data = GunsData();
  return data ? &data->equippedGun : nullptr;
}

GunsService::Class GunsService::GunClass(const GunConfig& config) {
  return engine::ClassRegistry::Instance().Resolve<WeaponBehaviour>(config.gunType);
}

bool GunsService::IsGunOwned(Class gun) {
  game::GunsData* data = GunsData();
  return data && FindEntry(data->ownedGuns, gun);
}

// Guns are matched by resolved class and not by id or title; if two entries name the same class,
// the first one wins.
const GunConfig* GunsService::GetGunConfig(Class gun) {
  if (!gun) return nullptr;
  for (const GunConfig& config : AllGuns())
    if (GunClass(config) == gun) return &config;
  return nullptr;
}

// 0 means not owned, as an acquired gun starts at level 1.
int GunsService::GetGunLevel(Class gun) {
  game::GunsData* data = GunsData();
  const GunData* entry = data ? FindEntry(data->ownedGuns, gun) : nullptr;
  return entry ? entry->level : 0;
}

// The best real level among owned guns, without the lower limit of 1 that RealLevel applies. A gun
// with initialGlobalLevel 5 at owned level 3 counts as 5 + 3 - 1 = 7. Guns no longer in the config
// are passed over.
int GunsService::GetHighestGunLevel() {
  game::GunsData* data = GunsData();
  if (!data) return 0;
  int highest = 0;
  bool any = false;
  for (const GunData& owned : data->ownedGuns) {
    const engine::ClassInfo* gun = owned.weaponType.SelectedType();
    const GunConfig* config = GetGunConfig(gun);
    if (!config) continue;
    int base = config->initialGlobalLevel;
    if (config->isPremium) {
      // The stored base is read directly, with 0 when there is none. Calling Base here could
      // recurse without end, because Base calls this method to work out a missing base.
      const GunData* stored = FindEntry(data->globalLevelPremiumGuns, gun);
      base = stored ? stored->level : 0;
    }
    const int level = base + owned.level - 1;
    highest = any ? std::max(highest, level) : level;
    any = true;
  }
  return highest;
}

// The real level a gun has at owned level 1. For a premium gun with no stored base it is the best
// owned level plus the offset: 7 and 2 give 9. While the gun is not owned, that figure is worked
// out anew on each call and rises with the player's best gun.
int GunsService::Base(Class gun, const GunConfig& config) {
  if (!config.isPremium) return config.initialGlobalLevel;
  game::GunsData* data = GunsData();
  const bool owned = data && FindEntry(data->ownedGuns, gun);
  if (owned) {
    const GunData* stored = FindEntry(data->globalLevelPremiumGuns, gun);
    // A stored level of 0 counts as not yet fixed and is filled in below.
    if (stored && stored->level != 0) return stored->level;
  }
  const int base = GetHighestGunLevel() + config.globalLevelOffset;
  if (owned) {
    // The first question about an owned premium gun fixes its base for good.
    if (GunData* stored = FindEntry(data->globalLevelPremiumGuns, gun)) {
      stored->level = base;
    } else {
      GunData entry;
      entry.weaponType.SelectedTypeName = gun->name;
      entry.level = base;
      data->globalLevelPremiumGuns.push_back(std::move(entry));
    }
    ProgressService::SaveAllProgress();
  }
  return base;
}

// With base 5, owned level 3 gives 7. A gun not owned has level 0 and lands one below its base, at
// 4, but the result never drops under 1 for a configured gun. An unknown class gives 0.
int GunsService::RealLevel(Class gun, int ownedLevel) {
  const GunConfig* config = GetGunConfig(gun);
  if (!config) return 0;
  return std::max(ownedLevel + Base(gun, *config) - 1, 1);
}

int GunsService::GetRealGunLevel(Class gun) { return RealLevel(gun, GetGunLevel(gun)); }

// Indexed by the real level itself, one past the entry of the present level, because it prices the
// next step. At real level 7 it reads costs[7], while the multiplier in force is
// damageMultipliers[6].
float GunsService::GetGunCost(Class gun) {
  const GunsConfig* config = Config();
  if (!config) return 0.0f;
  return Helpers::GetClampedElement(config->gunsProgression.costs.values, GetRealGunLevel(gun));
}

float GunsService::GetGunDamageMultiplier(Class gun) {
  const GunsConfig* config = Config();
  if (!config) return 0.0f;
  return Helpers::GetClampedElement(config->gunsProgression.damageMultipliers.values, GetRealGunLevel(gun) - 1);
}

// Takes the real level as the index without subtracting 1. For base 5 and level 3 it reads entry
// 7, one further than the overload without a level reads at that same owned level.
float GunsService::GetGunDamageMultiplier(Class gun, int level) {
  const GunsConfig* config = Config();
  if (!config) return 0.0f;
  return Helpers::GetClampedElement(config->gunsProgression.damageMultipliers.values, RealLevel(gun, level));
}

float GunsService::GetGunDamageMultiplier(int level) {
  const GunsConfig* config = Config();
  if (!config) return 0.0f;
  return Helpers::GetClampedElement(config->gunsProgression.damageMultipliers.values, level);
}

// Base power times the multiplier, rounded. With base 5 and owned level 3 the index is 6; a
// basePower of 100 and a multiplier of 1.25 there give 125.
int GunsService::Power(Class gun, int ownedLevel) {
  const GunsConfig* config = Config();
  if (!config) return 0;
  // Not owned yet: the power it will have at owned level 1.
  const int index = RealLevel(gun, std::max(ownedLevel, 1)) - 1;
  return Helpers::RoundToInt(config->basePower *
                             Helpers::GetClampedElement(config->gunsProgression.damageMultipliers.values, index));
}

int GunsService::GetGunPower(Class gun) { return Power(gun, GetGunLevel(gun)); }
int GunsService::GetGunPower(Class gun, int level) { return Power(gun, level); }

// The requirement changes once per ten real levels: 27 / 10 * 10 is 20, so levels 20 to 29 all
// read entry 20. If that entry is 30, the gun opens at stage 26, four earlier, and never below
// stage 1.
int GunsService::StageToReach(Class gun) {
  const GunsConfig* config = Config();
  if (!config) return 1;
  const int real = GetRealGunLevel(gun);
  const int stage = Helpers::GetClampedElement(config->gunsProgression.boughtOnStage.values, (real / 10) * 10);
  return std::max(stage - 4, 1);
}

// levelToReach is filled in whatever the result, so a caller can show the stage still needed. An
// unknown gun gives false and 0.
bool GunsService::CanUpgrade(Class gun, int& levelToReach) {
  const GunConfig* config = GetGunConfig(gun);
  if (!config) {
    levelToReach = 0;
    return false;
  }
  levelToReach = StageToReach(gun);
  // A premium gun not yet owned has no stage requirement.
  if (config->isPremium && !IsGunOwned(gun)) levelToReach = 0;
  // The stage level counts from 0 and the requirement from 1: level 25 is stage 26 and meets a
  // requirement of 26.
  return StagesProgression::CurrentStageLevel() + 1 >= levelToReach;
}

// The null test keeps a null class from matching an equipped name that no longer resolves.
bool GunsService::IsGunEquipped(Class gun) {
  const Selector* equipped = EquippedGun();
  return gun && equipped && equipped->SelectedType() == gun;
}

// Two limits apply, and the first one reached counts: the shared table and the gun's own
// upgradesCount. With 40 table entries the last index is 39, so real level 40 is already the
// maximum.
bool GunsService::IsGunMaxLevel(Class gun) {
  const GunConfig* config = GetGunConfig(gun);
  const GunsConfig* guns = Config();
  if (!config || !guns) return false;
  const int stages = static_cast<int>(guns->gunsProgression.boughtOnStage.size());
  return stages - 1 < GetRealGunLevel(gun) || GetGunLevel(gun) >= config->upgradesCount;
}

// Does not check that the gun is owned; that is left to the caller.
void GunsService::EquipGun(Class gun) {
  game::GunsData* data = GunsData();
  if (!gun || !data) {
    engine::Log::Error("GunsService.EquipGun: ", gun ? "no guns record" : "no gun class given", "; nothing equipped");
    return;
  }
  data->equippedGun.SelectedTypeName = gun->name;
  // Raised before the save, the reverse of AcquireGun, so listeners run before the equipped gun is
  // saved.
  OnGunSelected.Raise();
  ProgressService::SaveAllProgress();
}

// Gives the gun without taking coins. A gun already owned goes up one level, and OnGunPurchased is
// raised for a new one only.
void GunsService::AcquireGun(Class gun) {
  game::GunsData* data = GunsData();
  const GunConfig* config = GetGunConfig(gun);
  if (!data || !config) {
    engine::Log::Error("GunsService.AcquireGun: ", !config ? "the class is no configured gun" : "no guns record",
                       "; nothing acquired");
    return;
  }
  GunData* owned = FindEntry(data->ownedGuns, gun);
  const bool isNew = owned == nullptr;
  if (owned) {
    ++owned->level;
  } else {
    GunData entry;
    entry.weaponType.SelectedTypeName = gun->name;
    entry.level = 1;
    data->ownedGuns.push_back(std::move(entry));
    if (config->isPremium) {
      GunData* stored = FindEntry(data->globalLevelPremiumGuns, gun);
      // A base fixed earlier is kept, so the gun's real levels do not shift.
      if (!stored || stored->level == 0) {
        // The new gun is already in ownedGuns, but with no base stored it counts there as 0 + 1 -
        // 1 = 0 and does not lift its own base. With a best level of 7 and an offset of 2 the base
        // becomes 9.
        const int base = GetHighestGunLevel() + config->globalLevelOffset;
        if (stored) {
          stored->level = base;
        } else {
          GunData premium;
          premium.weaponType.SelectedTypeName = gun->name;
          premium.level = base;
          data->globalLevelPremiumGuns.push_back(std::move(premium));
        }
      }
    }
  }
  // Saved before it is announced: a crash in a listener loses no gun.
  ProgressService::SaveAllProgress();
  if (isNew) OnGunPurchased.Raise();
}

// Does nothing for a gun that is not owned. Price, stage and maximum level are not looked at, so
// the caller must have asked CanUpgrade and IsGunMaxLevel and taken the coins.
void GunsService::UpgradeGun(Class gun) {
  game::GunsData* data = GunsData();
  GunData* owned = data ? FindEntry(data->ownedGuns, gun) : nullptr;
  if (!owned) return;
  ++owned->level;
  ProgressService::SaveAllProgress();
}

float GunsService::GetHighestDamageMultiplier() {
  game::GunsData* data = GunsData();
  if (!data) return 0.0f;
  float highest = 0.0f;
  bool any = false;
  // A copy: asking a premium gun's multiplier may store its base.
  const std::vector<GunData> owned = data->ownedGuns;
  for (const GunData& entry : owned) {
    const float value = GetGunDamageMultiplier(entry.weaponType.SelectedType());
    // The first value is taken as it is, so the starting 0 never competes with a real multiplier.
    highest = any ? std::max(highest, value) : value;
    any = true;
  }
  return highest;
}

bool GunsService::HasGunInteractAvailable() {
  // Every gun is looked at: an expensive gun early in the list hides no cheaper one after it.
  for (const GunConfig& config : AllGuns())
    if (Class gun = GunClass(config); gun && HasGunInteractAvailable(gun, config)) return true;
  return false;
}

// True when the coins and the stage suffice and the gun is either a non-premium one to buy or the
// equipped one with levels left. An owned gun that is not equipped does not count, nor does a
// premium gun still to be bought.
bool GunsService::HasGunInteractAvailable(Class gun, const GunConfig& config) {
  if (!CurrencyManager::HasEnoughCurrency(CurrencyType::Coins, GetGunCost(gun))) return false;
  int levelToReach = 0;
  if (!CanUpgrade(gun, levelToReach)) return false;
  return (!IsGunOwned(gun) && !config.isPremium) || (IsGunEquipped(gun) && !IsGunMaxLevel(gun));
}

// One number per configured gun in config order, 0 for a gun not owned. GunsPower keeps the same
// order, so equal positions mean the same gun.
std::vector<int> GunsService::GunsLevel() {
  std::vector<int> out;
  for (const GunConfig& config : AllGuns()) out.push_back(GetGunLevel(GunClass(config)));
  return out;
}

std::vector<int> GunsService::GunsPower() {
  std::vector<int> out;
  for (const GunConfig& config : AllGuns()) {
    Class gun = GunClass(config);
    // Ownership is tested first because GetGunPower answers for a gun not owned with its power at
    // level 1.
    out.push_back(IsGunOwned(gun) ? GetGunPower(gun) : 0);
  }
  return out;
}

// The damage written in the weapon's template, before any level multiplier. An empty name, a
// missing template and an absent or non-numeric "damage" all give 0.
float GunsService::GetGunDamage(const Selector& gun) {
  // Templates are named after their weapon class.
  const WeaponPrefab* prefab =
      gun.SelectedTypeName.empty() ? nullptr : engine::Resources::Load<WeaponPrefab>(gun.SelectedTypeName);
  if (!prefab) return 0;
  const nlohmann::json& values = prefab->weapon.values;
  auto it = values.find("damage");
  return it != values.end() && it->is_number() ? it->get<float>() : 0.0f;
}

// Picks the weapon perks flagged neverDraw and skips null entries. The pointers refer to the perks
// PerksService lists, not to copies.
std::vector<WeaponPerk*> GunsService::GunsPerks() {
  std::vector<WeaponPerk*> out;
  for (WeaponPerk* perk : PerksService::WeaponPerks())
    if (perk && perk->neverDraw) out.push_back(perk);
  return out;
}

}  // namespace game
