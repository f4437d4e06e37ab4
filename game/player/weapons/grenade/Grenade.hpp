#pragma once

#include "engine/core/Component.hpp"
#include "engine/data/AssetRef.hpp"
#include "engine/data/FieldReader.hpp"
#include "engine/tween/AnimationCurve.hpp"  // the easing names in data
#include "engine/tween/Ease.hpp"
#include "engine/tween/Tween.hpp"
#include "game/toolkit/pool/GenericPool.hpp"
#include "game/toolkit/vfx/VFXTypeSO.hpp"

namespace game {

// The jump of every grenade of a weapon.
struct GrenadeThrowSettings {
  float jumpPower = 2;
  float jumpDuration = 0.8f;
  engine::Ease easeMode = engine::Ease::Linear;
  COILFIRE_FIELDS(GrenadeThrowSettings, jumpPower, jumpDuration, easeMode)
};

// One grenade: flies along a jump arc, hangs still while the run is paused or levelling up, and
// on landing blasts every segment and damageable thing within its radius.
class Grenade : public engine::Behaviour, public IPoolable<Grenade> {
 public:
  engine::AssetRef<VFXTypeSO> vfxExplosion;
  float damageRadiusVFXFactor = 0.6f;
  COILFIRE_FIELDS(Grenade, vfxExplosion, damageRadiusVFXFactor)

  // Starts from `position` towards position + 0.8 x direction.
  void Setup(const engine::Vector3& position, const engine::Vector3& direction, float radius, float damage,
             const GrenadeThrowSettings& throwSettings);
  void TryApplyDamageArea(float radius);

  const engine::Vector3& TargetPosition() const { return targetPosition_; }
  float Radius() const { return radius_; }
  int Damage() const { return damage_; }
  bool InFlight() const { return inFlight_; }

  PoolRef<Grenade> Pool() const override { return pool_; }
  void SetPool(PoolRef<Grenade> pool) override { pool_ = pool; }
  void OnGet(GenericPool<Grenade>& pool) override { pool_ = pool.Ref(); }
  void OnRelease() override {}
  void OnCreated() override {}

  void Update() override;
  void OnEnable() override;

 private:
  void OnGameOver();
  void Land();

  PoolRef<Grenade> pool_;
  int damage_ = 0;
  float radius_ = 0;
  GrenadeThrowSettings settings_;
  engine::Vector3 targetPosition_{0};
  engine::Vector3 lastPosition_{0};
  engine::Tween jumpTweenSequence_;
  bool tweenPaused_ = false;
  bool inFlight_ = false;
};

}  // namespace game
