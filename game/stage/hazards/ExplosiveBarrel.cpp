/*
 * Makes a barrel explode when the BreakableObject beside it breaks. OnEnable ties the barrel to
 * that object's events and fixes the blast damage; hits then drive the range ring, the filler and
 * the swelling, while breaking shakes the camera and starts ExplodeAsync. That task waits out
 * pauses, shakes and hides the barrel, gathers the targets in range and damages them. Breakables
 * among them lose all their health, which starts the same sequence on other barrels.
 */
#include "game/stage/hazards/ExplosiveBarrel.hpp"

#include <algorithm>
#include <cmath>

#include "engine/async/Lifetime.hpp"
#include "engine/async/TaskScheduler.hpp"
#include "engine/camera/Impulse.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/data/ClassRegistry.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/tween/Ease.hpp"
#include "engine/tween/LoopType.hpp"
#include "engine/tween/TransformTweens.hpp"
#include "game/core/CameraController.hpp"
#include "game/core/GameLayers.hpp"
#include "game/core/RunState.hpp"
#include "game/data/economy/GunsService.hpp"
#include "game/data/economy/UpgradesService.hpp"
#include "game/snake/Segment.hpp"
#include "game/snake/SubSegment.hpp"
#include "game/stage/GameManager.hpp"
#include "game/stage/hazards/BreakableObject.hpp"

