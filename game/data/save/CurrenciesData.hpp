/*
 * Declares a save record of two float balances that start at 0 and are saved and loaded as a flat
 * table of strings.
 */
#pragma once

#include "game/data/save/ProgressData.hpp"

namespace game {

// The wallet's record, "currencies".
class CurrenciesData : public ProgressData {
 public:
  static constexpr const char* COINS_KEY = "coins";
  static constexpr const char* GEMS_KEY = "gems";

  float coins = 0;
  float gems = 0;

  std::string DataKey() const override { return "currencies"; }
  DataTable GetBaseData() const override;
  DataTable GetCurrentData() const override;
  void LoadData(const DataTable& table) override;
};

}  // namespace game
