#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/AssetRef.hpp"
#include "engine/data/FieldReader.hpp"
#include "game/data/onboarding/Onboarding.hpp"
#include "game/data/save/ProgressData.hpp"
#include "game/player/weapons/WeaponBehaviour.hpp"
#include "game/toolkit/types/TypeSelector.hpp"

namespace game {

// An owned gun (or a premium gun's remembered global level).
struct GunData {
  TypeSelector<WeaponBehaviour> weaponType;
  int level = 0;
};

// Gun class name to level, in the order first seen.
using GunLevels = nlohmann::ordered_map<std::string, int>;

// The guns, "guns".
class GunsData : public ProgressData {
 public:
  static constexpr const char* OWNED_GUNS_KEY = "ownedGuns";
  static constexpr const char* EQUIPPED_GUN_KEY = "equippedGun";
  static constexpr const char* PREMIUM_GUNS_GLOBAL_LEVEL_KEY = "premiumGunsGlobalLevel";
  static constexpr const char* GUNS_ONBOARD_COMPLETED_KEY = "gunsOnboardCompleted";
  // Every new player owns and holds it at level 1.
  static constexpr const char* kStartingGun = "PistolWeapon";

  GunsData() { equippedGun.SelectedTypeName = kStartingGun; }

  std::vector<GunData> ownedGuns;
  // Holds the starting gun until the record is read, so a scene started on its own has a gun.
  TypeSelector<WeaponBehaviour> equippedGun;
  std::vector<GunData> globalLevelPremiumGuns;
  engine::AssetRef<Onboarding> gunsOnboard;
  COILFIRE_FIELDS(GunsData, gunsOnboard)

  bool gunsOnboardCompleted() const { return gunsOnboard && gunsOnboard->IsCompleted(); }

  std::string DataKey() const override { return "guns"; }
  DataTable GetBaseData() const override;
  DataTable GetCurrentData() const override;
  void LoadData(const DataTable& table) override;

  // "Name,level" pairs joined by ";"; "" for no table or an empty one.
  static std::string ConvertToString(const GunLevels* table);
  static std::string ConvertToString(const GunLevels& table) { return ConvertToString(&table); }
  // Malformed parts are skipped; a repeated name keeps its first place and takes the last level.
  static GunLevels ParseOwnedGuns(std::string_view text);
};

}  // namespace game