namespace game {

COILFIRE_REGISTER_CLASS(ExplosiveBarrel, engine::Behaviour);

void ExplosiveBarrel::Awake() {
  // Has to be found before OnEnable, which subscribes to its events; a ref that is already set is
  // kept.
  if (!breakableObject) breakableObject.Reset(GetComponent<BreakableObject>());
}

void ExplosiveBarrel::Start() {
  // Turns the blast radius into the scale of the range visuals: 60 / 2.66 gives about 22.6. The
  // damage itself uses AreaRange.
  explosionArea = AreaRange / 2.66f;
  impulse_.Reset(GetComponent<engine::ImpulseSource>());
  if (engine::MeshRenderer* r = barrelMesh.Get()) {
    // Its own copy, so that swelling shows on this barrel alone.
    if (const engine::MaterialPtr& shared = r->sharedMaterial()) {
      material = engine::Material::Clone(*shared);
      r->SetSharedMaterial(material);
    }
  }
}

void ExplosiveBarrel::OnEnable() {
  // Once per enabling, and gone again on disabling: a barrel enabled twice still explodes once.
  if (BreakableObject* b = breakableObject.Get()) {
    ListenWhileEnabled(b->OnDeath, &ExplosiveBarrel::Explode);
    ListenWhileEnabled(b->OnDeath, &ExplosiveBarrel::ShakeCamera);
    ListenWhileEnabled(b->OnDamage, &ExplosiveBarrel::ShowRange);
    ListenWhileEnabled(b->OnDamage, &ExplosiveBarrel::UpdateBarrelAppearance);
  }
  const GameManager* gm = GameManager::Instance();
  const int levelUps = gm ? gm->LevelUpCount() : 0;
  const GunsService::Selector* gun = GunsService::EquippedGun();
  const float gunMultiplier = gun ? GunsService::GetGunDamageMultiplier(*gun) : 1.0f;
  // Fixed at enabling, so later level-ups do not change it until the barrel is enabled again. A
  // base of 100 with a gun multiplier of 1.5, an upgrade of 1.2 and 2 level-ups at
  // LevelUpMultiplier 1 gives 100 * 1.5 * 1.2 * 3 = 540.
  barrelTotalDamage_ = BarrelBaseDamage * gunMultiplier * UpgradesService::GetMultiplier(UpgradeType::Damage, 1) *
                       (LevelUpMultiplier * static_cast<float>(levelUps) + 1);
}

void ExplosiveBarrel::ShowRange() {
  // OnDamage fires on every hit, but the wick and the ring start once.
  if (showedRange) return;
  if (engine::ParticleSystem* wick = wickOnFire.Get()) wick->Play();
  if (engine::GameObject* ring = visualRangeRingPfb.Get())
    engine::DOScale(ring->transform(), engine::Vector3(explosionArea, explosionArea, 1), 0.5f)
        .SetEase(engine::Ease::OutBack);
  showedRange = true;
}

void ExplosiveBarrel::UpdateBarrelAppearance() {
  BreakableObject* b = breakableObject.Get();
  if (!b) return;
  const float total = b->TotalHp();
  // Without hit points the barrel counts as fully spent, never NaN.
  const float lost = total > 0 ? 1 - b->GetCurrentHealth() / total : 1.0f;
  if (material) material->SetFloat("_Inflate_Amount", std::clamp(lost, 0.0f, 1.0f));
  // The filler grows from 0.3 to 0.99 of the ring, so it stays just inside it. With a quarter of
  // the health left, lost is 0.75 and f is 0.8175, which makes about 18.4 for a ring of 22.6.
  const float f = 0.3f + 0.69f * std::clamp(lost, 0.0f, 1.0f);
  if (engine::GameObject* fill = visualRangeFillerPfb.Get())
    engine::DOScale(fill->transform(), engine::Vector3(explosionArea * f, explosionArea * f, f), 0.5f)
        .SetEase(engine::Ease::OutBack);
}

void ExplosiveBarrel::ShakeCamera() {
  // One barrel camera shake at a time across all barrels.
  if (!RunState::PassGate(&RunState::EffectGates::barrelShake, kShakeGateSeconds)) return;
  CameraController::ShakeCamera(impulse_.Get(), cameraShakeForce, 0);
}

void ExplosiveBarrel::Explode() {
  // The flag is never cleared, so a barrel explodes at most once in its life, even if it is
  // disabled and enabled again.
  if (exploding_) return;
  exploding_ = true;
  StartTask([this] { return ExplodeAsync(); });
}

engine::Task<void> ExplosiveBarrel::ExplodeAsync() {
  // A ref rather than a bare this, because the tween's kill callback and the code after the damage
  // loops may run when the barrel is already gone.
  engine::Ref<ExplosiveBarrel> self(this);
  const engine::CancellationToken token = engine::GetCancellationTokenOnDestroy(*this);
  auto frozen = [] { return GameManager::IsPaused() || GameManager::IsEvolving(); };
  // A barrel broken during a pause or while evolving holds its explosion back until both are over.
  // This is checked once, before the shake; the later waits run on scaled time.
  co_await engine::WaitWhile(std::move(frozen), token);

  if (engine::MeshRenderer* body = barrelMesh.Get()) {
    isShaking = true;
    // The shake loops without end, so the DOKill after the half-second wait is what stops it, and
    // the kill callback then clears isShaking.
    engine::DOShakePosition(body->transform(), shakeDuration, shakeStrength, shakeVibrato, 90, false, true)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .OnKill([self] {
          if (ExplosiveBarrel* b = self.Get()) b->isShaking = false;
        });
  }
  co_await engine::Delay(0.5, engine::TimeKind::Scaled, token);
  if (engine::MeshRenderer* body = barrelMesh.Get()) {
    engine::DOKill(body->transform());
    body->gameObject().SetActive(false);
  }
  if (engine::GameObject* ring = visualRangeRingPfb.Get()) ring->SetActive(false);
  if (engine::ParticleSystem* wick = wickOnFire.Get()) wick->gameObject().SetActive(false);
  if (engine::GameObject* fill = visualRangeFillerPfb.Get()) fill->SetActive(false);

  // With the default delay of 0.2 the damage lands 0.7 seconds after the shake began, when barrel,
  // ring, wick and filler are already hidden.
  co_await engine::Delay(delayToDealDamage, engine::TimeKind::Scaled, token);
  // Counted before the damage, while the barrel is sure to exist.
  ++explosions_;
  // Each target is looked up again before it is hurt: an earlier one's death may remove it.
  const BlastTargets hit = GetObjectsInArea(transform().position(), AreaRange);
  for (const auto& target : hit.damageables) {
    IDamageable* d = BlastTargets::AsDamageable(target);
    if (!d) continue;
    // A breakable is dealt its own full hit points instead of the barrel's damage, so it breaks
    // whatever its size. If it carries a barrel, its OnDeath starts that barrel's own
    // ExplodeAsync, so a chain runs on link by link with the waits in between.
    if (auto* other = dynamic_cast<BreakableObject*>(d))
      other->TakeDamage(-other->TotalHp(), false, false);
    else
      d->TakeDamage(-barrelTotalDamage_, false, false);
  }
  for (const auto& s : hit.segments)
    if (Segment* segment = s.Get()) {
      ApplySnakeDamage(segment);
      segment->SoundEffect(true);
    }
  // The damage above may have removed this barrel, and the effect needs its transform and fields.
  if (!self) co_return;
  // The effect's scale follows the radius: 60 * 0.6 gives 36.
  CreateHitEffectEnemy(transform().position(), engine::Vector3(AreaRange * damageRadiusVFXFactor));
}

BlastTargets ExplosiveBarrel::GetObjectsInArea(const engine::Vector3& center, float radius) {
  BlastTargets out;
  out.Find(center, radius);
  return out;
}

void ExplosiveBarrel::ApplySnakeDamage(Segment* segment) {
  if (!segment) return;
  const SegmentType type = segment->GetSegmentType();
  // Head and tail hand the blast to HitAdjacent, which is given a whole number. Truncation drops
  // the fraction towards zero, so -540.7 becomes -540.
  if (type == SegmentType::HEAD || type == SegmentType::TAIL)
    segment->HitAdjacent(static_cast<int>(std::trunc(-barrelTotalDamage_)), TypeFeedback::Damage,
                         TypeDamage::Explosion);
  else
    segment->ModifyHealth(-barrelTotalDamage_, TypeFeedback::Damage, TypeDamage::Explosion);
}

void ExplosiveBarrel::CreateHitEffectEnemy(const engine::Vector3& /*position*/, const engine::Vector3& scale) {
  engine::ParticleSystem* blast = vfxExplosion.Get();
  if (!blast) return;
  // A scale of zero means that the effect keeps the one it has.
  if (scale != engine::Vector3(0)) blast->transform().SetLocalScale(scale);
  blast->gameObject().SetActive(true);
  blast->Play();
  // The effect object is removed after 1.3 seconds, so it serves for a single blast.
  world().Destroy(&blast->gameObject(), 1.3f);
}

}  // namespace game
