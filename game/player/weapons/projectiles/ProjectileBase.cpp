/*
 * Runs one shot from ShotSetup to Release. Update moves it in a straight line, except during a
 * ricochet, when a tween moves it instead. A trigger contact goes first to HitAttack, which deals
 * damage and shows effects, and then to Hit, which decides whether the shot pierces on, jumps to
 * another segment or ends. Both work on the list of segments already hit and on the running
 * damage, so their order matters. The in-flight flag is checked between steps because a step may
 * end the shot.
 */
#include "game/player/weapons/projectiles/ProjectileBase.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/data/ClassRegistry.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/platform/Random.hpp"
#include "engine/render/TrailRenderer.hpp"
#include "engine/tween/TransformTweens.hpp"
#include "game/core/IDamageable.hpp"
#include "game/data/settings/Settings.hpp"
#include "game/data/sound/SoundManager.hpp"
#include "game/player/weapons/ShotRows.hpp"
#include "game/snake/Segment.hpp"
#include "game/snake/SnakeController.hpp"
#include "game/snake/SubSegment.hpp"
#include "game/stage/GameManager.hpp"
#include "game/toolkit/haptics/Haptics.hpp"
#include "game/toolkit/vfx/VFXBehavior.hpp"
#include "game/toolkit/vfx/VFXManager.hpp"

