/*
 * Gives the shotgun its own volley and the bazooka its rocket template and blast radius, both
 * scaled by the shared skill counters.
 */
#include "game/player/weapons/guns/BazookaWeapon.hpp"
#include "game/player/weapons/guns/ShotgunWeapon.hpp"
#include "game/player/weapons/skills/SkillHandler.hpp"

namespace game {

void ShotgunWeapon::Volley() {
  // This replaces the base volley, so it must count itself.
  ++attacksFired;
  PistolSkillHandler* h = skills();
  ShotRows::FanFire(Frame(), h ? h->frontalShots : 1, row_);
  FireRow();
  BackFire();
  LateralFire();
}

BazookaWeapon::BazookaWeapon() { projectilePool.SetOriginal(engine::TemplateRef("Projectile_Rocket")); }

float BazookaWeapon::AreaRange() {
  PistolSkillHandler* h = skills();
  return damageAreaRadius * (h ? h->areaSize : 1);
}

}  // namespace game
