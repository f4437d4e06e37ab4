/*
 * Fires volleys of projectiles whose rows are shaped by the gun's skill counters. Attack runs a
 * Volley, and each row method has ShotRows plan its shots into row_, which FireRow sends one by
 * one through Fire to the shared FiringSetup. Bursting guns repeat the volley from a task.
 * Subclasses change the result through the virtual hooks that Fire and Attack consult, or by
 * replacing Volley.
 */
#include "game/player/weapons/guns/GunWeapon.hpp"

#include "engine/async/TaskScheduler.hpp"
#include "engine/platform/Random.hpp"
#include "game/player/perks/WeaponPerk.hpp"
#include "game/player/weapons/skills/SkillHandler.hpp"

namespace game {

namespace {
constexpr double kBurstInterval = 0.15;
constexpr int kBurstVolleys = 3;
}  // namespace

GunWeapon::GunWeapon() : projectilePool(engine::TemplateRef("Projectile_Bullet"), 20, nullptr) {}

// Ghost and ricochet exclude each other: ghost is refused once ghost or a ricochet is owned,
// ricochet only once ghost is, so ricochets can still stack. A perk of another kind passes without
// reaching the base check.
bool GunWeapon::EvaluatePerk(Perk* perk) {
  auto* skillPerk = dynamic_cast<WeaponSkillPerk*>(perk);
  if (!skillPerk) return true;
  if (!WeaponBehaviour::EvaluatePerk(perk)) return false;
  PistolSkillHandler* handler = skills();
  if (!handler) return true;
  for (WeaponSkill* skill : skillPerk->skills()) {
    auto* activator = dynamic_cast<ActivatorSkill*>(skill);
    if (!activator) continue;
    if (activator->key == "ghost" && (handler->ghost || handler->ricochetCount >= 1)) return false;
    if (activator->key == "ricochet" && handler->ghost) return false;
  }
  return true;
}

PistolSkillHandler* GunWeapon::skills() { return GetSkillHandler<PistolSkillHandler>(); }

void GunWeapon::Start() {
  projectilePool.Init();
  if (!Bursts()) MakeFiringSetup();
}

void GunWeapon::MakeFiringSetup() {
  // Built once and then kept, so both Start and Attack may call this.
  if (!firingSetup_) firingSetup_ = std::make_unique<FiringSetup>(shotGap, percentDamageReduction);
}

void GunWeapon::Attack() {
  MakeFiringSetup();
  Volley();
  // The first volley has already gone out, so BurstRest counts from 1: the volleys leave at about
  // 0, 0.15 and 0.3 seconds.
  if (Bursts()) StartTask([this] { return BurstRest(); });
}

engine::Task<void> GunWeapon::BurstRest() {
  // Once begun a burst fires all its volleys, paused or not; it stops only with the gun.
  for (int i = 1; i < kBurstVolleys; ++i) {
    co_await engine::Delay(kBurstInterval);
    Volley();
  }
}

ShotFrame GunWeapon::Frame() {
  engine::Transform& point = AttackPoint();
  ShotFrame f;
  f.attackPoint = point.position();
  f.forward = point.forward();
  f.right = point.right();
  f.weaponPosition = transform().position();
  f.gap = shotGap;
  return f;
}

void GunWeapon::Volley() {
  ++attacksFired;
  FrontalFire();
  DiagonalFire();
  BackFire();
  LateralFire();
}

void GunWeapon::FireRow() {
  // An override of Fire must not plan into row_, since this loop is still walking it. Clearing it
  // afterwards keeps these shots out of the next row.
  for (const PlannedShot& s : row_) Fire(s.position, s.direction, s.level, s.isFrontalShoot);
  row_.clear();
}

void GunWeapon::FrontalFire() {
  PistolSkillHandler* h = skills();
  // Without a handler the gun still fires one frontal shot, while the other rows are left out.
  ShotRows::FrontalFire(Frame(), h ? h->frontalShots : 1, row_);
  FireRow();
}

void GunWeapon::DiagonalFire() {
  PistolSkillHandler* h = skills();
  if (!h) return;
  ShotRows::DiagonalFire(Frame(), h->diagonalShots, row_);
  FireRow();
}

void GunWeapon::BackFire() {
  PistolSkillHandler* h = skills();
  if (!h) return;
  ShotRows::BackFire(Frame(), h->backShots, row_);
  FireRow();
}

void GunWeapon::LateralFire() {
  PistolSkillHandler* h = skills();
  if (!h) return;
  ShotRows::LateralFire(Frame(), h->lateralShots, row_);
  FireRow();
}

void GunWeapon::Fire(const engine::Vector3& pos, const engine::Vector3& dir, float level, bool isFrontalShoot) {
  if (!firingSetup_) return;
  engine::Vector3 direction = dir;
  // Each shot draws its own turn, so the shots of one row scatter independently; a spread of 0
  // keeps the planned direction.
  if (const float spread = Spread(); spread != 0)
    direction = ShotRows::Rot(engine::Random::Range(-spread, spread), dir);
  PistolSkillHandler* h = skills();
  firingSetup_->Fire(projectilePool, pos, direction, level, isFrontalShoot, CritChance().TotalValue(),
                     CritDamageMultiplier().TotalValue(), Damage().TotalValue(), h && h->ghost,
                     h ? h->ricochetCount : 0, AreaRange(), DamageKind());
}

}  // namespace game
