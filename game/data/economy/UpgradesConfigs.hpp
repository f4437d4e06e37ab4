#pragma once

#include <string>
#include <vector>

#include "engine/data/FieldReader.hpp"
#include "game/data/economy/UpgradeType.hpp"
#include "game/toolkit/singletons/SingletonSO.hpp"
#include "game/toolkit/types/ConvertedList.hpp"

namespace game {

// The ladder of coin upgrades: one entry per step in every table, bought in order.
class UpgradesConfigs : public SingletonSO<UpgradesConfigs> {
 public:
  // How one upgrade type is presented on the upgrade screen.
  struct UpgradeModel {
    UpgradeType Type = UpgradeType::None;
    std::string Name;
    std::string Description;
    std::string Icon;  // sprite name
    COILFIRE_FIELDS(UpgradeModel, Type, Name, Description, Icon)
  };

  // Upgrades Common
  ConvertedList<int> upgradeStepsLevel;  // saved stage level (0-based) each step needs
  ConvertedList<std::string> upgradeStepsType;
  ConvertedList<int> upgradeStepsCost;  // coins
  ConvertedList<float> upgradesMultiplier;
  // Upgrades Premium
  ConvertedList<std::string> upgradePremiumStepsType;  // "None": the step has no premium upgrade
  ConvertedList<float> upgradesPremiumMultiplier;
  // Models
  std::vector<UpgradeModel> upgradeModels;
  COILFIRE_FIELDS(UpgradesConfigs, upgradeStepsLevel, upgradeStepsType, upgradeStepsCost, upgradesMultiplier,
                  upgradePremiumStepsType, upgradesPremiumMultiplier, upgradeModels)

  const std::vector<UpgradeModel>& UpgradeModels() const { return upgradeModels; }
  // Parsed once per loaded asset; a text that names no member is dropped (logged), so the types
  // after it move up one place.
  const std::vector<UpgradeType>& UpgradeSetpsType();
  const std::vector<UpgradeType>& UpgradePremiumStepsType();
  std::vector<int> UpgradeSetpsLevel() const { return upgradeStepsLevel.values; }
  std::vector<int> UpgradeSetpsCost() const { return upgradeStepsCost.values; }
  std::vector<float> UpgradesMultiplier() const { return upgradesMultiplier.values; }
  std::vector<float> UpgradesPremiumMultiplier() const { return upgradesPremiumMultiplier.values; }

  // Reports tables whose lengths disagree with the step levels, and type texts that name nothing.
  void OnLoaded() override;

 private:
  void RefreshUpgradeTypes(std::vector<UpgradeType>& cache, const ConvertedList<std::string>& source, bool& dirty);
  std::vector<UpgradeType> cachedUpgradeTypes_;
  std::vector<UpgradeType> cachedUpgradePremiumTypes_;
  bool isDirty_ = true;
  bool isPremiumDirty_ = true;
};

}  // namespace game
