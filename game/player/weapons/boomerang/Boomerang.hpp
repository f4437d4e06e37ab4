#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/data/AssetRef.hpp"
#include "engine/data/FieldReader.hpp"
#include "engine/tween/AnimationCurve.hpp"
#include "game/player/weapons/SegmentContacts.hpp"
#include "game/toolkit/pool/GenericPool.hpp"
#include "game/toolkit/types/Timer.hpp"
#include "game/toolkit/vfx/VFXTypeSO.hpp"

namespace engine {
class Collider;
class Transform;
}  // namespace engine

namespace game {

class Segment;

// One boomerang: out along a curve to its turning point and back along the mirrored curve to the
// point of the throw, spinning just above the ground. It keeps flying through a level-up (but
// hurts no segment then) and hangs still while the run is paused.
class Boomerang : public engine::Behaviour, public IPoolable<Boomerang> {
 public:
  static constexpr float kFlightHeight = 0.05f;

  engine::AssetRef<VFXTypeSO> vfxHit;
  // A hundredth of the degrees per second.
  float rotationSpeed = 10;
  // Seconds of each half of the flight.
  float moveDuration = 0.6f;
  // Sideways bulge over the flight, as a factor of CurveMagnitude.
  engine::AnimationCurve xCurve;
  // Progress from the start to the turning point over the flight.
  engine::AnimationCurve zCurve;
  COILFIRE_FIELDS(Boomerang, vfxHit, rotationSpeed, moveDuration, xCurve, zCurve)

  // The visible boomerang, which spins and is scaled.
  engine::Ref<engine::GameObject> model;

  float Damage = 0;
  float CurveMagnitude = 1;

  void SetSize(float multiplier);
  void Throw(engine::Transform& origin, float distance, float damage, float curveMagnitude);
  void Throw(engine::Transform& origin, float distance) { Throw(origin, distance, Damage, 1); }

  float Distance() const { return glm::length(endPos_ - startPos_); }
  bool GoForward() const { return goForward_; }
  bool IsThrowing() const { return isThrowing_; }
  const engine::Vector3& StartPos() const { return startPos_; }
  const engine::Vector3& EndPos() const { return endPos_; }
  // Where the flight stands at t (0 at the throw, 1 at the turning point) on the way out or back.
  engine::Vector3 PathPoint(float t, bool outwards) const;

  PoolRef<Boomerang> Pool() const override { return pool_; }
  void SetPool(PoolRef<Boomerang> pool) override { pool_ = pool; }
  void OnGet(GenericPool<Boomerang>& pool) override { pool_ = pool.Ref(); }
  void OnRelease() override;
  void OnCreated() override;

  void Update() override;
  void OnEnable() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  void Remove();

  PoolRef<Boomerang> pool_;
  Brightforge::Timer moveTimer_;
  bool timerMade_ = false;
  engine::Vector3 startPos_{0};
  engine::Vector3 direction_{0};
  engine::Vector3 endPos_{0};
  engine::Vector3 baseSize_{1};
  bool goForward_ = true;
  bool isThrowing_ = false;
  engine::Quaternion initRotation_{1, 0, 0, 0};
  // Only its hit list: a segment is hit once per throw, out and back together.
  SegmentContacts hits_;
};

}  // namespace game
