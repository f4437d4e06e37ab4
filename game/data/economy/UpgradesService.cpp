/*
 * Builds the ladder's steps from the config asset, sells them one at a time and answers what the
 * bought steps and premium grants are worth. Progress is one saved count: steps 0 to count - 1 are
 * bought, and the count is also the index of the next step for sale. Premium upgrades are kept
 * apart as a saved list of indices into the premium tables. Configs() and StepStats() pass through
 * EnsureSteps first, so the step cache follows the asset in use. Purchases, grants and resets each
 * end by saving all progress.
 */
#include "game/data/economy/UpgradesService.hpp"

#include "engine/core/Log.hpp"
#include "game/data/analytics/CustomEventsAdapt.hpp"
#include "game/data/economy/CurrencyManager.hpp"
#include "game/data/save/ProgressService.hpp"
#include "game/data/save/UpgradesData.hpp"
#include "game/stage/StagesProgression.hpp"
#include "game/toolkit/helpers/Helpers.hpp"

namespace game {

using Brightforge::Helpers::Helpers;

namespace {

// The asset is held beside the steps because each step's model points into that asset's
// upgradeModels; the two must be replaced together.
struct StepCache {
  engine::Ref<UpgradesConfigs> configs;
  std::vector<UpgradesService::UpgradeStepStats> steps;
};

StepCache& Cache() {
  static StepCache cache;
  return cache;
}

}  // namespace

UpgradesData* UpgradesService::Data() { return ProgressService::GetProgress<UpgradesData>(); }

UpgradesConfigs* UpgradesService::Configs() {
  EnsureSteps();
  return Cache().configs.Get();
}

const std::vector<UpgradesService::UpgradeStepStats>& UpgradesService::StepStats() {
  EnsureSteps();
  return Cache().steps;
}

void UpgradesService::EnsureSteps() {
  StepCache& cache = Cache();
  UpgradesConfigs* configs = UpgradesConfigs::Instance();
  // The asset is compared by identity. The second half covers a reference that already reads null
  // while steps remain: those must still be cleared, as their model pointers belong to the former
  // asset.
  if (cache.configs.Get() == configs && (configs || cache.steps.empty())) return;
  cache.configs.Reset(configs);
  cache.steps.clear();
  if (!configs) {
    engine::Log::Error("UpgradesService: no UpgradesConfigs in the asset hub; the ladder has no steps");
    return;
  }
  const std::vector<UpgradeType>& types = configs->UpgradeSetpsType();
  const std::vector<UpgradeType>& premiumTypes = configs->UpgradePremiumStepsType();
  const std::vector<int>& levels = configs->upgradeStepsLevel.values;
  // The parsed types set the number of steps, and the other tables are read at the same index.
  // TotalSteps counts the level table instead.
  for (int i = 0; i < static_cast<int>(types.size()); ++i) {
    UpgradeStepStats step;
    step.type = types[i];
    step.level = i;
    step.levelToReach = Helpers::GetClampedElement(levels, i);
    const int levelBefore = Helpers::GetClampedElement(levels, i - 1);
    step.cost = static_cast<float>(Helpers::GetClampedElement(configs->upgradeStepsCost.values, i));
    // The first model of the type wins; without one the step's model stays null, so readers must
    // check it.
    for (const UpgradesConfigs::UpgradeModel& model : configs->upgradeModels)
      if (model.Type == step.type) {
        step.model = &model;
        break;
      }
    // The empty test comes first so that the lookup has an element to return.
    step.hasPremiumUpgd = !premiumTypes.empty() && Helpers::GetClampedElement(premiumTypes, i) != UpgradeType::None;
    // With levels 2, 2, 5, step 1 is in the same group as step 0, and step 2 starts a new one.
    step.prevStepSameGroup = step.levelToReach == levelBefore;
    cache.steps.push_back(step);
  }
}

bool UpgradesService::UpgradeStepStats::IsLevelReached() const {
  return StagesProgression::CurrentStageLevel() >= levelToReach;
}

// Only a test: no coins are taken, and it doesn't look at whether this step is the next one for
// sale.
bool UpgradesService::UpgradeStepStats::CanUpgrade() const {
  return IsLevelReached() && cost <= CurrencyManager::CurrentCoins();
}

int UpgradesService::UpgradesLevel() {
  const UpgradesData* data = Data();
  return data ? data->upgradesLevel : 0;
}

// Without a record the write is dropped, and UpgradesLevel goes on answering 0.
void UpgradesService::SetUpgradesLevel(int value) {
  if (UpgradesData* data = Data()) data->upgradesLevel = value;
}

int UpgradesService::TotalSteps() {
  const UpgradesConfigs* configs = Configs();
  return configs ? static_cast<int>(configs->upgradeStepsLevel.size()) : 0;
}

float UpgradesService::CurrentCost() {
  const UpgradesConfigs* configs = Configs();
  return configs ? static_cast<float>(Helpers::GetClampedElement(configs->upgradeStepsCost.values, UpgradesLevel()))
                 : 0.0f;
}

int UpgradesService::CurrentLevelRequirement() {
  const UpgradesConfigs* configs = Configs();
  return configs ? Helpers::GetClampedElement(configs->upgradeStepsLevel.values, UpgradesLevel()) : 0;
}

bool UpgradesService::IsCurrentStepAvailable() {
  return StagesProgression::CurrentStageLevel() >= CurrentLevelRequirement();
}

const UpgradesService::UpgradeStepStats* UpgradesService::CurrentStepStats() {
  const std::vector<UpgradeStepStats>& steps = StepStats();
  const int level = UpgradesLevel();
  // A level equal to the number of steps means the ladder is finished. With 5 steps, levels 0 to 4
  // give a step and 5 gives null.
  return level >= 0 && level < static_cast<int>(steps.size()) ? &steps[level] : nullptr;
}

const UpgradesService::UpgradeStepStats* UpgradesService::GetUpgradeStepStats(int level) {
  const std::vector<UpgradeStepStats>& steps = StepStats();
  if (level >= 0 && level < static_cast<int>(steps.size())) return &steps[level];
  engine::Log::Error("UpgradesService.GetUpgradeStepStats: step ", level, " is outside the ladder's ", steps.size(),
                     " steps");
  return nullptr;
}

// The two results are independent: an index can be owned while no model is found, so the pointer
// needs its own check.
std::pair<bool, const UpgradesConfigs::UpgradeModel*> UpgradesService::GetUpgradePremium(int level) {
  const UpgradesData* data = Data();
  bool owned = false;
  if (data)
    for (int id : data->upgradesPremium) owned = owned || id == level;
  UpgradesConfigs* configs = Configs();
  if (!configs) return {owned, nullptr};
  const std::vector<UpgradeType>& premiumTypes = configs->UpgradePremiumStepsType();
  if (premiumTypes.empty()) return {owned, nullptr};
  const UpgradeType type = Helpers::GetClampedElement(premiumTypes, level);
  for (const UpgradesConfigs::UpgradeModel& model : configs->upgradeModels)
    if (model.Type == type) return {owned, &model};
  return {owned, nullptr};
}

void UpgradesService::EvolveUpgrade(const std::function<void()>& onSuccess, const std::function<void()>& onFail) {
  // RemoveCurrency stands last in the condition because it takes the coins; a finished ladder or
  // an unreached stage level must fail before it runs.
  const UpgradeStepStats* step = CurrentStepStats();
  // Past the last step the clamped price would still be taken for nothing.
  if (step && IsCurrentStepAvailable() && CurrencyManager::RemoveCurrency(CurrencyType::Coins, CurrentCost())) {
    CustomEventsAdapt::UpgradePurchased();
    // Raised while the saved level still equals step->level, so a listener that asks for the
    // current step gets the one being bought.
    OnUpgradePurchased.Raise(*step);
    SetUpgradesLevel(UpgradesLevel() + 1);
    // Saved after the level has risen, and before onSuccess, so the callback runs with the
    // purchase already recorded.
    ProgressService::SaveAllProgress();
    if (onSuccess) onSuccess();
    return;
  }
  if (onFail) onFail();
}

void UpgradesService::EvolvePremiumUpgrade(int id) {
  UpgradesData* data = Data();
  if (!data) return;
  // Appended without a search, and GetPremiumMultiplier adds once per entry: an index granted
  // twice counts its value twice.
  data->upgradesPremium.push_back(id);
  ProgressService::SaveAllProgress();
}

void UpgradesService::ResetUpgrades() {
  SetUpgradesLevel(0);
  ProgressService::SaveAllProgress();
}

// Checks the index strictly instead of clamping it, so a saved index beyond the tables doesn't
// pick up another entry's value. On false, type and value are left as the caller set them.
bool UpgradesService::PremiumEntry(int id, UpgradeType& type, float& value) {
  UpgradesConfigs* configs = Configs();
  if (!configs) return false;
  const std::vector<UpgradeType>& premiumTypes = configs->UpgradePremiumStepsType();
  const std::vector<float>& values = configs->upgradesPremiumMultiplier.values;
  if (id < 0 || id >= static_cast<int>(premiumTypes.size()) || id >= static_cast<int>(values.size())) {
    engine::Log::Warning("UpgradesService: the saved premium upgrade ", id, " lies outside the premium tables (",
                         premiumTypes.size(), " types, ", values.size(), " values); it is skipped");
    return false;
  }
  type = premiumTypes[id];
  value = values[id];
  return true;
}

float UpgradesService::GetMultiplier(UpgradeType type, float defaultValue) {
  // Coins never reaches the ladder or the premium sum: the run's source answers alone, or
  // defaultValue when no source is set.
  if (type == UpgradeType::Coins) {
    if (coinsMultiplierSource) return coinsMultiplierSource();
    engine::Log::Warning("UpgradesService.GetMultiplier(Coins): no run manager gives a difficulty row; answering ",
                         defaultValue);
    return defaultValue;
  }
  float value = defaultValue;
  if (UpgradesConfigs* configs = Configs()) {
    const std::vector<UpgradeType>& types = configs->UpgradeSetpsType();
    // Scans from the newest bought step down and stops at the first match, so a later step
    // replaces an earlier one of its type instead of adding to it. With types Damage, XP, Damage
    // and values 1.1, 1.2, 1.5, Damage gives 1.1 after two steps and 1.5 after three.
    if (!types.empty())
      for (int i = UpgradesLevel() - 1; i >= 0; --i)
        if (Helpers::GetClampedElement(types, i) == type) {
          value = Helpers::GetClampedElement(configs->upgradesMultiplier.values, i);
          break;
        }
  }
  // Premium values are added, not multiplied: 1.5 from the ladder and 0.25 from premium give 1.75.
  return value + GetPremiumMultiplier(type);
}

float UpgradesService::GetPremiumMultiplier(UpgradeType type) {
  const UpgradesData* data = Data();
  if (!data) return 0.0f;
  float sum = 0.0f;
  // Entries outside the premium tables add nothing but log a warning on each call.
  for (int id : data->upgradesPremium) {
    UpgradeType premiumType = UpgradeType::None;
    float value = 0.0f;
    if (PremiumEntry(id, premiumType, value) && premiumType == type) sum += value;
  }
  return sum;
}

// Counts bought steps of the type plus premium grants of it; two Damage steps and one Damage grant
// give 3.
int UpgradesService::GetCountUpgrade(UpgradeType type) {
  int count = 0;
  if (UpgradesConfigs* configs = Configs()) {
    const std::vector<UpgradeType>& types = configs->UpgradeSetpsType();
    if (!types.empty())
      for (int i = 0; i < UpgradesLevel(); ++i)
        if (Helpers::GetClampedElement(types, i) == type) ++count;
  }
  if (const UpgradesData* data = Data())
    for (int id : data->upgradesPremium) {
      UpgradeType premiumType = UpgradeType::None;
      float value = 0.0f;
      if (PremiumEntry(id, premiumType, value) && premiumType == type) ++count;
    }
  return count;
}

// The index of the newest bought step of the type, not a count, and premium grants play no part.
// Its 0 stands both for step 0 and for no bought step, which GetCountUpgrade can tell apart.
int UpgradesService::GetLevel(UpgradeType type) {
  UpgradesConfigs* configs = Configs();
  if (!configs) return 0;
  const std::vector<UpgradeType>& types = configs->UpgradeSetpsType();
  if (types.empty()) return 0;
  for (int i = UpgradesLevel() - 1; i >= 0; --i)
    if (Helpers::GetClampedElement(types, i) == type) return i;
  return 0;
}

}  // namespace game
