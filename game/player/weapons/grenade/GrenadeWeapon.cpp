/*
 * Picks aim points for a salvo of grenades and throws them one by one. Attack starts the
 * ThrowWithDelay routine, which looks for a target in the corridor once and then asks AimPoint for
 * a point per grenade. AimPoint prefers a segment chosen by mode and falls back to a random cone
 * point. Skills reach the salvo through the handler's counters, read when the salvo begins, and
 * through the weapon's damage stat, read at each throw.
 */
#include "game/player/weapons/grenade/GrenadeWeapon.hpp"

#include <algorithm>
#include <cmath>

#include "engine/camera/Camera.hpp"
#include "engine/data/ClassRegistry.hpp"
#include "engine/platform/Random.hpp"
#include "game/player/weapons/PerkWeaponRules.hpp"
#include "game/snake/Segment.hpp"
#include "game/snake/SnakeController.hpp"

namespace game {

COILFIRE_REGISTER_CLASS(GrenadeWeapon, WeaponBehaviour);
COILFIRE_REGISTER_CLASS(GrenadeSkillHandler, SkillHandler);

using Brightforge::ModValue;
using engine::Vector3;
using Rules = PerkWeaponRules;

// Counts and area sizes add up: two range skills of 0.5 bring areaSize from 1 to 2, which doubles
// the blast radius. Damage goes to the weapon's own stat as a modifier.
bool GrenadeSkillHandler::ApplySkill(WeaponSkill* skill) {
  if (!weapon) return ThrowSkillNotImplemented(skill);
  if (auto* s = dynamic_cast<MultiAttackSkill*>(skill))
    amount += s->incrementAmount;
  else if (auto* s = dynamic_cast<RangeSkill*>(skill))
    areaSize += s->multiplier;
  else if (auto* s = dynamic_cast<DamageSkill*>(skill))
    weapon->Damage().AddModifier(ModValue::MOD_MULTIPLIER, s->multiplier);
  else
    return ThrowSkillNotImplemented(skill);
  return true;
}

GrenadeWeapon::GrenadeWeapon() : projectilePool(engine::TemplateRef("Grenade"), 4, nullptr) {}

void GrenadeWeapon::Start() { projectilePool.Init(); }

int GrenadeWeapon::SalvoSize() {
  GrenadeSkillHandler* h = skills();
  return (h ? h->amount : 1) + extraInitialAmount;
}

float GrenadeWeapon::BlastRadius() {
  GrenadeSkillHandler* h = skills();
  return damageRadius * (h ? h->areaSize : 1);
}

void GrenadeWeapon::Attack() {
  projectilePool.Init();
  StartRoutine(ThrowWithDelay());
}

Vector3 GrenadeWeapon::AimPoint(bool hasTarget, Segment* target, int k, const Vector3& origin) {
  if (hasTarget) {
    // A target killed during the salvo gives no segment: that grenade goes to the cone.
    Segment* chosen = nullptr;
    // Mode 0 spreads the salvo along the body around the target, mode 1 aims the first grenade at
    // it and the rest at random segments, and other values pick at random from the first grenade
    // on.
    if (mode == 0)
      chosen = k == 0 ? target : GetAlternateSegment(target, k);
    else if (mode == 1)
      chosen = k == 0 ? target : GetRandomSegment();
    else
      chosen = GetRandomSegment();
    if (chosen) return chosen->transform().position();
  }
  // The throw origin's position vector is the cone's axis.
  return GetRandomConePosition(origin);
}

engine::Routine GrenadeWeapon::ThrowWithDelay() {
  const int n = SalvoSize();
  const float radius = BlastRadius();
  const Vector3 origin = AttackPoint().position();
  // Held as a Ref because the routine sleeps between throws and the segment may die meanwhile;
  // hadTarget keeps the answer from the start of the salvo.
  engine::Ref<Segment> target(GetTargetSegment());
  const bool hadTarget = target.Get() != nullptr;
  for (int k = 0; k < n; ++k) {
    const Vector3 aim = AimPoint(hadTarget, target.Get(), k, origin);
    if (Grenade* grenade = projectilePool.Get())
      grenade->Setup(origin, aim, radius, Damage().TotalValue(), throwSettings);
    // The wait also follows a throw for which the pool gave no grenade, so the rhythm stays the
    // same.
    co_await engine::WaitForSeconds(delayGap);
  }
}

// The distance along f that crosses the whole view on f's larger ground axis. With
// orthographicSize 5 and aspect 0.5, f = (1, 0, 0) gives 5 and f = (0, 0, 1) gives 10. Returns 0
// without a camera or for a vertical f.
float GrenadeWeapon::CalculateMaxDistance(const Vector3& f) {
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return 0;
  const float s = camera->orthographicSize;
  const float a = camera->aspect();
  if (std::abs(f.x) > std::abs(f.z)) return 2 * s * a / std::abs(f.x);
  return std::abs(f.z) > 0 ? 2 * s / std::abs(f.z) : 0;
}

Segment* GrenadeWeapon::GetTargetSegment() {
  SnakeController* snake = SnakeController::Current();
  if (!snake) return nullptr;
  const Vector3 p = transform().position();
  const Vector3 f = Rules::Normalized(transform().forward());
  const float reach = CalculateMaxDistance(f);
  Segment* best = nullptr;
  float bestDistance = 0;
  for (Segment* s : snake->Segments()) {
    if (!s) continue;
    const Vector3 v = s->transform().position() - p;
    const float along = glm::dot(f, v);
    if (along < 0) continue;
    // As f has length 1, the cross product's length is the distance from the aim line.
    const float lateral = glm::length(glm::cross(f, v));
    const float t = reach > 0 ? std::clamp(along / reach, 0.0f, 1.0f) : 1.0f;
    // The corridor widens linearly: with widths 5 and 15 it allows 2.5 to each side at the start,
    // 5 halfway along reach and 7.5 at its end. A reach of 0 uses the end width throughout.
    const float allowed = lineStartWidth / 2 + (lineEndWidth / 2 - lineStartWidth / 2) * t;
    if (lateral > allowed || along > maxDistance) continue;
    // Squared distances are enough for finding the nearest.
    const float d = glm::dot(v, v);
    if (!best || d < bestDistance) {
      best = s;
      bestDistance = d;
    }
  }
  return best;
}

Segment* GrenadeWeapon::GetAlternateSegment(Segment* baseSegment, int index) {
  SnakeController* snake = SnakeController::Current();
  if (!snake || !baseSegment) return nullptr;
  const std::vector<Segment*>& segments = snake->Segments();
  const auto it = std::find(segments.begin(), segments.end(), baseSegment);
  if (it == segments.end()) return nullptr;
  // Integer division gives each odd index and the even one after it the same step. From segment 5,
  // indices 1 to 4 lead to segments 7, 3, 8 and 2.
  const int step = (index - 1) / 2 + 2;
  const int at = static_cast<int>(it - segments.begin()) + (index % 2 != 0 ? step : -step);
  if (at < 0 || at >= static_cast<int>(segments.size())) return nullptr;
  return segments[static_cast<std::size_t>(at)];
}

Segment* GrenadeWeapon::GetRandomSegment() { return Rules::RandomSegmentInView(); }

Vector3 GrenadeWeapon::GetRandomConePosition(const Vector3& forwardDirection) {
  const Vector3 w = transform().position();
  const Vector3 axis = Rules::Normalized(forwardDirection);
  // The draws are bounded because the whole cone may lie off screen, where an open loop would
  // never end.
  for (int draw = 0; draw < kMaxConeDraws; ++draw) {
    const float angle = engine::Random::Range(-angleRandomCone, angleRandomCone);
    const float distance = engine::Random::Range(minDistance, maxDistance);
    const Vector3 u = Rules::TurnY(axis, angle);
    const Vector3 point(w.x + distance * u.x, w.y, w.z + distance * u.z);
    if (Rules::IsObjectInView(point)) return point;
  }
  // Nothing on screen in the cone (the gunner faces away from the view): throw along the aim.
  const Vector3 aim = Rules::Flat(AttackPoint().forward());
  const float distance = (minDistance + maxDistance) / 2;
  return Vector3(w.x + distance * aim.x, w.y, w.z + distance * aim.z);
}

}  // namespace game
