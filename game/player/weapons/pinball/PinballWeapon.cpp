/*
 * Releases a volley of pooled balls on each attack, either as a fan all at once or as a line
 * spread over time by a coroutine. Skills add modifiers to the weapon's stats or change the
 * handler's ball count and ghost flag, and Launch reads these as it sets up a ball. OnEnable must
 * have built the shot speed and lifetime stats before either happens.
 */
#include "game/player/weapons/pinball/PinballWeapon.hpp"

#include "engine/data/ClassRegistry.hpp"
#include "game/player/perks/WeaponPerk.hpp"
#include "game/player/weapons/PerkWeaponRules.hpp"

namespace game {

COILFIRE_REGISTER_CLASS(PinballWeapon, WeaponBehaviour);
COILFIRE_REGISTER_CLASS(PinballSkillHandler, SkillHandler);

using Brightforge::ModValue;
using Brightforge::ModValueExtensions;
using engine::Vector3;

namespace {
constexpr float kBallHeight = 0.15f;
}  // namespace

bool PinballSkillHandler::ApplySkill(WeaponSkill* skill) {
  auto* w = dynamic_cast<PinballWeapon*>(weapon);
  if (!w) return ThrowSkillNotImplemented(skill);
  if (auto* s = dynamic_cast<DamageSkill*>(skill))
    w->Damage().AddModifier(ModValue::MOD_MULTIPLIER, s->multiplier);
  else if (auto* s = dynamic_cast<MultiAttackSkill*>(skill))
    pinballAmount += s->incrementAmount;
  else if (auto* s = dynamic_cast<DurationSkill*>(skill))
    w->LifeTime().AddModifier(ModValue::MOD_MULTIPLIER, s->multiplier);
  else if (auto* s = dynamic_cast<ShotSpeedSkill*>(skill))
    w->ShotSpeed().AddModifier(ModValue::MOD_MULTIPLIER, s->multiplier);
  else if (auto* s = dynamic_cast<AttackSpeedSkill*>(skill))
    w->AttackRate().AddModifier(ModValue::MOD_MULTIPLIER, s->multiplier);
  else if (auto* s = dynamic_cast<ActivatorSkill*>(skill)) {
    // An activator with another key changes nothing but still counts as applied.
    if (s->key == "ghost") ghost = true;
  } else
    return ThrowSkillNotImplemented(skill);
  return true;
}

PinballWeapon::PinballWeapon() : projectilePool(engine::TemplateRef("Pinball"), 6, nullptr) {}

void PinballWeapon::OnEnable() {
  // Enabling can happen more than once, and building the stats again would discard the modifiers
  // that skills have added since.
  if (!madeOwnStats_) {
    madeOwnStats_ = true;
    shotSpeed_ = ModValue([this] { return speed; }, ModValueExtensions::PerformStandardCalculation);
    lifeTime_ = ModValue([this] { return lifeTime; }, ModValueExtensions::PerformStandardCalculation);
  }
  WeaponBehaviour::OnEnable();
}

void PinballWeapon::Start() { projectilePool.Init(); }

float PinballWeapon::FanAngle(int i, int n) {
  if (n <= 0) return 0;
  const float step = 360.0f / static_cast<float>(n);
  // Half the spread is taken off to centre the fan: 3 balls give -120, 0 and 120 degrees, while 4
  // give -135, -45, 45 and 135, so an even count sends none straight along the aim.
  return step * static_cast<float>(i) - step * static_cast<float>(n - 1) / 2;
}

int PinballWeapon::VolleySize() {
  PinballSkillHandler* h = skills();
  return (h ? h->pinballAmount : 1) + initialExtraAmount;
}

Vector3 PinballWeapon::Aim() { return PerkWeaponRules::Normalized(AttackPoint().forward()); }

Vector3 PinballWeapon::StartPoint() {
  Vector3 p = transform().position();
  // The height is fixed, whatever the weapon's own, so that the balls start on one plane over the
  // ground.
  p.y = kBallHeight;
  return p;
}

void PinballWeapon::Attack() {
  projectilePool.Init();
  PinballFire();
}

void PinballWeapon::PinballFire() {
  if (sameDirection)
    StartRoutine(FireWithDelay());
  else
    FireWithAngles();
}

void PinballWeapon::Launch(const Vector3& from, const Vector3& direction, int length) {
  Pinball* ball = projectilePool.Get();
  if (!ball) return;
  PinballSkillHandler* h = skills();
  // Stats are read per ball, so an upgrade gained during a delayed line applies to the balls still
  // to come.
  ball->Setup(from, direction, ShotSpeed().TotalValue(), Damage().TotalValue(), LifeTime().TotalValue(), h && h->ghost,
              length);
}

void PinballWeapon::FireWithAngles() {
  const int n = VolleySize();
  const Vector3 aim = Aim();
  const Vector3 from = StartPoint();
  for (int i = 0; i < n; ++i) Launch(from, PerkWeaponRules::Normalized(PerkWeaponRules::TurnY(aim, FanAngle(i, n))), n);
}

engine::Routine PinballWeapon::FireWithDelay() {
  // The line keeps the aim and the spot of its first ball, however the gunner turns meanwhile.
  const int n = VolleySize();
  const Vector3 aim = Aim();
  const Vector3 from = StartPoint();
  for (int i = 0; i < n; ++i) {
    Launch(from, aim, i);
    co_await engine::WaitForSeconds(delayGap);
  }
}

bool PinballWeapon::EvaluatePerk(Perk* perk) {
  auto* skillPerk = dynamic_cast<WeaponSkillPerk*>(perk);
  // A perk that is not a weapon skill perk is accepted here without asking the base class.
  if (!skillPerk) return true;
  if (!WeaponBehaviour::EvaluatePerk(perk)) return false;
  // Once the balls are ghosts no ghost perk of any weapon is drawn.
  PinballSkillHandler* h = skills();
  if (!h || !h->ghost) return true;
  for (WeaponSkill* skill : skillPerk->skills())
    if (auto* a = dynamic_cast<ActivatorSkill*>(skill); a && a->key == "ghost") return false;
  return true;
}

}  // namespace game