namespace game {

COILFIRE_REGISTER_CLASS(ProjectileBase, engine::Behaviour);

using engine::Vector3;

namespace {

constexpr float kSfxVolume = 0.3f;

void PlaySfx(AudioType type) {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySFX(type, kSfxVolume);
}

// An entry whose segment is gone reads as null, so a null argument would match it.
bool Contains(const std::vector<engine::Ref<Segment>>& list, const Segment* s) {
  return std::any_of(list.begin(), list.end(), [s](const engine::Ref<Segment>& hit) { return hit.Get() == s; });
}

}  // namespace

void ProjectileBase::Awake() { trailRenderer_ = gameObject().GetComponentsInChildren<engine::TrailRenderer>(true); }

void ProjectileBase::ShotSetup(int damage, const Vector3& direction, bool isCritical, bool isFrontalShoot, bool pierce,
                               int ricochetCount, float areaRange, TypeDamage damageKind) {
  jump_.Kill();
  isBouncing_ = false;
  direction_ = Vector3(direction.x, 0, direction.z);
  areaRange_ = areaRange;
  pierce_ = pierce;
  typeDamage = damageKind;
  damage_ = std::max(damage, 1);
  // A zero direction has no facing, so the previous rotation stays.
  if (glm::dot(direction_, direction_) > 1e-10f)
    transform().SetRotation(engine::LookRotation(direction_, engine::Up()));
  isCritical_ = isCritical;
  // The starting count is kept beside the one that falls with each jump, since the damage
  // reduction takes both.
  ricochetCount_ = maxRicochetCount_ = ricochetCount;
  isFrontalShoot_ = isFrontalShoot;
  ghostCount_ = 0;
  segmentsHited_.clear();
  inFlight_ = true;
  SetTrailVFX(isCritical ? vfxTrailCritical.Get() : vfxTrailNormal.Get());
  TrailActive(true);
}

void ProjectileBase::Update() {
  if (!inFlight_) return;
  UpdateMoveProjectile();
}

void ProjectileBase::UpdateMoveProjectile() {
  if (!isBouncing_ && glm::dot(direction_, direction_) > 1e-10f)
    transform().SetPosition(transform().position() + glm::normalize(direction_) * speed * engine::Time::deltaTime());
  // The limit is the distance from the world's origin, not the length of the path flown.
  if (glm::length(transform().position()) > kRange) Release();
}

void ProjectileBase::OnTriggerEnter(engine::Collider& other) {
  if (!inFlight_) return;
  // The gunner stands where back and side rows start: shots pass through it.
  if (other.CompareTag("Player")) return;
  HitAttack(other);
  if (!inFlight_) return;  // a blast may have ended the shot's scene
  Hit(other);
}

void ProjectileBase::OnDisable() {
  // A projectile switched off with its scene keeps no jump running.
  jump_.Kill();
}

Segment* ProjectileBase::SegmentOf(engine::Collider& other) {
  engine::GameObject& g = other.gameObject();
  if (auto* sub = g.GetComponent<SubSegment>()) return sub->SegmentParent();
  return g.GetComponent<Segment>();
}

bool ProjectileBase::CanSnakeHit(engine::Collider& other, const std::vector<engine::Ref<Segment>>& segmentHited,
                                 Segment*& segment) const {
  segment = nullptr;
  if (!other.CompareTag("Enemy") || GameManager::IsPaused() || GameManager::IsEvolving()) return false;
  Segment* candidate = SegmentOf(other);
  if (!candidate || Contains(segmentHited, candidate)) return false;
  segment = candidate;
  return true;
}

void ProjectileBase::HitAttack(engine::Collider& other) {
  if (auto* damageable = other.gameObject().GetComponent<IDamageable>()) {
    damageable->TakeDamage(static_cast<float>(-damage_), isCritical_, false);
    CreateHitEffectEnemy(transform().position(), Vector3(0));
    return;
  }
  Segment* segment = nullptr;
  if (CanSnakeHit(other, segmentsHited_, segment)) {
    if (isBouncing_) return;  // a bouncing shot deals its damage on arrival
    ApplySnakeDamage(segment);
    CreateHitEffectEnemy(transform().position() - 0.25f * direction_, Vector3(0));
    segment->SoundEffect(isCritical_);
    return;
  }
  if (isBouncing_) return;
  CreateHitEffectObstacle(Vector3(0));
  PlaySfx(AudioType::sfxShotHitObstacle);
}

void ProjectileBase::ApplySnakeDamage(Segment* segment) {
  if (!segment) return;
  // The reduced value is stored back, so the next hit starts from it.
  damage_ = FixDamageRicochet(damage_);
  const TypeFeedback feedback = isCritical_ ? TypeFeedback::Critical : TypeFeedback::Damage;
  if (!segment->IsEdge())
    segment->ModifyHealth(static_cast<float>(-damage_), feedback, typeDamage);
  else
    segment->HitAdjacent(-damage_, feedback, typeDamage);
  // A piercing shot lists its segment later, in Hit, which takes a listed segment for an old
  // contact: listing it here would skip the damage reduction and the piercing sound.
  if (!pierce_) segmentsHited_.emplace_back(segment);
}

void ProjectileBase::Hit(engine::Collider& other) {
  if (pierce_) {
    Segment* segment = SegmentOf(other);
    // Touching a listed segment again costs no further damage. The null check matters because
    // obstacles are stored below as empty entries, which a null segment would match.
    if (segment && Contains(segmentsHited_, segment)) return;
    damage_ = FixDamageGhost();
    segmentsHited_.emplace_back(segment);
    PlaySfx(AudioType::sfxPiercingHit);
    return;
  }
  Brightforge::Haptics::Haptics::Vibrate(Brightforge::Haptics::FeedbackType::Bullet_Hit);
  // During a jump the shot passes over what it touches; the tween's completion decides what comes
  // next.
  if (isBouncing_) return;
  if (ricochetCount_ > 0 && isFrontalShoot_ && other.CompareTag("Enemy")) {
    Ricochet(SegmentOf(other));
    // Ricochet releases the shot when it finds no target, and a released shot must not have a
    // trail switched on.
    if (inFlight_) SetTrailVFX(vfxTrailRicochet.Get());
    return;
  }
  Release();
}

void ProjectileBase::Ricochet(Segment* segmentHitted) {
  PlaySfx(AudioType::sfxRicochetHit);
  isBouncing_ = true;
  // Counted down before the jump: with a count of 2, the first hit leaves 1 and jumps, the arrival
  // leaves 0 and jumps again, and the second arrival releases the shot.
  ricochetCount_ -= 1;
  Segment* target = GetNewDirection(segmentHitted);
  if (!target) {
    Release();
    return;
  }
  // Both ends are held weakly, as the target or the projectile may be destroyed before the tween
  // finishes.
  engine::Ref<Segment> targetRef(target);
  engine::Ref<ProjectileBase> self(this);
  // The landing point is the target's position at this moment. If the target moves on, only the
  // rotation follows it, and it still takes the damage when the jump completes.
  jump_ = engine::DOJump(transform(), target->transform().position(), 2, 1, ricochetDuration)
              .SetEase(engine::Ease::InQuad)
              .OnUpdate([self, targetRef] {
                ProjectileBase* p = self.Get();
                Segment* t = targetRef.Get();
                if (!p || !t) return;
                const Vector3 to = t->transform().position() - p->transform().position();
                if (glm::dot(to, to) > 1e-10f) p->transform().SetRotation(engine::LookRotation(to, engine::Up()));
              })
              .OnComplete([self, targetRef] {
                ProjectileBase* p = self.Get();
                if (!p || !p->inFlight_) return;
                Segment* t = targetRef.Get();
                if (t) p->RicochetAttack(t);
                // RicochetAttack can be overridden, and an override may already have released the
                // shot.
                if (!p->inFlight_) return;
                if (p->ricochetCount_ <= 0 || !t)
                  p->Release();
                else
                  p->Ricochet(t);
              });
}

Segment* ProjectileBase::GetNewDirection(Segment* segmentHitted) {
  const std::vector<Segment*>& visible = SnakeController::GetVisibleSegments();
  if (visible.empty()) return nullptr;
  segmentFilterBuffer_.clear();
  for (Segment* s : visible)
    if (s != segmentHitted && !Contains(segmentsHited_, s)) segmentFilterBuffer_.push_back(s);
  if (segmentFilterBuffer_.empty()) return nullptr;
  return segmentFilterBuffer_[static_cast<std::size_t>(
      engine::Random::Range(0, static_cast<int>(segmentFilterBuffer_.size())))];
}

void ProjectileBase::RicochetAttack(Segment* segment) {
  ApplySnakeDamage(segment);
  CreateHitEffectEnemy(segment->transform().position(), Vector3(0));
  segment->SoundEffect(isCritical_);
}

int ProjectileBase::FixDamageGhost() {
  Settings* settings = Settings::Instance();
  static const std::vector<float> kNone;
  // The count goes in before it rises, so the first pierce uses 0 and the second 1. Without
  // settings the list of reductions is empty.
  const int next = ShotDamage::FixDamageGhost(settings ? settings->GhostReduction() : kNone, ghostCount_, damage_);
  ghostCount_ += 1;
  return next;
}

int ProjectileBase::FixDamageRicochet(int damage) const {
  Settings* settings = Settings::Instance();
  return ShotDamage::FixDamageRicochet(isBouncing_, settings ? settings->RicochetReduction() : 0.25f, maxRicochetCount_,
                                       ricochetCount_, damage);
}

void ProjectileBase::CreateHitEffectEnemy(const Vector3& position, const Vector3& scale) {
  const VFXTypeSO* type = isCritical_ ? vfxHitCritical.Get() : vfxHitNormal.Get();
  VFXBehavior* vfx = VFXManager::GetVFX(type, position);
  // A scale of zero means that the effect keeps its own size.
  if (vfx && glm::dot(scale, scale) >= 1e-10f) vfx->transform().SetLocalScale(scale);
}

void ProjectileBase::CreateHitEffectObstacle(const Vector3& scale) {
  VFXBehavior* vfx = VFXManager::GetVFX(vfxHitObstacle.Get(), transform().position());
  if (vfx && glm::dot(scale, scale) >= 1e-10f) vfx->transform().SetLocalScale(scale);
}

void ProjectileBase::SetTrailVFX(engine::GameObject* object) {
  engine::GameObject* trails[] = {vfxTrailNormal.Get(), vfxTrailCritical.Get(), vfxTrailRicochet.Get()};
  // The trails go off in one pass and one comes on in another: were the same object used in two
  // slots, a single pass could switch it off again. A null object leaves them all off.
  for (engine::GameObject* t : trails)
    if (t) t->SetActive(false);
  for (engine::GameObject* t : trails)
    if (t && t == object) {
      t->SetActive(true);
      break;
    }
}

void ProjectileBase::TrailActive(bool on) {
  for (engine::TrailRenderer* t : trailRenderer_) t->SetEnabled(on);
}

void ProjectileBase::TrailClear() {
  for (engine::TrailRenderer* t : trailRenderer_) {
    t->SetEnabled(false);
    // Dropping the points of the old path keeps the next shot from drawing a streak from where
    // this one ended.
    t->Clear();
  }
}

void ProjectileBase::Release() {
  if (!inFlight_) return;
  // Set before the hand-over, so that a callback which leads back here during it does nothing.
  inFlight_ = false;
  jump_.Kill();
  if (GenericPool<ProjectileBase>* pool = pool_.Get())
    pool->Release(this);
  else
    world().Destroy(&gameObject());
}

}  // namespace game
