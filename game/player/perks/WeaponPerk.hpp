#pragma once

#include <memory>
#include <vector>

#include "game/player/perks/Perk.hpp"
#include "game/player/weapons/WeaponBehaviour.hpp"
#include "game/player/weapons/skills/WeaponSkill.hpp"
#include "game/toolkit/types/TypeSelector.hpp"

namespace game {

// Grants the weapon of `weaponType`.
class WeaponPerk : public Perk {
 public:
  TypeSelector<WeaponBehaviour> weaponType;
  COILFIRE_FIELDS_DERIVED(WeaponPerk, Perk, weaponType)

  const TypeSelector<WeaponBehaviour>& WeaponType() const { return weaponType; }
};

// Improves a held weapon of exactly `weaponType` through its skills.
class WeaponSkillPerk : public WeaponPerk {
 public:
  int skillsWeigth = 0;
  std::vector<std::unique_ptr<WeaponSkill>> weaponSkills;
  COILFIRE_FIELDS_DERIVED(WeaponSkillPerk, WeaponPerk, skillsWeigth, weaponSkills)

  int SkillsWeigth() const { return skillsWeigth; }
  // A fresh list; entries stay owned by the perk (an empty entry shows as null).
  std::vector<WeaponSkill*> skills() const {
    std::vector<WeaponSkill*> out;
    out.reserve(weaponSkills.size());
    for (const auto& s : weaponSkills) out.push_back(s.get());
    return out;
  }
};

}  // namespace game
