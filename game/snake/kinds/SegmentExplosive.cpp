/*
 * Makes a segment show how close it is to bursting and then blow up on death. Each hit drives the
 * charge effect on its scales from the share of health lost; the death effect gathers what is in
 * range, hurts it all by one fixed amount and then shows the explosion.
 */
#include "game/snake/kinds/SegmentExplosive.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/data/ClassRegistry.hpp"
#include "engine/physics/Physics.hpp"
#include "game/core/GameLayers.hpp"
#include "game/core/IDamageable.hpp"
#include "game/snake/SnakeHealthConfig.hpp"
#include "game/snake/kinds/KindEffects.hpp"
#include "game/toolkit/vfx/VFXManager.hpp"

namespace game {

// Excluding layers 1, 2, 3 and 8 clears the bits 2 + 4 + 8 + 256 = 270, and ~270 is -271. The
// build stops if this mask and the one in GameLayers drift apart.
static_assert(SegmentExplosive::kBlastLayerMask == -271 && SegmentExplosive::kBlastLayerMask == GameLayers::kBlastMask);

float SegmentExplosive::SnakeHealthMultiplier() const {
  return SnakeHealthConfig::GetSegmentsMultiplier(GetSegmentType());
}

// A positive amount: 200 hit points, a multiplier of 1.5 and 10 per cent give 30. Blast negates
// it, since damage is passed on as a negative change.
float SegmentExplosive::Damage() const { return TotalHp() * SnakeHealthMultiplier() * damagePercentage / 100; }

void SegmentExplosive::HitEffect(float amount, TypeFeedback typeFeedback, const engine::TemplateRef* customPopUp) {
  Segment::HitEffect(amount, typeFeedback, customPopUp);
  const float total = TotalHp();
  // With 25 of 100 hit points left the charge is 0.75. A total of 0 counts as fully charged, which
  // avoids a division by zero.
  const float charge = total > 0 ? 1 - currentHp / total : 1.0f;
  kinds::ForEachAnimation(*this, [charge](SnakeAnimations& a) { a.ExplosiveAnimation(charge); });
}

BlastTargets SegmentExplosive::GetObjectsInArea(const engine::Vector3& center, float radius) {
  BlastTargets out;
  out.Find(center, radius);
  return out;
}

void SegmentExplosive::Blast() {
  const BlastTargets targets = GetObjectsInArea(transform().position(), areaRange);
  const float damage = Damage();
  // References are resolved right before each hit, as an earlier hit in the same blast may have
  // removed a later target.
  for (const auto& ref : targets.damageables)
    if (IDamageable* d = BlastTargets::AsDamageable(ref)) d->TakeDamage(-damage, false, false);
  // A neighbour's kind applies its own rules (a shield breaks, a layer carries the overflow); an
  // explosive neighbour killed here blows up at once, inside this blast.
  for (const auto& ref : targets.segments)
    if (Segment* s = ref.Get()) {
      s->ModifyHealth(-damage, TypeFeedback::Damage, TypeDamage::Explosion);
      s->SoundEffect(true);
    }
}

void SegmentExplosive::EffectSegmentDeath(engine::Transform* target) {
  Blast();
  // The blast has already happened here; a missing target or effect only drops the visual.
  if (!target || !vfxDeath) return;
  if (VFXBehavior* vfx = VFXManager::GetVFX(vfxDeath.Get(), target->position()))
    vfx->transform().SetLocalScale(engine::Vector3(1) * areaRange * damageRadiusVFXFactor);
}

COILFIRE_REGISTER_CLASS(SegmentExplosive, Segment);

}  // namespace game
