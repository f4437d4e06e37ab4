#pragma once

#include <vector>

#include "game/player/weapons/projectiles/ProjectileBase.hpp"
#include "game/snake/BlastTargets.hpp"

namespace engine {
class ImpulseSource;
}

namespace game {

class IDamageable;

// The bazooka's rocket: every contact detonates it over its area.
class ProjectileBazooka : public ProjectileBase {
 public:
  float damageRadiusVFXFactor = 0.6f;
  float forceShake = 0.6f;
  COILFIRE_FIELDS_DERIVED(ProjectileBazooka, ProjectileBase, damageRadiusVFXFactor, forceShake)

  // What a rocket's blast reaches; the gunner's own rockets never hurt it.
  static void GetObjectsInArea(const engine::Vector3& center, float radius, BlastTargets& out);
  void Shake();

  void Start() override;

 protected:
  void HitAttack(engine::Collider& other) override;
  void RicochetAttack(Segment* segment) override;

 private:
  void TryApplyDamageArea(float radius, bool forceDamage);
  engine::Vector3 CalculateSizeVFX() const;

  engine::Ref<engine::ImpulseSource> impulse_;
  BlastTargets area_;
};

}  // namespace game
