/*
 * Turns each attack into a volley of pooled bottles, thrown one after another by a coroutine. The
 * skill handler gathers bonuses for count, radius and duration, which the getters work in anew at
 * each call, while damage bonuses go straight onto the weapon's own stat. The volley's size is
 * fixed when it starts, but a skill gained midway still changes the bottles not yet thrown.
 */
#include "game/player/weapons/molotov/MolotovWeapon.hpp"

#include "engine/data/ClassRegistry.hpp"

namespace game {

COILFIRE_REGISTER_CLASS(MolotovWeapon, WeaponBehaviour);
COILFIRE_REGISTER_CLASS(MolotovSkillHandler, SkillHandler);

using Brightforge::ModValue;

bool MolotovSkillHandler::ApplySkill(WeaponSkill* skill) {
  if (!weapon) return ThrowSkillNotImplemented(skill);
  if (auto* s = dynamic_cast<MultiAttackSkill*>(skill))
    projectilesAmount += s->incrementAmount;
  else if (auto* s = dynamic_cast<RangeSkill*>(skill))
    areaSize += s->multiplier;
  else if (auto* s = dynamic_cast<DurationSkill*>(skill))
    durationMultiplier += s->multiplier;
  else if (auto* s = dynamic_cast<DamageSkill*>(skill))
    weapon->Damage().AddModifier(ModValue::MOD_MULTIPLIER, s->multiplier);
  else
    return ThrowSkillNotImplemented(skill);
  return true;
}

MolotovWeapon::MolotovWeapon() : projectilePool(engine::TemplateRef("Molotov"), 3, nullptr) {}

void MolotovWeapon::Start() { projectilePool.Init(); }

int MolotovWeapon::VolleySize() {
  MolotovSkillHandler* h = skills();
  return (h ? h->projectilesAmount : 0) + 1;
}

float MolotovWeapon::FireRange() {
  MolotovSkillHandler* h = skills();
  return (h ? h->areaSize : 0) + 1;
}

float MolotovWeapon::FireDuration() {
  MolotovSkillHandler* h = skills();
  // A base of 4 seconds with a multiplier of 0.5 gives 4 + 4 * 0.5 = 6 seconds.
  return flamesDuration + flamesDuration * (h ? h->durationMultiplier : 0);
}

void MolotovWeapon::Attack() {
  projectilePool.Init();
  StartRoutine(Volley());
}

engine::Routine MolotovWeapon::Volley() {
  const int n = VolleySize();
  for (int i = 0; i < n; ++i) {
    // When the pool gives no bottle, the volley loses this throw but keeps the pause after it.
    if (Molotov* bottle = projectilePool.Get(transform().position(), transform().rotation())) {
      bottle->Damage = Damage().TotalValue();
      bottle->Range = FireRange();
      bottle->Throw(AttackPoint(), jumpPower, jumpDuration, FireDuration());
    }
    co_await engine::WaitForSeconds(kBottleGap);
  }
}

}  // namespace game
