/*
 * Holds the state of one pooled blade across its throws. The pool supplies pool_ through OnGet,
 * Setup then fills in the flight values, and OnRelease clears the contacts and stops the flight.
 * The public getters only read that state.
 */
#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/data/AssetRef.hpp"
#include "engine/data/FieldReader.hpp"
#include "game/player/weapons/SegmentContacts.hpp"
#include "game/toolkit/pool/GenericPool.hpp"
#include "game/toolkit/vfx/VFXTypeSO.hpp"

namespace engine {
class Collider;
class TrailRenderer;
}  // namespace engine

namespace game {

// One shuriken: spirals outwards from a fixed centre at a constant speed along its path, hitting
// each segment once per contact, and ends at its radius or when the substage or stage ends.
class Shuriken : public engine::Behaviour, public IPoolable<Shuriken> {
 public:
  engine::AssetRef<VFXTypeSO> vfxHitNormal;
  engine::AssetRef<VFXTypeSO> vfxHitObstacle;
  // Setup overwrites this on every throw, so a value loaded here lasts only until the first one.
  float maxRadius = 10;
  COILFIRE_FIELDS(Shuriken, vfxHitNormal, vfxHitObstacle, maxRadius)

  void Setup(const engine::Vector3& center, bool isPerpendicular, float speed, float growthFactor, float maxRadius,
             float gap, float offsetIndex, int totalProjectiles, int index, float angleOffset, float damage);

  float Radius() const { return radius_; }
  float Angle() const { return angle_; }
  float RadialGrowth() const { return radialGrowth_; }
  int Damage() const { return damage_; }
  bool InFlight() const { return live_; }
  const SegmentContacts& Contacts() const { return contacts_; }

  PoolRef<Shuriken> Pool() const override { return pool_; }
  void SetPool(PoolRef<Shuriken> pool) override { pool_ = pool; }
  // Remembers the lending pool, which End needs to give the object back.
  void OnGet(GenericPool<Shuriken>& pool) override { pool_ = pool.Ref(); }
  void OnRelease() override;
  void OnCreated() override {}

  void Awake() override;
  void Update() override;
  void OnEnable() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 private:
  void Move();
  void End();
  void Trails(bool on);

  PoolRef<Shuriken> pool_;
  std::vector<engine::Ref<engine::TrailRenderer>> trailRenderer_;
  // Radians turned since the throw, without this blade's angleOffset_.
  float angle_ = 0;
  float angleOffset_ = 0;
  float radius_ = 0;
  // Units per second outwards, at most speed_.
  float radialGrowth_ = 0;
  float gap_ = 0;
  float offsetIndex_ = 0;
  int totalProjectiles_ = 0;
  engine::Vector3 centerPosition_{0};
  bool isPerpendicular_ = false;
  // Rounded once in Setup, so every hit of a throw deals the same whole number.
  int damage_ = 0;
  float speed_ = 0;
  // True from Setup until End or OnRelease; it also keeps End from running twice for one throw.
  bool live_ = false;
  SegmentContacts contacts_;
};

}  // namespace game
