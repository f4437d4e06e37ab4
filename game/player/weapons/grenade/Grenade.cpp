/*
 * Carries one pooled grenade along a jump tween and turns its landing into area damage. Setup arms
 * the throw, the tween's callbacks roll the grenade and call Land, and Update holds the tween
 * while the run is frozen. inFlight_ ties these together: Land and OnGameOver both test and clear
 * it before handing the grenade back, so a throw ends in one release, whichever comes first.
 */
#include "game/player/weapons/grenade/Grenade.hpp"

#include <vector>

#include "engine/data/ClassRegistry.hpp"
#include "engine/platform/Random.hpp"
#include "engine/tween/TransformTweens.hpp"
#include "game/core/IDamageable.hpp"
#include "game/player/weapons/PerkWeaponRules.hpp"
#include "game/player/weapons/SegmentContacts.hpp"
#include "game/snake/BlastTargets.hpp"
#include "game/snake/Segment.hpp"
#include "game/stage/GameManager.hpp"
#include "game/toolkit/helpers/Helpers.hpp"
#include "game/toolkit/vfx/VFXBehavior.hpp"
#include "game/toolkit/vfx/VFXManager.hpp"

namespace game {

COILFIRE_REGISTER_CLASS(Grenade, engine::Behaviour);

using engine::Vector3;

void Grenade::OnEnable() { ListenWhileEnabled(GameManager::OnGameOver(), &Grenade::OnGameOver); }

// Grenades are reused, so the flight state left by the last throw is overwritten before the new
// tween starts. A throw from (1, 0, 2) with direction (5, 0, 5) lands at (5, 0, 6).
void Grenade::Setup(const Vector3& position, const Vector3& direction, float radius, float damage,
                    const GrenadeThrowSettings& throwSettings) {
  transform().SetPosition(position);
  damage_ = Brightforge::Helpers::Helpers::RoundToInt(damage);
  radius_ = radius;
  settings_ = throwSettings;
  // The aim point is taken as a vector from the world's origin and added to the throw's start.
  targetPosition_ = position + 0.8f * direction;
  transform().SetRotation(glm::angleAxis(glm::radians(engine::Random::Range(0.0f, 360.0f)), engine::Up()));
  lastPosition_ = position;
  tweenPaused_ = false;
  inFlight_ = true;
  // The callbacks hold a Ref and test it, since the tween may still call them once the grenade is
  // gone.
  engine::Ref<Grenade> self(this);
  jumpTweenSequence_ = engine::DOJump(transform(), targetPosition_, settings_.jumpPower, 1, settings_.jumpDuration)
                           .SetEase(settings_.easeMode)
                           .OnUpdate([self] {
                             Grenade* g = self.Get();
                             if (!g) return;
                             // Tumbles at 0.15 of a rolling ball's turn.
                             const Vector3 now = g->transform().position();
                             const float radius = 0.5f * g->transform().localScale().x;
                             g->transform().SetRotation(PerkWeaponRules::Roll(now - g->lastPosition_, radius, 0.15f) *
                                                        g->transform().rotation());
                             // Moved on at each step, so the next roll covers only the distance
                             // travelled since this one.
                             g->lastPosition_ = now;
                           })
                           .OnComplete([self] {
                             if (Grenade* g = self.Get()) g->Land();
                           });
}

void Grenade::Update() {
  if (!inFlight_) return;
  const bool frozen = PerkWeaponRules::IsPaused() || PerkWeaponRules::IsEvolving();
  // tweenPaused_ remembers the last state sent, so the tween is paused or resumed once per change
  // and not every frame.
  if (frozen && !tweenPaused_) {
    engine::DOPause(transform());
    tweenPaused_ = true;
  } else if (!frozen && tweenPaused_) {
    engine::DOPlay(transform());
    tweenPaused_ = false;
  }
}

void Grenade::Land() {
  if (!inFlight_) return;
  // Cleared before the blast: should the damage end the game, OnGameOver finds the grenade spent
  // and does not release it a second time.
  inFlight_ = false;
  TryApplyDamageArea(radius_);
  PerkWeaponRules::Release(*this, pool_);
}

void Grenade::TryApplyDamageArea(float radius) {
  const Vector3 center = transform().position();
  if (VFXBehavior* vfx = VFXManager::GetVFX(vfxExplosion.Get(), center)) {
    // Radius 2 with the factor 0.6 gives a scale of 1.2 on each axis; a zero result leaves the
    // effect at its own scale.
    const Vector3 scale = Vector3(1) * radius * damageRadiusVFXFactor;
    if (glm::dot(scale, scale) > 0) vfx->transform().SetLocalScale(scale);
  }
  // The one blast search: each segment once through its scales, then each damageable thing; the
  // gunner's own grenades spare it.
  BlastTargets area;
  area.Find(center, radius, true);
  for (const auto& ref : area.segments)
    if (Segment* s = ref.Get()) {
      SegmentContacts::SnakeDamage(*s, static_cast<float>(damage_));
      s->SoundEffect(false);
    }
  for (const auto& ref : area.damageables)
    if (IDamageable* d = BlastTargets::AsDamageable(ref)) d->TakeDamage(static_cast<float>(-damage_), false, false);
}

void Grenade::OnGameOver() {
  // The stage is won: the grenade vanishes in the air without exploding.
  if (!inFlight_) return;
  inFlight_ = false;
  // Without the kill the jump would go on moving a grenade that is back in the pool.
  jumpTweenSequence_.Kill();
  PerkWeaponRules::Release(*this, pool_);
}

}  // namespace game
