/*
 * Decides which skill perks the pistol may be offered, judging each against the skills its handler
 * already holds.
 */
#include "game/player/weapons/guns/PistolWeapon.hpp"

#include "game/player/perks/WeaponPerk.hpp"
#include "game/player/weapons/skills/SkillHandler.hpp"

namespace game {

bool PistolWeapon::EvaluatePerk(Perk* perk) {
  auto* skillPerk = dynamic_cast<WeaponSkillPerk*>(perk);
  if (!skillPerk) return true;
  if (!WeaponBehaviour::EvaluatePerk(perk)) return false;
  PistolSkillHandler* handler = skills();
  if (!handler) return true;
  // One conflicting skill rejects the whole perk. Ghost is barred by ghost or an owned ricochet,
  // ricochet only by ghost, so a second ricochet passes.
  for (WeaponSkill* skill : skillPerk->skills()) {
    auto* activator = dynamic_cast<ActivatorSkill*>(skill);
    if (!activator) continue;
    if (activator->key == "ghost" && (handler->ghost || handler->ricochetCount >= 1)) return false;
    if (activator->key == "ricochet" && handler->ghost) return false;
  }
  return true;
}

PistolSkillHandler* PistolWeapon::skills() { return GetSkillHandler<PistolSkillHandler>(); }

void PistolWeapon::Attack() { ++attacksFired; }

}  // namespace game
