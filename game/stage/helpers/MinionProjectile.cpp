/*
 * Flies a pooled shot in a straight line and ends the flight on a contact that stops it, below y =
 * 0, or when its lifetime runs out. OnGet resets the state of the last flight, then Setup supplies
 * owner, damage and speed and takes the first aim. Update moves the shot and aims again while the
 * owner reports that it follows its target. Update and OnTriggerEnter both finish through Release,
 * where released_ makes sure that a flight ends once.
 */
#include "game/stage/helpers/MinionProjectile.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/data/ClassRegistry.hpp"
#include "engine/data/TemplateRegistry.hpp"
#include "engine/physics/Collider.hpp"
#include "game/core/IDamageable.hpp"
#include "game/data/sound/SoundManager.hpp"
#include "game/snake/Segment.hpp"
#include "game/snake/SubSegment.hpp"
#include "game/stage/GameManager.hpp"
#include "game/stage/helpers/MinionHelper.hpp"
#include "game/toolkit/helpers/Helpers.hpp"

namespace game {

COILFIRE_REGISTER_CLASS(MinionProjectile, engine::Behaviour);

int MinionProjectile::ShotDamage(float value) {
  const int rounded = Brightforge::Helpers::Helpers::RoundToInt(value);
  // The floor also covers zero and negative values: 0.3 and -5 both give 1, while 2.6 gives 3.
  return rounded < 2 ? 1 : rounded;
}

// OnGet puts this scale back on each reuse, so a scale changed during one flight does not carry
// into the next.
void MinionProjectile::OnCreated() { scaleInitial = transform().localScale(); }

void MinionProjectile::OnGet(GenericPool<MinionProjectile>& pool) {
  transform().SetLocalScale(scaleInitial);
  pool_ = pool.Ref();
  released_ = false;
  flown_ = 0;
  // Until it is aimed it flies the way it was placed.
  direction = transform().forward();
  targetPosition = transform().position() + direction;
}

void MinionProjectile::Setup(MinionHelper* owner, int shotDamage, float shotSpeed) {
  helper.Reset(owner);
  // With at least 1 here, the negated damage passed on by a hit stays below zero; 0 or -3 becomes
  // 1.
  damage = shotDamage < 2 ? 1 : shotDamage;
  speed = shotSpeed;
  Aim();
}

void MinionProjectile::Aim() {
  Segment* target = MinionHelper::GetTargetSegment();
  if (!target) return;
  targetPosition = target->transform().position();
  const engine::Vector3 d = targetPosition - transform().position();
  // Normalizing a vector of no length would divide by zero, so a shot already at its target gets a
  // zero direction and stays in place. Otherwise an offset of (3, 0, 4) has length 5 and gives
  // (0.6, 0, 0.8).
  direction = glm::length(d) < 0.00001f ? engine::Vector3(0) : glm::normalize(d);
}

void MinionProjectile::Update() {
  if (released_) return;
  // In-flight shots hold still with the rest of the run.
  if (GameManager::IsPaused() || GameManager::IsEvolving()) return;
  const MinionHelper* owner = helper.Get();
  if (owner && owner->FollowingTarget()) Aim();
  const float dt = engine::Time::deltaTime();
  const engine::Vector3 at = transform().position() + direction * speed * dt;
  transform().SetPosition(at);
  // A zero direction has no facing, so the last rotation is kept.
  if (glm::length(direction) > 0) transform().SetRotation(engine::LookRotation(direction, engine::Up()));
  flown_ += dt;
  if (at.y < 0) {
    HitEffect(vfxHitNormal, at);
    Release();
    return;
  }
  // A maxLifetime of 0 or less turns expiry off. Paused frames do not count, because flown_ grows
  // only after the pause check.
  if (maxLifetime > 0 && flown_ >= maxLifetime) Release();
}

bool MinionProjectile::HitSegment(Segment* struck) {
  if (!struck || struck->IsDead() || struck->IsEdge()) return false;
  struck->ModifyHealth(static_cast<float>(-damage), TypeFeedback::Damage);
  HitEffect(vfxHitNormal, struck->transform().position());
  struck->SoundEffect(false);
  return true;
}

void MinionProjectile::Hit() { HitSegment(MinionHelper::GetTargetSegment()); }

void MinionProjectile::OnTriggerEnter(engine::Collider& other) {
  if (released_) return;
  engine::GameObject& struck = other.gameObject();
  // The gunner and other triggers (shots, orbs, areas) are flown through; snake parts, damageable
  // things and solid obstacles stop the shot.
  if (struck.CompareTag("Player")) return;
  const engine::Vector3 at = transform().position();
  // The order matters: damageable and snake parts are tested before isTrigger, so they stop the
  // shot even when their own colliders are triggers.
  if (auto* damageable = struck.GetComponent<IDamageable>()) {
    damageable->TakeDamage(static_cast<float>(-damage), false, false);
    HitEffect(vfxHitNormal, at);
  } else if (auto* sub = struck.GetComponent<SubSegment>()) {
    if (!HitSegment(sub->SegmentParent())) HitEffect(vfxHitNormal, at);
  } else if (auto* part = struck.GetComponent<Segment>()) {
    // The struck part passes the hit to a neighbour: the head to the part behind it, other types
    // to the part in front. A missing neighbour is refused by HitSegment and only the effect
    // shows.
    Segment* behind = part->GetSegmentType() == SegmentType::HEAD ? part->BackSegment() : part->FrontSegment();
    if (!HitSegment(behind)) HitEffect(vfxHitNormal, at);
  } else if (other.isTrigger) {
    return;
  } else {
    HitEffect(vfxHitObstacle, at);
    if (SoundManager* sound = SoundManager::Instance())
      sound->PlaySFX(AudioType::sfxShotHitObstacle, SoundManager::kVolume);
  }
  Release();
}

void MinionProjectile::Release() {
  if (released_) return;
  // Set before the shot is handed back, so a second call during or after that does nothing.
  released_ = true;
  if (GenericPool<MinionProjectile>* pool = pool_.Get())
    pool->Release(this);
  else
    world().Destroy(&gameObject());
}

void MinionProjectile::HitEffect(const engine::TemplateRef& effect, const engine::Vector3& position) {
  if (effect.empty()) return;
  engine::GameObject* g = engine::Instantiate(effect, position, engine::Quaternion(1, 0, 0, 0));
  if (g) world().Destroy(g, kHitEffectLifetime);
}

}  // namespace game
