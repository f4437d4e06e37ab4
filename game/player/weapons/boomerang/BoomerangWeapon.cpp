/*
 * Throws volleys of pooled boomerangs and holds the skills that change them. The attack clock
 * calls Attack, which starts Volley as a routine that throws one boomerang after another with a
 * pause between. The skill handler stores size and extra throws for Volley to read, while damage
 * skills go straight into the weapon's damage stat.
 */
#include "game/player/weapons/boomerang/BoomerangWeapon.hpp"

#include <algorithm>

#include "engine/data/ClassRegistry.hpp"

namespace game {

COILFIRE_REGISTER_CLASS(BoomerangWeapon, WeaponBehaviour);
COILFIRE_REGISTER_CLASS(BoomerangSkillHandler, SkillHandler);

using Brightforge::ModValue;

// Amounts add up over repeated skills. An unknown skill, or a handler without a weapon, ends in
// ThrowSkillNotImplemented.
bool BoomerangSkillHandler::ApplySkill(WeaponSkill* skill) {
  if (!weapon) return ThrowSkillNotImplemented(skill);
  if (auto* s = dynamic_cast<ProjectileSizeSkill*>(skill))
    projectileSizeMultiplier += s->multiplier;
  else if (auto* s = dynamic_cast<DamageSkill*>(skill))
    weapon->Damage().AddModifier(ModValue::MOD_MULTIPLIER, s->multiplier);
  else if (auto* s = dynamic_cast<MultiAttackSkill*>(skill))
    multiAttack += s->incrementAmount;
  else
    return ThrowSkillNotImplemented(skill);
  return true;
}

BoomerangWeapon::BoomerangWeapon() : projectilePool(engine::TemplateRef("Boomerang"), 3, nullptr) {}

void BoomerangWeapon::Start() { projectilePool.Init(); }

// The handler counts only the extra throws: 2 gives a volley of three, and no handler gives one.
int BoomerangWeapon::VolleySize() {
  BoomerangSkillHandler* h = skills();
  return (h ? h->multiAttack : 0) + 1;
}

void BoomerangWeapon::Attack() {
  // Start makes the same call; repeating it here readies the pool even if an attack comes first,
  // so Init has to bear repeated calls.
  projectilePool.Init();
  StartRoutine(Volley());
}

engine::Routine BoomerangWeapon::Volley() {
  // The count is fixed when the volley starts, but attack point, size and damage are read anew for
  // each throw, so a perk chosen midway affects the rest.
  const int n = VolleySize();
  for (int i = 0; i < n; ++i) {
    engine::Transform& point = AttackPoint();
    if (Boomerang* b = projectilePool.Get(point.position(), point.rotation())) {
      BoomerangSkillHandler* h = skills();
      b->SetSize(h ? h->projectileSizeMultiplier : 0);
      // A volley longer than the list reuses its last entry.
      const ProjectileConfig c = projectilesConfig.empty() ? ProjectileConfig{}
                                                           : projectilesConfig[static_cast<std::size_t>(std::min(
                                                                 i, static_cast<int>(projectilesConfig.size()) - 1))];
      b->Throw(point, c.distance, Damage().TotalValue(), c.curveMagnitude);
    }
    // The pause also follows a throw for which the pool gave nothing, which keeps the rhythm of
    // the volley.
    co_await engine::WaitForSeconds(kThrowGap);
  }
}

}  // namespace game
