/*
 * Burns everything inside a circle at a fixed interval until its time is up. Init sizes the circle
 * and starts three timers, which Update advances; Burn then gathers the targets and damages them.
 * Expiry, the destroy flag and the end of the substage all finish in Remove.
 */
#include "game/player/weapons/molotov/DamageArea.hpp"

#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/data/ClassRegistry.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Physics.hpp"
#include "game/core/IDamageable.hpp"
#include "game/player/weapons/PerkWeaponRules.hpp"
#include "game/snake/Segment.hpp"
#include "game/snake/SubSegment.hpp"
#include "game/stage/StageManager.hpp"

namespace game {

COILFIRE_REGISTER_CLASS(DamageArea, engine::Behaviour);

namespace {
constexpr float kEndTolerance = 1e-3f;
}  // namespace

void DamageArea::OnEnable() { ListenWhileEnabled(StageManager::OnSubstageCompleted(), &DamageArea::Remove); }

int DamageArea::SizeLevel(float range) {
  // Ranges of 1.4, 1.5 and 2 give levels 0, 1 and 2: each bound belongs to the larger size.
  if (range < 1.5f) return 0;
  if (range < 2) return 1;
  return 2;
}

void DamageArea::Init(float damage, float range, float duration) {
  damage_ = damage;
  range_ = range;
  engine::GameObject* center = centerPoint.Get();
  // Read before scaling, as the range multiplies the prefab's own size. Init should run once per
  // area, since a second call would take the scaled size as its base.
  if (center) baseSize_ = center->transform().localScale();
  damageIntervalTimer_ = Brightforge::Timer(damageInterval, true);
  if (center) center->transform().SetLocalScale(range * baseSize_);
  const int level = SizeLevel(range);
  // Exactly the effect at this level is switched on; the others are switched off in case the
  // prefab has them active.
  for (std::size_t i = 0; i < vfxFireArea.size(); ++i)
    if (engine::GameObject* fx = vfxFireArea[i].Get()) fx->SetActive(static_cast<int>(i) == level);
  destroyTimer_ = Brightforge::Timer(duration, true);
  validationTimer_ = Brightforge::Timer(1, true);
  started_ = true;
}

void DamageArea::Update() {
  // Until Init has set the timers there is nothing to count down.
  if (!started_) return;
  const float dt = engine::Time::deltaTime();
  // Ticked ahead of the freeze check, so this one second also runs during a pause.
  if (validationTimer_.Tick(dt) && destroy) {
    Remove();
    return;
  }
  if (PerkWeaponRules::IsPaused() || PerkWeaponRules::IsGameOver() || PerkWeaponRules::IsEvolving()) return;
  if (destroyTimer_.Tick(dt)) {
    Remove();
    return;
  }
  // A burn that falls due with the area's end (within the clock's rounding) is not made.
  if (damageIntervalTimer_.Tick(dt) && destroyTimer_.Remaining() > kEndTolerance) Burn();
}

std::vector<DamageArea::Target> DamageArea::GetObjectsInArea(const engine::Vector3& center, float radius) {
  std::vector<Target> out;
  for (engine::Collider* c : engine::Physics::OverlapSphere(center, radius, kLayerMask)) {
    engine::GameObject& g = c->gameObject();
    // Colliders sit on the sub-segments, while health belongs to the parent segment, so the hit is
    // passed up.
    if (auto* sub = g.GetComponent<SubSegment>())
      if (Segment* s = sub->SegmentParent()) out.emplace_back(s);
    if (auto* d = g.GetComponent<IDamageable>()) out.emplace_back(d);
  }
  return out;
}

void DamageArea::Burn() {
  const engine::GameObject* center = centerPoint.Get();
  const engine::Vector3 at = center ? center->transform().position() : transform().position();
  // Gathered before any damage: a burn may kill segments and reshape the snake.
  for (const Target& t : GetObjectsInArea(at, range_)) {
    // Both calls take damage as a negative amount. A segment listed for two of its sub-segments
    // loses the damage twice in one burn.
    if (Segment* const* s = std::get_if<Segment*>(&t))
      (*s)->ModifyHealth(-damage_, TypeFeedback::Boomerang);
    else
      std::get<IDamageable*>(t)->TakeDamage(-damage_, false, false);
  }
}

void DamageArea::Remove() {
  // Several paths lead here and may meet in one frame; the check keeps the object from being
  // destroyed twice.
  if (!IsPendingDestroy()) world().Destroy(&gameObject());
}

}  // namespace game
