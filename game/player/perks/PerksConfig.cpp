/*
 * Keeps the perk catalogue consistent: allPerks is the source, and the weapon and weapon-skill
 * lists are derived from it. AddPerk and RemovePerk change allPerks and then run SanitizePerks,
 * which rebuilds both lists; code that edits allPerks directly has to make that call itself. The
 * getters return new vectors of plain pointers, one for each entry.
 */
#include "game/player/perks/PerksConfig.hpp"

#include <algorithm>
#include <typeinfo>

#include "engine/data/ClassRegistry.hpp"

namespace game {

COILFIRE_REGISTER_CLASS(PerksConfig, engine::Asset);
COILFIRE_REGISTER_CLASS(ScriptedPerks, engine::Asset);
COILFIRE_REGISTER_CLASS(WeaponPerk, Perk);
COILFIRE_REGISTER_CLASS(WeaponSkillPerk, WeaponPerk);

std::vector<Perk*> PerksConfig::AllPerks() const {
  std::vector<Perk*> out;
  for (const auto& p : allPerks) out.push_back(p.Get());
  return out;
}

std::vector<WeaponPerk*> PerksConfig::WeaponPerks() const {
  std::vector<WeaponPerk*> out;
  for (const auto& p : weaponPerks) out.push_back(p.Get());
  return out;
}

std::vector<WeaponSkillPerk*> PerksConfig::WeaponSkillPerks() const {
  std::vector<WeaponSkillPerk*> out;
  for (const WeaponSkillPair& group : weaponSkillPerks)
    for (const auto& p : group.perks) out.push_back(p.Get());
  return out;
}

void PerksConfig::AddPerk(Perk* perk) {
  if (!perk) return;
  if (std::any_of(allPerks.begin(), allPerks.end(), [perk](const auto& p) { return p.Get() == perk; })) return;
  allPerks.emplace_back(perk);
  SanitizePerks();
}

void PerksConfig::RemovePerk(Perk* perk) {
  if (!perk) return;
  const auto before = allPerks.size();
  std::erase_if(allPerks, [perk](const auto& p) { return p.Get() == perk; });
  if (allPerks.size() != before) SanitizePerks();
}

void PerksConfig::SanitizePerks() {
  std::vector<engine::AssetRef<Perk>> kept;
  for (const auto& p : allPerks) {
    Perk* perk = p.Get();
    if (!perk) continue;
    // The first of several equal entries stays, so the authored order is kept.
    if (std::any_of(kept.begin(), kept.end(), [perk](const auto& k) { return k.Get() == perk; })) continue;
    kept.emplace_back(perk);
  }
  allPerks = std::move(kept);

  weaponPerks.clear();
  weaponSkillPerks.clear();
  for (const auto& p : allPerks) {
    Perk* perk = p.Get();
    // An exact type test, because WeaponSkillPerk derives from WeaponPerk and a dynamic_cast would
    // let skill perks into this list.
    if (typeid(*perk) == typeid(WeaponPerk)) weaponPerks.emplace_back(static_cast<WeaponPerk*>(perk));
    auto* skillPerk = dynamic_cast<WeaponSkillPerk*>(perk);
    if (!skillPerk) continue;
    const std::string& type = skillPerk->weaponType.SelectedTypeName;
    // Groups appear in the order their weapon type is first met in allPerks.
    auto group = std::find_if(weaponSkillPerks.begin(), weaponSkillPerks.end(),
                              [&](const WeaponSkillPair& g) { return g.weaponType == type; });
    if (group == weaponSkillPerks.end()) {
      weaponSkillPerks.push_back({type, {}});
      // Taken anew, since push_back may have moved the vector's storage and invalidated the
      // iterator.
      group = weaponSkillPerks.end() - 1;
    }
    group->perks.emplace_back(skillPerk);
  }
}

}  // namespace game
