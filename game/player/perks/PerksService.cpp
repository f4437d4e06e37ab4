#include "game/player/perks/PerksService.hpp"

#include "game/player/perks/PerksConfig.hpp"

#include <algorithm>
#include <vector>

#include "engine/core/Log.hpp"

namespace game {

void PerkPredicatePipeline::Add(const void* owner, Predicate predicate) {
  for (Entry& e : entries_)
    if (e.owner == owner) {
      e.predicate = std::move(predicate);
      return;
    }
  entries_.push_back({owner, std::move(predicate)});
}

void PerkPredicatePipeline::Remove(const void* owner) {
  std::erase_if(entries_, [owner](const Entry& e) { return e.owner == owner; });
}

bool PerkPredicatePipeline::Evaluate(Perk* perk) const {
  // A predicate may change the pipeline (an object disabled on the way): ask a snapshot.
  const std::vector<Entry> snapshot = entries_;
  for (const Entry& e : snapshot)
    if (e.predicate && !e.predicate(perk)) return false;
  return true;
}

void PerksService::SelectPerk(Perk* perk) {
  if (OnPerkChosen.Empty()) return;
  OnPerkChosen.Raise(perk);
}

std::vector<int> PerksService::LevelsInGame() {
  const PerksConfig* config = PerksConfig::Instance();
  return config ? config->LevelsInGame() : std::vector<int>{};
}

std::vector<WeaponPerk*> PerksService::WeaponPerks() {
  const PerksConfig* config = PerksConfig::Instance();
  return config ? config->WeaponPerks() : std::vector<WeaponPerk*>{};
}

}  // namespace game
