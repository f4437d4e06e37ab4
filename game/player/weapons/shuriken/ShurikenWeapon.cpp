/*
 * Fires volleys of pooled shurikens and applies skills to the weapon. Each Attack asks VolleySize
 * how many to throw, takes them from projectilePool and starts each with Setup. Skills act through
 * ShurikenSkillHandler, either by raising shurikenAmount or by adding modifiers, and the volley
 * reads both at the moment it is fired.
 */
#include "game/player/weapons/shuriken/ShurikenWeapon.hpp"

#include "engine/data/ClassRegistry.hpp"

namespace game {

COILFIRE_REGISTER_CLASS(ShurikenWeapon, WeaponBehaviour);
COILFIRE_REGISTER_CLASS(ShurikenSkillHandler, SkillHandler);

using Brightforge::ModValue;
using Brightforge::ModValueExtensions;

ShurikenWeapon* ShurikenSkillHandler::Weapon() const { return dynamic_cast<ShurikenWeapon*>(weapon); }

// A null skill matches no cast and ends in the same refusal as an unknown kind.
bool ShurikenSkillHandler::ApplySkill(WeaponSkill* skill) {
  ShurikenWeapon* w = Weapon();
  if (!w) return ThrowSkillNotImplemented(skill);
  if (auto* s = dynamic_cast<MultiAttackSkill*>(skill))
    shurikenAmount += s->incrementAmount;
  else if (auto* s = dynamic_cast<DamageSkill*>(skill))
    w->Damage().AddModifier(ModValue::MOD_MULTIPLIER, s->multiplier);
  else if (auto* s = dynamic_cast<AttackSpeedSkill*>(skill))
    w->AttackRate().AddModifier(ModValue::MOD_MULTIPLIER, s->multiplier);
  else if (auto* s = dynamic_cast<ShotSpeedSkill*>(skill))
    w->ShotSpeed().AddModifier(ModValue::MOD_MULTIPLIER, s->multiplier);
  else
    return ThrowSkillNotImplemented(skill);
  return true;
}

ShurikenWeapon::ShurikenWeapon() : projectilePool(engine::TemplateRef("Shuriken"), 4, nullptr) {}

void ShurikenWeapon::OnEnable() {
  // Built once, so disabling and enabling the weapon keeps the modifiers already gained. The
  // lambda reads the speed field when called, not a copy of it.
  if (!madeOwnStats_) {
    madeOwnStats_ = true;
    shotSpeed_ = ModValue([this] { return speed; }, ModValueExtensions::PerformStandardCalculation);
  }
  WeaponBehaviour::OnEnable();
}

void ShurikenWeapon::Start() { projectilePool.Init(); }

int ShurikenWeapon::VolleySize() {
  ShurikenSkillHandler* h = skills();
  return h ? h->shurikenAmount : 1;
}

void ShurikenWeapon::Attack() {
  projectilePool.Init();
  ShurikenFire();
}

void ShurikenWeapon::ShurikenFire() {
  const int n = VolleySize();
  for (int index = 0; index < n; ++index) {
    Shuriken* s = projectilePool.Get();
    if (!s) continue;
    // Offsets are centred on zero: three blades get -1, 0 and 1, two get -0.5 and 0.5.
    s->Setup(transform().position(), isPerpendicular, ShotSpeed().TotalValue(), growthFactor, maximumRadius, gap,
             static_cast<float>(index) - static_cast<float>(n - 1) * 0.5f, n, index, angleOffset,
             Damage().TotalValue());
  }
}

}  // namespace game
