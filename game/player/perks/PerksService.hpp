#pragma once

#include <functional>
#include <vector>

#include "engine/core/Event.hpp"

namespace game {

class Perk;
class WeaponPerk;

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

// Process-wide: subscribers stay across scenes and remove themselves when disabled.
class PerksService {
 public:
  // Veto pipeline of the random draw.
  static inline PerkPredicatePipeline PerkEvaluatorPipeline;
  // How every perk takes effect; listeners run in subscription order.
  static inline engine::Event<Perk*> OnPerkChosen;

  static void SelectPerk(Perk* perk);
  // The base experience needed to leave each in-run level (PerksConfig), empty without a config.
  static std::vector<int> LevelsInGame();
  // The weapon perks of the perks table, in table order.
  static std::vector<WeaponPerk*> WeaponPerks();
  static bool EvaluatePerk(Perk* perk) { return PerkEvaluatorPipeline.Evaluate(perk); }
};

}  // namespace game
