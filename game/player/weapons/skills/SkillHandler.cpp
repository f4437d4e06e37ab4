/*
 * Picks the handler for a weapon and lets it turn skills into counters or stat modifiers.
 * SkillHandlerFactory asks the SkillFactoryConfig table for the entry of the weapon's exact class,
 * which creates that handler by its registered name and links it to the weapon.
 * PistolSkillHandler::ApplySkill then tests the skill's type branch by branch; what it cannot
 * place goes to ThrowSkillNotImplemented, which logs and returns false.
 */
#include "game/player/weapons/skills/SkillHandler.hpp"

#include <typeindex>

#include "engine/core/Log.hpp"
#include "engine/data/ClassRegistry.hpp"
#include "game/player/weapons/WeaponBehaviour.hpp"
#include "game/toolkit/types/ModValue.hpp"

namespace game {

COILFIRE_REGISTER_ABSTRACT_BASE(WeaponSkill);
COILFIRE_REGISTER_CLASS(FrontalShotSkill, WeaponSkill);
COILFIRE_REGISTER_CLASS(BazookaRangeSkill, WeaponSkill);
COILFIRE_REGISTER_CLASS(DiagonalShotSkill, WeaponSkill);
COILFIRE_REGISTER_CLASS(LateralShotSkill, WeaponSkill);
COILFIRE_REGISTER_CLASS(BackShotSkill, WeaponSkill);
COILFIRE_REGISTER_CLASS(DamageSkill, WeaponSkill);
COILFIRE_REGISTER_CLASS(CritialSkill, WeaponSkill);
COILFIRE_REGISTER_CLASS(AttackSpeedSkill, WeaponSkill);
COILFIRE_REGISTER_CLASS(ShotSpeedSkill, WeaponSkill);
COILFIRE_REGISTER_CLASS(ProjectileSizeSkill, WeaponSkill);
COILFIRE_REGISTER_CLASS(MultiAttackSkill, WeaponSkill);
COILFIRE_REGISTER_CLASS(RangeSkill, WeaponSkill);
COILFIRE_REGISTER_CLASS(DurationSkill, WeaponSkill);
COILFIRE_REGISTER_CLASS(ActivatorSkill, WeaponSkill);

COILFIRE_REGISTER_ABSTRACT_BASE(SkillHandler);
COILFIRE_REGISTER_CLASS(PistolSkillHandler, SkillHandler);

namespace {

template <class T>
std::string ClassNameOf(const T* object) {
  // A missing skill is reported through here too, so null is answered before the object is
  // touched.
  if (!object) return "null";
  std::string name = engine::ClassRegistry::Instance().NameOf(*object);
  return name.empty() ? std::string(typeid(*object).name()) : name;
}

}  // namespace

bool SkillHandler::ThrowSkillNotImplemented(const WeaponSkill* skill) const {
  engine::Log::Error("skill ", ClassNameOf(skill), " not implemented for ", ClassNameOf(this));
  return false;
}

bool PistolSkillHandler::ApplySkill(WeaponSkill* skill) {
  using Brightforge::ModValue;
  if (!weapon) return ThrowSkillNotImplemented(skill);
  if (auto* s = dynamic_cast<FrontalShotSkill*>(skill)) {
    frontalShots += s->shotsAmount;
  } else if (auto* s = dynamic_cast<DiagonalShotSkill*>(skill)) {
    diagonalShots += s->shotsAmount;
  } else if (auto* s = dynamic_cast<LateralShotSkill*>(skill)) {
    lateralShots += s->shotsAmount;
  } else if (auto* s = dynamic_cast<BackShotSkill*>(skill)) {
    backShots += s->shotsAmount;
  } else if (auto* s = dynamic_cast<BazookaRangeSkill*>(skill)) {
    // Multipliers are summed onto the starting 1, not compounded: two skills of 0.25 give 1.5, not
    // 1.5625.
    areaSize += s->multiplier;
  } else if (auto* s = dynamic_cast<DamageSkill*>(skill)) {
    weapon->Damage().AddModifier(ModValue::MOD_MULTIPLIER, s->multiplier);
  } else if (auto* s = dynamic_cast<CritialSkill*>(skill)) {
    // Zero is the field's default and leaves this half of the skill out, so one skill can change
    // chance, damage or both.
    if (s->chanceMultipier > 0) weapon->CritChance().AddModifier(ModValue::MOD_MULTIPLIER, s->chanceMultipier);
    if (s->damageMultipier > 0)
      weapon->CritDamageMultiplier().AddModifier(ModValue::MOD_MULTIPLIER, s->damageMultipier);
  } else if (auto* s = dynamic_cast<AttackSpeedSkill*>(skill)) {
    weapon->AttackRate().AddModifier(ModValue::MOD_MULTIPLIER, s->multiplier);
  } else if (auto* s = dynamic_cast<ActivatorSkill*>(skill)) {
    // Keys are compared exactly, case included. ghost is a flag, so a repeat adds nothing, while
    // each ricochet raises the count by one.
    if (s->key == "ghost")
      ghost = true;
    else if (s->key == "ricochet")
      ricochetCount += 1;
  } else {
    return ThrowSkillNotImplemented(skill);
  }
  return true;
}

}  // namespace game

namespace Brightforge::Skill::Config {

COILFIRE_REGISTER_CLASS_AS(SkillFactoryConfig, engine::Asset, "Brightforge.Skill.Config.SkillFactoryConfig");

bool SkillFactoryConfig::TryCreateSkillHandler(game::WeaponBehaviour& weapon,
                                               std::unique_ptr<game::SkillHandler>& handler) const {
  // Emptied first, so every false return leaves the caller with null.
  handler.reset();
  // typeid of the reference gives the weapon's dynamic class, so an entry for a base class does
  // not serve a derived one.
  const engine::ClassInfo* exact = engine::ClassRegistry::Instance().Find(std::type_index(typeid(weapon)));
  if (!exact) return false;
  for (const WeaponSkillPair& pair : weaponSkillPairs) {
    if (pair.weapon.SelectedTypeName != exact->name) continue;
    // The first matching entry decides: an empty handler name ends the search instead of trying
    // later entries.
    if (pair.handler.SelectedTypeName.empty()) return false;
    handler = engine::ClassRegistry::Instance().Create<game::SkillHandler>(pair.handler.SelectedTypeName);
    if (!handler) return false;
    // Linked before the handler is handed out, since PistolSkillHandler and ShurikenSkillHandler
    // refuse every skill without a weapon.
    handler->weapon = &weapon;
    return true;
  }
  return false;
}

}  // namespace Brightforge::Skill::Config

namespace game {

std::unique_ptr<SkillHandler> SkillHandlerFactory::CreateHandler(WeaponBehaviour& weapon) {
  std::unique_ptr<SkillHandler> handler;
  auto* config = Brightforge::Skill::Config::SkillFactoryConfig::Instance();
  if (!config || !config->TryCreateSkillHandler(weapon, handler)) {
    engine::Log::Error("Skill handler for ", engine::ClassRegistry::Instance().NameOf(weapon), " not implemented");
    return nullptr;
  }
  return handler;
}

}  // namespace game
