#pragma once

#include <string>
#include <vector>

#include "engine/data/FieldReader.hpp"
#include "engine/data/TemplateRef.hpp"
#include "game/toolkit/helpers/SanitizeStringAttribute.hpp"
#include "game/toolkit/singletons/SingletonSO.hpp"
#include "game/toolkit/types/ConvertedList.hpp"

namespace game {

// One gun of the guns table. Its identity is gunType, the class name of its weapon.
struct GunConfig {
  std::string gunType;
  int id = 0;
  std::string title;
  static constexpr SanitizeStringAttribute titleFormat{Formatation::AllUpper};
  std::string gunIcon;  // sprite name
  engine::TemplateRef gunPrefab;
  engine::TemplateRef gunVisualPrefab;
  bool isPremium = false;
  std::string productID;
  int initialGlobalLevel = 0;  // a non-premium gun's real level at owned level 1
  int globalLevelOffset = 2;   // how far above the best owned gun a premium gun starts
  int upgradesCount = 0;       // highest owned level
  COILFIRE_FIELDS(GunConfig, gunType, id, title, gunIcon, gunPrefab, gunVisualPrefab, isPremium, productID,
                  initialGlobalLevel, globalLevelOffset, upgradesCount)

  bool IsPremium() const { return isPremium; }
  const std::string& ProductID() const { return productID; }
};

// The tables every gun shares, indexed by real level.
struct GunsProgression {
  ConvertedList<float> costs;  // coins for the next level
  ConvertedList<float> damageMultipliers;
  ConvertedList<int> boughtOnStage;  // stage number a real level needs (read in blocks of ten)
  COILFIRE_FIELDS(GunsProgression, costs, damageMultipliers, boughtOnStage)

  const std::vector<float>& Costs() const { return costs.values; }
  const std::vector<float>& DamageMultipliers() const { return damageMultipliers.values; }
  const std::vector<int>& StagesToUnlock() const { return boughtOnStage.values; }
};

class GunsConfig : public SingletonSO<GunsConfig> {
 public:
  float basePower = 0;  // a gun's power at damage multiplier 1
  std::vector<GunConfig> gunsConfig;
  GunsProgression gunsProgression;
  COILFIRE_FIELDS(GunsConfig, basePower, gunsConfig, gunsProgression)

  float BasePower() const { return basePower; }
  const std::vector<GunConfig>& Guns() const { return gunsConfig; }
  const GunsProgression& Progression() const { return gunsProgression; }

  // Reports guns whose class is not a weapon and tables of different lengths.
  void OnLoaded() override;
};

}  // namespace game
