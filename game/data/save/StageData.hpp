/*
 * Holds the player's stage progress as plain members, which the field list in Records.cpp turns
 * into table text and back. The key constants are the names used in that table, so changing one
 * means values stored under the old name are no longer found.
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/data/save/ProgressData.hpp"

namespace game {

// The campaign position, "stage".
class StageData : public ProgressData {
 public:
  static constexpr const char* STAGE_LEVEL_KEY = "stageLevel";
  static constexpr const char* ATTEMP_NUM_KEY = "attempNum";
  static constexpr const char* WIN_COUNT_KEY = "winCount";
  static constexpr const char* HIRED_HELPER_AMOUNT_KEY = "hiredHelperAmount";
  static constexpr const char* SEEN_SEGMENTS_KEY = "seenSegments";

  int stageLevel = 0;
  int attempNum = 0;
  int winCount = 0;
  int hiredHelperAmount = 0;
  // Saved as one comma-separated text, so an entry must not contain a comma.
  std::vector<std::string> seenSegments;

  std::string DataKey() const override { return "stage"; }
  DataTable GetBaseData() const override;
  DataTable GetCurrentData() const override;
  void LoadData(const DataTable& table) override;

  // The "seenSegments" text split on ",", empty entries dropped; empty without the key.
  static std::vector<std::string> ParseSeenSegments(const DataTable& table);
};

}  // namespace game
