#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/data/FieldReader.hpp"
#include "engine/data/TemplateRef.hpp"
#include "game/toolkit/pool/GenericPool.hpp"

namespace game {

class MinionHelper;
class Segment;

// A helper minion's straight shot: flies at its helper's target, damages the first snake part,
// bat or breakable it touches and goes back to its pool.
class MinionProjectile : public engine::Behaviour, public IPoolable<MinionProjectile> {
 public:
  engine::TemplateRef vfxHitNormal;
  engine::TemplateRef vfxHitObstacle;
  // A shot that has reached nothing by then goes back to its pool.
  float maxLifetime = 6;
  COILFIRE_FIELDS(MinionProjectile, vfxHitNormal, vfxHitObstacle, maxLifetime)

  // How long a hit effect stays before it is destroyed, in seconds.
  static constexpr float kHitEffectLifetime = 1;

  engine::Ref<MinionHelper> helper;
  float speed = 0;
  int damage = 1;
  engine::Vector3 targetPosition{0};
  engine::Vector3 direction{0};
  engine::Vector3 scaleInitial{1};

  // Whole damage of at least 1: 1.4 gives 1, 2.5 gives 2 (halves to even).
  static int ShotDamage(float damage);

  void Setup(MinionHelper* owner, int shotDamage, float shotSpeed);
  // Aims at the helper's target; keeps the last aim while there is none.
  void Aim();
  // Hits the current snake's foremost body part directly.
  void Hit();
  // Damages the part through the weapons' route; false when it leads to no live body segment.
  bool HitSegment(Segment* struck);
  // Back to its pool, or destroyed when the pool is gone.
  void Release();

  // IPoolable
  PoolRef<MinionProjectile> Pool() const override { return pool_; }
  void SetPool(PoolRef<MinionProjectile> pool) override { pool_ = std::move(pool); }
  void OnCreated() override;
  void OnGet(GenericPool<MinionProjectile>& pool) override;
  void OnRelease() override {}

  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  void HitEffect(const engine::TemplateRef& effect, const engine::Vector3& position);

  PoolRef<MinionProjectile> pool_;
  float flown_ = 0;
  bool released_ = false;
};

}  // namespace game
