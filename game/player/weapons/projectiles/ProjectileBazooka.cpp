/*
 * Turns a rocket's contact into a blast that damages whatever lies in its area. Contacts arrive
 * through HitAttack or RicochetAttack, and both lead to TryApplyDamageArea, which gathers the
 * targets into area_, hurts them and places the effects. Of the two, only HitAttack shakes the
 * camera, using the impulse source that Start looks up, so Start has to run before the first
 * contact.
 */
#include "game/player/weapons/projectiles/ProjectileBazooka.hpp"

#include <algorithm>

#include "engine/async/TaskScheduler.hpp"
#include "engine/camera/Impulse.hpp"
#include "engine/data/ClassRegistry.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Physics.hpp"
#include "game/core/CameraController.hpp"
#include "game/core/IDamageable.hpp"
#include "game/core/RunState.hpp"
#include "game/data/sound/SoundManager.hpp"
#include "game/snake/Segment.hpp"
#include "game/snake/SubSegment.hpp"

namespace game {

COILFIRE_REGISTER_CLASS(ProjectileBazooka, ProjectileBase);

void ProjectileBazooka::Start() { impulse_.Reset(gameObject().GetComponent<engine::ImpulseSource>()); }

void ProjectileBazooka::Shake() {
  // One gate for every rocket: the camera shakes at most once per half second.
  if (!RunState::PassGate(&RunState::EffectGates::rocketShake, 0.5)) return;
  CameraController::ShakeCamera(impulse_.Get(), forceShake, 0);
}

void ProjectileBazooka::HitAttack(engine::Collider& /*other*/) {
  Shake();
  TryApplyDamageArea(AreaRange(), false);
}

// Passing true lets the blast hurt segments although the rocket is still bouncing; HitAttack
// passes false and leaves them unhurt in that state.
void ProjectileBazooka::RicochetAttack(Segment* segment) {
  TryApplyDamageArea(AreaRange(), true);
  segment->SoundEffect(IsCritical());
}

void ProjectileBazooka::GetObjectsInArea(const engine::Vector3& center, float radius, BlastTargets& out) {
  out.Find(center, radius, /*spareGunner=*/true);
}

// The effect grows with the blast: an AreaRange() of 2 and the default factor 0.6 give 1.2 on
// every axis.
engine::Vector3 ProjectileBazooka::CalculateSizeVFX() const {
  return engine::Vector3(1) * AreaRange() * damageRadiusVFXFactor;
}

void ProjectileBazooka::TryApplyDamageArea(float radius, bool forceDamage) {
  const engine::Vector3 center = transform().position();
  GetObjectsInArea(center, radius, area_);
  const engine::Vector3 scale = CalculateSizeVFX();
  bool hitSomething = false;
  // Segments are copied out first: a blast may kill them and reshape the snake.
  const std::vector<engine::Ref<Segment>> segments = area_.segments;
  const std::vector<engine::Ref<engine::Component>> damageables = area_.damageables;
  for (const engine::Ref<Segment>& ref : segments) {
    // Set before the checks below, so a target that is gone or spared still suppresses the
    // obstacle effect.
    hitSomething = true;
    // Resolved only now, because damage to an earlier segment may have removed this one.
    Segment* s = ref.Get();
    if (!s || (IsBouncing() && !forceDamage)) continue;
    ApplySnakeDamage(s);
    const engine::Vector3 at(center.x, s->transform().position().y + 0.2f, center.z);
    CreateHitEffectEnemy(at, scale);
    s->SoundEffect(IsCritical());
  }
  for (const engine::Ref<engine::Component>& ref : damageables) {
    hitSomething = true;
    IDamageable* d = BlastTargets::AsDamageable(ref);
    if (!d) continue;
    // The amount is negative here: a Damage() of 10 goes in as -10.
    d->TakeDamage(static_cast<float>(-Damage()), IsCritical(), false);
    CreateHitEffectEnemy(center, scale);
  }
  if (!hitSomething && !IsBouncing()) {
    CreateHitEffectObstacle(scale);
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySFX(AudioType::sfxShotHitObstacle, 0.3f);
  }
}

}  // namespace game
