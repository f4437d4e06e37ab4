#pragma once

#include <vector>

#include "engine/data/AssetRef.hpp"
#include "engine/physics/LayerMask.hpp"
#include "game/snake/BlastTargets.hpp"
#include "game/snake/Segment.hpp"

namespace game {

class IDamageable;
class VFXTypeSO;

// Blows up when it dies, hurting every segment and damageable thing within its blast.
class SegmentExplosive : public Segment {
 public:
  // Every layer but 1, 2, 3 and 8: things on those layers are never hit by a blast.
  static constexpr int kBlastLayerMask = engine::LayerMask::AllExcept({1, 2, 3, 8});

  float damagePercentage = 10;
  float areaRange = 1.25f;
  float damageRadiusVFXFactor = 0.42f;
  COILFIRE_FIELDS_DERIVED(SegmentExplosive, Segment, damagePercentage, areaRange, damageRadiusVFXFactor)

  float SnakeHealthMultiplier() const;
  // The blast's damage: damagePercentage per cent of what a basic segment in its place would have.
  float Damage() const;

  void HitEffect(float amount, TypeFeedback typeFeedback, const engine::TemplateRef* customPopUp) override;
  void EffectSegmentDeath(engine::Transform* target) override;

  // What a blast of `radius` at `center` reaches (the gunner too).
  static BlastTargets GetObjectsInArea(const engine::Vector3& center, float radius);

 private:
  void Blast();
};

}  // namespace game
