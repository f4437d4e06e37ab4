#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Event.hpp"
#include "engine/core/Object.hpp"
#include "game/data/economy/UpgradesConfigs.hpp"

namespace game {

class UpgradesData;

// The coin-upgrade ladder over the saved upgrades record: the steps bought in order, the premium
// upgrades granted, and the value or count of each upgrade type that the run asks for.
class UpgradesService {
 public:
  struct UpgradeStepStats {
    UpgradeType type = UpgradeType::None;
    int level = 0;         // the step's index
    int levelToReach = 0;  // saved stage level the step needs
    float cost = 0;        // coins
    const UpgradesConfigs::UpgradeModel* model = nullptr;
    bool hasPremiumUpgd = false;
    bool prevStepSameGroup = false;  // needs the same stage level as the step before

    bool IsLevelReached() const;
    bool CanUpgrade() const;
  };

  // The ladder asset; the steps are built from it on first use and again only when another asset
  // takes its place (a new run).
  static UpgradesConfigs* Configs();
  static const std::vector<UpgradeStepStats>& StepStats();

  // Steps bought; 0 without a record. The write does not save.
  static int UpgradesLevel();
  static void SetUpgradesLevel(int value);

  static int TotalSteps();
  static float CurrentCost();
  static int CurrentLevelRequirement();
  static bool IsCurrentStepAvailable();
  // Nothing once every step is bought.
  static const UpgradeStepStats* CurrentStepStats();
  // Nothing (logged) for an index outside the steps.
  static const UpgradeStepStats* GetUpgradeStepStats(int level);
  static std::pair<bool, const UpgradesConfigs::UpgradeModel*> GetUpgradePremium(int level);

  // Buys the current step when its stage level is reached and the coins cover it; otherwise, and
  // once every step is bought, onFail and nothing is taken.
  static void EvolveUpgrade(const std::function<void()>& onSuccess = nullptr,
                            const std::function<void()>& onFail = nullptr);
  static void EvolvePremiumUpgrade(int id);
  // Premium upgrades stay.
  static void ResetUpgrades();

  // Coins: the run's difficulty row; other types: the latest bought step's value of the type (or
  // defaultValue) plus the premium values of the type.
  static float GetMultiplier(UpgradeType type, float defaultValue);
  static float GetPremiumMultiplier(UpgradeType type);
  static int GetCountUpgrade(UpgradeType type);
  static int GetLevel(UpgradeType type);

  // Raised for the step being bought, before the level rises (the analytics report listens).
  static inline engine::Event<const UpgradeStepStats&> OnUpgradePurchased;
  // The current difficulty row's coins multiplier; the run manager provides it while it lives.
  static inline std::function<float()> coinsMultiplierSource;

 private:
  static UpgradesData* Data();
  static void EnsureSteps();
  // The premium type and value of a saved index; nothing (warned) for one outside the tables.
  static bool PremiumEntry(int id, UpgradeType& type, float& value);
};

}  // namespace game
