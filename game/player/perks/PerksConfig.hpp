/*
 * Declares two settings assets that PerksService reads: the perk catalogue with the numbers behind
 * its random draws, and the scripted offers that can replace those draws at given level-ups.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/data/AssetRef.hpp"
#include "game/player/perks/Perk.hpp"
#include "game/player/perks/WeaponPerk.hpp"
#include "game/toolkit/singletons/SingletonSO.hpp"
#include "game/toolkit/types/ConvertedList.hpp"

namespace game {

// The perk catalogue with the draw odds, the in-run experience table and the luck bonuses.
class PerksConfig : public SingletonSO<PerksConfig> {
 public:
  // The skill perks that share one selected weapon type name, which serves as the group's key.
  struct WeaponSkillPair {
    std::string weaponType;
    std::vector<engine::AssetRef<WeaponSkillPerk>> perks;
    COILFIRE_FIELDS(WeaponSkillPair, weaponType, perks)
  };

  std::vector<engine::AssetRef<Perk>> allPerks;
  // Derived by SanitizePerks, like weaponSkillPerks: entries added here by hand are lost at its
  // next run.
  std::vector<engine::AssetRef<WeaponPerk>> weaponPerks;
  std::vector<WeaponSkillPair> weaponSkillPerks;
  ConvertedList<int> levelsInGame;
  // Their order does not matter, as DrawRarity sorts a copy by chance.
  std::vector<RarityChancePair> rarityChances;
  // Used for rerolls without luck; the first slot of a reroll looks only at the Epic and Legendary
  // entries.
  std::vector<RarityChancePair> rerollRarityChances;
  // Chance that a slot goes to a weapon perk. It falls by weaponPerkChanceReduction per weapon
  // beyond the first: 0.4, then 0.2, then 0 with the defaults.
  float weaponPerkChance = 0.4f;
  float weaponPerkChanceReduction = 0.2f;
  // Only the first entry for a rarity counts.
  std::vector<LuckyPair> luckConfig;
  float getAllInterval = 30;
  // Counted by title as already shown, so they are not reported as first-time perks.
  std::vector<engine::AssetRef<Perk>> perksWithoutNewTag;

  COILFIRE_FIELDS(PerksConfig, allPerks, weaponPerks, weaponSkillPerks, levelsInGame, rarityChances,
                  rerollRarityChances, weaponPerkChance, weaponPerkChanceReduction, luckConfig, getAllInterval,
                  perksWithoutNewTag)

  std::vector<Perk*> AllPerks() const;
  std::vector<WeaponPerk*> WeaponPerks() const;
  std::vector<WeaponSkillPerk*> WeaponSkillPerks() const;
  std::vector<int> LevelsInGame() const { return levelsInGame.Values(); }
  const std::vector<RarityChancePair>& RarityChances() const { return rarityChances; }
  const std::vector<RarityChancePair>& RerollRarityChances() const { return rerollRarityChances; }
  const std::vector<LuckyPair>& LuckConfig() const { return luckConfig; }
  float WeaponPerkChanceReduction() const { return weaponPerkChanceReduction; }
  float GetAllInterval() const { return getAllInterval; }

  void AddPerk(Perk* perk);
  void RemovePerk(Perk* perk);
  // Drops empty entries and duplicates, then derives the weapon and weapon-skill lists.
  void SanitizePerks();
};

// The perks offered at the k-th level-up of a run (k from 1).
struct ScriptedLevel {
  // The element type also admits skill perks, which GenerateOffer may swap for something that
  // suits the weapons held.
  std::vector<engine::AssetRef<WeaponPerk>> perks;
  COILFIRE_FIELDS(ScriptedLevel, perks)
  const std::vector<engine::AssetRef<WeaponPerk>>& Perks() const { return perks; }
};

// Loaded by the name in a stage's scriptedPerks. levels[0] serves level 1, and a level past the
// end of the list gets a random offer.
class ScriptedPerks : public SingletonSO<ScriptedPerks> {
 public:
  std::vector<ScriptedLevel> levels;
  COILFIRE_FIELDS(ScriptedPerks, levels)
  const std::vector<ScriptedLevel>& Levels() const { return levels; }
};

}  // namespace game
