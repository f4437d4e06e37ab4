#pragma once

#include <string>

#include "engine/data/Asset.hpp"
#include "engine/data/FieldReader.hpp"
#include "game/toolkit/helpers/SanitizeStringAttribute.hpp"

namespace game {

enum class Rarity { Common = 0, Rare = 1, Epic = 2, Legendary = 3 };
COILFIRE_ENUM_NAMES(Rarity, Common, Rare, Epic, Legendary)

// What the player picks at an in-run level-up. Every perk takes effect only through
// PerksService::OnPerkChosen.
class Perk : public engine::Asset {
 public:
  bool neverDraw = false;
  int unlockAtStage = 0;
  std::string title;
  static constexpr SanitizeStringAttribute titleFormat{Formatation::AllUpper};
  std::string description;
  Rarity rarity = Rarity::Common;
  std::string icon;

  COILFIRE_FIELDS(Perk, neverDraw, unlockAtStage, title, description, rarity, icon)

  const std::string& Title() const { return title; }
  const std::string& Description() const { return description; }
  Rarity GetRarity() const { return rarity; }
  const std::string& Icon() const { return icon; }
  void SetIcon(std::string value) { icon = std::move(value); }
  int UnlockAtStage() const { return unlockAtStage; }
  // Drawable from 1-based stage number unlockAtStage on.
  bool IsUnlockedAt(int savedStageLevel) const { return savedStageLevel >= unlockAtStage - 1; }

  // The asset's name, not its title: the perk's identifier in reports.
  virtual std::string ToString() const { return name(); }
  // Chooses this perk (PerksService::SelectPerk).
  virtual void Apply();
};

// One entry of an odds table: `chance` is a cumulative threshold in 0..1, not a share.
struct RarityChancePair {
  std::string key;
  Rarity rarity = Rarity::Common;
  float chance = 0;
  COILFIRE_FIELDS(RarityChancePair, key, rarity, chance)
};

// Added to the chance of `rarity` once per owned Luck upgrade step.
struct LuckyPair {
  Rarity rarity = Rarity::Common;
  float percent = 0;
  COILFIRE_FIELDS(LuckyPair, rarity, percent)
};

}  // namespace game
