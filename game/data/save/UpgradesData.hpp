/*
 * Holds the upgrade progress and converts it to and from a DataTable through the field list in
 * Records.cpp. Tutorial completion comes from the referenced asset, not from the table.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/data/AssetRef.hpp"
#include "engine/data/FieldReader.hpp"
#include "game/data/onboarding/Onboarding.hpp"
#include "game/data/save/ProgressData.hpp"

namespace game {

// The coin upgrades, "upgrades".
class UpgradesData : public ProgressData {
 public:
  static constexpr const char* UPGRADES_LEVEL_KEY = "upgradesLevel";
  static constexpr const char* UPGRADES_PREMIUM_KEY = "upgradesPremium";
  static constexpr const char* UPGRADES_ONBOARD_COMPLETED_KEY = "upgradesOnboardCompleted";

  engine::AssetRef<Onboarding> upgradesOnboarding;
  int upgradesLevel = 0;             // upgrade steps bought
  // Loading throws SaveFormatError unless the saved text is a JSON array of 32-bit whole numbers;
  // the order is kept and duplicates stay.
  std::vector<int> upgradesPremium;  // step indices whose premium upgrade is owned
  COILFIRE_FIELDS(UpgradesData, upgradesOnboarding)

  bool upgradesOnboardCompleted() const { return upgradesOnboarding && upgradesOnboarding->IsCompleted(); }

  std::string DataKey() const override { return "upgrades"; }
  DataTable GetBaseData() const override;
  DataTable GetCurrentData() const override;
  void LoadData(const DataTable& table) override;
};

}  // namespace game
