/*
 * Merges four columns of possibly different lengths into rows and answers one row per level. On
 * load the columns are set first, the rows are built from them, and an empty result is then
 * flagged. Lookups read only the built rows, so a changed column needs another RebuildRows.
 */
#include "game/stage/LevelMultipliers.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"
#include "engine/data/ClassRegistry.hpp"
#include "game/toolkit/helpers/Helpers.hpp"

namespace game {

COILFIRE_REGISTER_CLASS(LevelMultipliers, engine::Asset);

std::string LevelMulti::ToString() const {
  return engine::Log::Join("Difficulty: ", difficulty, ", HP Increment: ", hpIncrement,
                           ", XP Required Increment: ", xpRequiredIncrement, ", Coins Multiplier: ", coinsMultiplier);
}

void LevelMultipliers::OnLoaded() {
  // Has to come before RebuildRows, which copies the column values into the rows.
  for (ConvertedList<float>* c :
       {&difficultyMultipliers, &hpIncrementMultipliers, &xpRequiredIncrementMultipliers, &coinsMultipliers})
    if (!c->autoSetterField.empty()) c->ValidateAndSet(true);
  RebuildRows();
  if (levelMultipliers.empty()) {
    engine::Log::Error("LevelMultipliers '", name(),
                       "' has no rows: fill at least one of its four columns; the default row 1, 1, 1, 1 is used");
    // Set after RebuildRows, which clears it; only with the flag does an empty table answer ones
    // instead of zeros.
    refused_ = true;
  }
}

void LevelMultipliers::RebuildRows() {
  const std::vector<const ConvertedList<float>*> columns = {&difficultyMultipliers, &hpIncrementMultipliers,
                                                            &xpRequiredIncrementMultipliers, &coinsMultipliers};
  std::size_t n = 0;
  for (const auto* c : columns) n = std::max(n, c->size());
  auto at = [](const ConvertedList<float>& c, std::size_t i) {
    // For a column of 3 values, row 5 reads index 2. The size test also keeps size() - 1 from
    // wrapping around on an empty column.
    return c.size() == 0 ? 1.0f : c[std::min(i, c.size() - 1)];
  };
  levelMultipliers.clear();
  for (std::size_t i = 0; i < n; ++i)
    levelMultipliers.push_back({at(difficultyMultipliers, i), at(hpIncrementMultipliers, i),
                                at(xpRequiredIncrementMultipliers, i), at(coinsMultipliers, i)});
  refused_ = false;
}

LevelMulti LevelMultipliers::GetLevelMulti(int level) const {
  if (levelMultipliers.empty()) return refused_ ? LevelMulti::Default() : LevelMulti{};
  return Brightforge::Helpers::Helpers::GetClampedElement(levelMultipliers, level);
}

}  // namespace game
