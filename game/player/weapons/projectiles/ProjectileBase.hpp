#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/data/AssetRef.hpp"
#include "engine/data/FieldReader.hpp"
#include "engine/tween/Tween.hpp"
#include "game/core/GameLayers.hpp"
#include "game/snake/TypeDamage.hpp"
#include "game/toolkit/pool/GenericPool.hpp"
#include "game/toolkit/vfx/VFXTypeSO.hpp"

namespace engine {
class Collider;
class TrailRenderer;
}  // namespace engine

namespace game {

class Segment;

// The bullet of the seven guns: flies straight over the ground, damages what it touches, may
// pierce (ghost) or jump from segment to segment (ricochet), and hands itself back to its pool
// exactly once per shot.
class ProjectileBase : public engine::Behaviour, public IPoolable<ProjectileBase> {
 public:
  static constexpr float kRange = 20;

  engine::AssetRef<VFXTypeSO> vfxHitNormal;
  engine::AssetRef<VFXTypeSO> vfxHitCritical;
  engine::AssetRef<VFXTypeSO> vfxHitObstacle;
  engine::Ref<engine::GameObject> vfxTrailNormal;
  engine::Ref<engine::GameObject> vfxTrailCritical;
  engine::Ref<engine::GameObject> vfxTrailRicochet;
  float speed = 10;
  float ricochetDuration = 0.5f;
  TypeDamage typeDamage = TypeDamage::Default;
  COILFIRE_FIELDS(ProjectileBase, vfxHitNormal, vfxHitCritical, vfxHitObstacle, speed, ricochetDuration, typeDamage)

  void ShotSetup(int damage, const engine::Vector3& direction, bool isCritical, bool isFrontalShoot, bool pierce,
                 int ricochetCount, float areaRange, TypeDamage damageKind);

  // Pooled-object contract.
  PoolRef<ProjectileBase> Pool() const override { return pool_; }
  void SetPool(PoolRef<ProjectileBase> pool) override { pool_ = pool; }
  void OnGet(GenericPool<ProjectileBase>& pool) override { pool_ = pool.Ref(); }
  void OnRelease() override { TrailClear(); }
  void OnCreated() override {}

  int Damage() const { return damage_; }
  bool Pierce() const { return pierce_; }
  float AreaRange() const { return areaRange_; }
  bool IsCritical() const { return isCritical_; }
  const engine::Vector3& Direction() const { return direction_; }
  int RicochetCount() const { return ricochetCount_; }
  int MaxRicochetCount() const { return maxRicochetCount_; }
  int GhostCount() const { return ghostCount_; }
  bool IsBouncing() const { return isBouncing_; }
  bool IsFrontalShoot() const { return isFrontalShoot_; }
  const std::vector<engine::Ref<Segment>>& SegmentsHited() const { return segmentsHited_; }
  // Out in the field: taken from the pool and not handed back yet.
  bool InFlight() const { return inFlight_; }

  void Awake() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnDisable() override;

 protected:
  virtual void HitAttack(engine::Collider& other);
  virtual void RicochetAttack(Segment* segment);

  void Hit(engine::Collider& other);
  void ApplySnakeDamage(Segment* segment);
  bool CanSnakeHit(engine::Collider& other, const std::vector<engine::Ref<Segment>>& segmentHited,
                   Segment*& segment) const;
  void CreateHitEffectEnemy(const engine::Vector3& position, const engine::Vector3& scale);
  void CreateHitEffectObstacle(const engine::Vector3& scale);
  // The segment a collider belongs to: its sub-segment's parent, else its own segment.
  static Segment* SegmentOf(engine::Collider& other);
  // Hands the projectile back to its pool; later calls in the same shot do nothing.
  void Release();

 private:
  void UpdateMoveProjectile();
  void Ricochet(Segment* segmentHitted);
  Segment* GetNewDirection(Segment* segmentHitted);
  int FixDamageGhost();
  int FixDamageRicochet(int damage) const;
  void SetTrailVFX(engine::GameObject* object);
  void TrailActive(bool on);
  void TrailClear();

  PoolRef<ProjectileBase> pool_;
  int damage_ = 0;
  bool pierce_ = false;
  float areaRange_ = 0;
  bool isCritical_ = false;
  engine::Vector3 direction_{0};
  int ricochetCount_ = 0;
  int maxRicochetCount_ = 0;
  int ghostCount_ = 0;
  bool isBouncing_ = false;
  bool isFrontalShoot_ = false;
  bool inFlight_ = false;
  // Weak: a hit segment may be destroyed (a stage swap) while the shot is still in flight.
  std::vector<engine::Ref<Segment>> segmentsHited_;
  std::vector<Segment*> segmentFilterBuffer_;
  std::vector<engine::TrailRenderer*> trailRenderer_;
  engine::Tween jump_;
};

}  // namespace game
