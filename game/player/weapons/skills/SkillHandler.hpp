#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/player/weapons/skills/WeaponSkill.hpp"
#include "game/toolkit/singletons/SingletonSO.hpp"
#include "game/toolkit/types/TypeSelector.hpp"

namespace game {

class WeaponBehaviour;

// Turns a weapon's skills into modifier additions or counters. One per weapon object, owned by it.
class SkillHandler {
 public:
  virtual ~SkillHandler() = default;
  // False (logged) for a kind this handler does not accept, or a missing skill.
  virtual bool ApplySkill(WeaponSkill* skill) = 0;

  WeaponBehaviour* weapon = nullptr;

 protected:
  // Reports "skill {0} not implemented for {1}" and answers false; never throws, since skills are
  // applied inside the perk event.
  bool ThrowSkillNotImplemented(const WeaponSkill* skill) const;
};

// The counters of the seven guns.
class PistolSkillHandler : public SkillHandler {
 public:
  int frontalShots = 1;
  int diagonalShots = 0;
  int backShots = 0;
  int lateralShots = 0;
  bool ghost = false;
  int ricochetCount = 0;
  float areaSize = 1;

  bool ApplySkill(WeaponSkill* skill) override;
};

}  // namespace game

namespace Brightforge::Skill::Config {

// Which handler class serves which weapon class.
class SkillFactoryConfig : public game::SingletonSO<SkillFactoryConfig> {
 public:
  struct WeaponSkillPair {
    std::string name;
    game::TypeSelector<game::WeaponBehaviour> weapon;
    game::TypeSelector<game::SkillHandler> handler;
    COILFIRE_FIELDS(WeaponSkillPair, name, weapon, handler)
  };
  std::vector<WeaponSkillPair> weaponSkillPairs;
  COILFIRE_FIELDS(SkillFactoryConfig, weaponSkillPairs)

  // The first pair naming the weapon's exact class makes the handler.
  bool TryCreateSkillHandler(game::WeaponBehaviour& weapon, std::unique_ptr<game::SkillHandler>& handler) const;
};

}  // namespace Brightforge::Skill::Config

namespace game {

class SkillHandlerFactory {
 public:
  // Null, with "Skill handler for {0} not implemented" logged, when the table has no pair.
  static std::unique_ptr<SkillHandler> CreateHandler(WeaponBehaviour& weapon);
};

}  // namespace game
