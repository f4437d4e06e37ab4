#pragma once

#include <optional>
#include <string>

#include "game/data/analytics/AnalyticsReport.hpp"
#include "game/data/analytics/ProductBuilder.hpp"
#include "game/toolkit/types/TypeSelector.hpp"

namespace game {

class WeaponBehaviour;

// The publisher suite's mission and economy events. A stage is a mission: its start, each
// substage reached, its completion, failure and abandonment carry blocks of gameplay, economy,
// upgrade, perk and player data.
class VrokAnaliticsSource {
 public:
  using Params = AnalyticsReport::Params;

  // The mission arguments every mission event carries: "tutorial", "mission_type",
  // "mission_name" ("main_{0}" with the 1-based stage), "mission_id" and "mission_attempt" (at least 1).
  static Params CreateMissionArgs();

  static void MissionStarted();
  static void MissionStep();
  static void MissionCompleted();
  static void MissionAbandoned();
  static void MissionFailed();

  // The suite's economy event: its name, placement, what was spent and what was received (either
  // may be none), and the mission block.
  static void Economy(const std::string& name, const std::string& placement, const std::optional<Product>& spent,
                      const std::optional<Product>& received);
  static void Economy_Revive();
  static void Economy_Reroll();
  // Called before the purchase raises the step count: the price is the step's being bought.
  static void Economy_CharacterUpgrade();
  static void Economy_GunUpgrade(const TypeSelector<WeaponBehaviour>& gun);
  static void Economy_GunBuy(const TypeSelector<WeaponBehaviour>& gun);
  static void Economy_FinalLevelRwd(int amount, bool isWin);
  static void Economy_DoubleCoins(int amount, const std::string& placement);

  // The payload blocks, each under its own key (they throw AnalyticsPayloadError when the run
  // they describe is missing).
  static void AddEconomyBlock(Params& extra);
  static void AddUpgradesBlock(Params& extra);
  static void AddMissionStepsBlock(Params& extra);
  static void AddGameplayBlock(Params& extra);
  static void AddPerksBlock(Params& extra);
  static void AddPlayerStatsBlock(Params& extra);
  static void AddFailReasonBlock(Params& extra);
  static void AddMissionBlock(Params& extra);

 private:
  static void Mission(const char* name, bool withFailReason, bool onlyStartBlocks);
};

}  // namespace game
