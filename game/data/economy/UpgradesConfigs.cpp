/*
 * Parses the ladder's type texts into UpgradeType values and checks the tables when the asset
 * loads. OnLoaded marks both caches stale and logs what it finds without altering a table; the two
 * accessors then parse their texts at the first call and hand out the cached list until the next
 * load. The check and the caches share ParseUpgradeType, so the texts warned about are exactly
 * those left out of the lists.
 */
#include "game/data/economy/UpgradesConfigs.hpp"

#include <charconv>

#include "engine/core/Log.hpp"
#include "engine/data/ClassRegistry.hpp"

namespace game {

COILFIRE_REGISTER_CLASS(UpgradesConfigs, engine::Asset);

std::optional<UpgradeType> ParseUpgradeType(std::string_view text) {
  for (const auto& entry : CoilfireEnumNames(static_cast<UpgradeType*>(nullptr)))
    if (text == entry.name) return entry.value;
  // The number must fill the whole text, since from_chars stops at the first character it can't
  // use and skips no spaces: "3" gives Coins, while "3x", " 3" and "7" give nothing.
  int number = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (ec == std::errc() && end == text.data() + text.size() && !text.empty() && number >= 0 && number <= 6)
    return static_cast<UpgradeType>(number);
  return std::nullopt;
}

std::string_view UpgradeTypeName(UpgradeType type) {
  for (const auto& entry : CoilfireEnumNames(static_cast<UpgradeType*>(nullptr)))
    if (entry.value == type) return entry.name;
  // Reached only for a value outside the enum, such as one cast from a number.
  return "None";
}

const std::vector<UpgradeType>& UpgradesConfigs::UpgradeSetpsType() {
  RefreshUpgradeTypes(cachedUpgradeTypes_, upgradeStepsType, isDirty_);
  return cachedUpgradeTypes_;
}

const std::vector<UpgradeType>& UpgradesConfigs::UpgradePremiumStepsType() {
  RefreshUpgradeTypes(cachedUpgradePremiumTypes_, upgradePremiumStepsType, isPremiumDirty_);
  return cachedUpgradePremiumTypes_;
}

// Refills the cache in place, so a reference handed out earlier stays bound to the same vector but
// shows new contents after a reload.
void UpgradesConfigs::RefreshUpgradeTypes(std::vector<UpgradeType>& cache, const ConvertedList<std::string>& source,
                                          bool& dirty) {
  if (!dirty) return;
  cache.clear();
  for (const std::string& text : source)
    if (std::optional<UpgradeType> type = ParseUpgradeType(text)) cache.push_back(*type);
  dirty = false;
}

void UpgradesConfigs::OnLoaded() {
  isDirty_ = isPremiumDirty_ = true;
  const std::size_t steps = upgradeStepsLevel.size();
  // The level table sets the expected length because every table is read by the same step index.
  // With 10 levels and 9 costs, one warning names upgradeStepsCost.
  const auto check = [&](const char* field, std::size_t size) {
    if (size != steps)
      engine::Log::Warning("UpgradesConfigs \"", name(), "\": ", field, " has ", size,
                           " entries but upgradeStepsLevel has ", steps, "; give every table one entry per step");
  };
  check("upgradeStepsType", upgradeStepsType.size());
  check("upgradeStepsCost", upgradeStepsCost.size());
  check("upgradesMultiplier", upgradesMultiplier.size());
  check("upgradePremiumStepsType", upgradePremiumStepsType.size());
  check("upgradesPremiumMultiplier", upgradesPremiumMultiplier.size());
  const auto checkTypes = [&](const char* field, const ConvertedList<std::string>& list) {
    for (std::size_t i = 0; i < list.size(); ++i)
      if (!ParseUpgradeType(list[i]))
        engine::Log::Warning("UpgradesConfigs \"", name(), "\": ", field, "[", i, "] is \"", list[i],
                             "\", which names no UpgradeType (None, Damage, XP, Coins, HP_Regen, HP_Max, Luck); the "
                             "entry is dropped and the later types move up one step");
  };
  checkTypes("upgradeStepsType", upgradeStepsType);
  checkTypes("upgradePremiumStepsType", upgradePremiumStepsType);
}

}  // namespace game
