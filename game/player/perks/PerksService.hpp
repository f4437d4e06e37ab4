#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.hpp"
#include "game/player/perks/Perk.hpp"
#include "game/toolkit/types/TypeSelector.hpp"

namespace game {

class WeaponPerk;
class WeaponSkillPerk;
class WeaponBehaviour;

// Predicates asked in registration order; the first that answers false settles the answer. One
// predicate per owner: adding again replaces it in place.
class PerkPredicatePipeline {
 public:
  using Predicate = std::function<bool(Perk*)>;
  void Add(const void* owner, Predicate predicate);
  void Remove(const void* owner);
  void Clear() { entries_.clear(); }
  int Count() const { return static_cast<int>(entries_.size()); }
  // True when every predicate accepts the perk.
  bool Evaluate(Perk* perk) const;

 private:
  struct Entry {
    const void* owner;
    Predicate predicate;
  };
  std::vector<Entry> entries_;
};

// Every perk's service: the catalogue, the draw with its rarity odds, luck and weapon chance, the
// level-up offer, equivalent perks, card descriptions and the perks already seen. Process-wide:
// subscribers stay across scenes and remove themselves when disabled.
class PerksService {
 public:
  static constexpr const char* PERKS_SHOWN_KEY = "PerksShown";
  // Cards of a level-up offer.
  static constexpr int OFFER_SIZE = 3;
  // Scripted offers stop after this saved stage level.
  static constexpr int SCRIPTED_MAX_STAGE_LEVEL = 20;

  // Veto pipeline of the random draw.
  static inline PerkPredicatePipeline PerkEvaluatorPipeline;
  // How every perk takes effect; listeners run in subscription order.
  static inline engine::Event<Perk*> OnPerkChosen;

  static void SelectPerk(Perk* perk);
  static bool EvaluatePerk(Perk* perk) { return PerkEvaluatorPipeline.Evaluate(perk); }

  // The catalogue (empty without a PerksConfig).
  static std::vector<Perk*> AllPerks();
  static std::vector<WeaponPerk*> WeaponPerks();
  static std::vector<WeaponSkillPerk*> WeaponSkillPerks();
  // The base experience needed to leave each in-run level.
  static std::vector<int> LevelsInGame();
  // The running stage's excluded perks (names that name no perk are reported and skipped).
  static std::vector<Perk*> PerksToExclude();

  // Held weapons minus one while a weapon set is in the scene; 0 outside a run.
  static int WeaponsAcquired();
  static float WeaponPerkChance();
  static float WeaponSkillPerkChance() { return 1 - WeaponPerkChance(); }

  // The normal draw's odds with the owned Luck steps added.
  static void UpdateRarityChances();
  // The odds UpdateRarityChances made for this world; computed (and reported) on a use before it.
  static const std::vector<RarityChancePair>& RarityChances();
  // The rarity of the first threshold above a uniform number in [0, 1]; the largest threshold's
  // when none is above it; Legendary for no odds.
  static Rarity DrawRarity(const std::vector<RarityChancePair>& odds);
  static Rarity DrawRarity(const std::vector<RarityChancePair>& odds, float r);
  // The perks of `rarity`, in order: plain weapon perks when isWeapon, weapon-skill perks else.
  static std::vector<Perk*> FilterPerks(const std::vector<Perk*>& perks, bool isWeapon, Rarity rarity);
  // The drawable perks: the catalogue without vetoed, excluded, never-drawn and locked ones.
  static std::vector<Perk*> EvaluatePerks();
  // Up to `amount` different perks, shuffled; fewer when the candidates run out.
  static std::vector<Perk*> RandomizePerks(int amount, bool isReroll);
  // A level-up's offer: scripted perks of the stage, the random draw and the top-up, shuffled. The
  // cards show its first OFFER_SIZE perks; the whole list is what the offer reports.
  static std::vector<Perk*> GenerateOffer(bool isReroll);

  // The second part of the perk's name split at "_" (empty, and reported, without one).
  static std::string GetPerkType(const WeaponSkillPerk& perk);
  static WeaponSkillPerk* ConvertToCompatiblePerk(const WeaponSkillPerk* perk,
                                                  const TypeSelector<WeaponBehaviour>& weapon);
  static WeaponPerk* SkillPerkToWeaponPerk(const WeaponSkillPerk* perk);
  // Whether the scene's weapon set holds a weapon of the perk's class.
  static bool CanShowSubPerk(const WeaponSkillPerk* perk);

  // The card text: the description with the skills' values in its {0}, {1}, ... places; a value
  // whose place is followed by "%" shows a hundred times its fraction.
  static std::string GetInterpolatedDescription(const WeaponSkillPerk& perk);
  // The card text of any perk.
  static std::string CardDescription(const Perk& perk);

  // The seen list lives in the preference store only, so it is never stale between worlds.
  static std::vector<std::string> PerksShown();
  static bool IsPerkFirstTime(const Perk& perk);
  static void SavePerkShown(const Perk& perk);

 private:
  static WeaponSkillPerk* AsSkillPerk(Perk* perk);
};

}  // namespace game
