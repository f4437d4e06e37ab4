#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/data/AssetRef.hpp"
#include "engine/data/FieldReader.hpp"
#include "engine/render/Material.hpp"
#include "game/player/weapons/SegmentContacts.hpp"
#include "game/toolkit/pool/GenericPool.hpp"
#include "game/toolkit/vfx/VFXTypeSO.hpp"

namespace engine {
class Collider;
class MeshRenderer;
}  // namespace engine

namespace game {

// One pinball ball: rolls in a straight line, turns back at the screen's edges, bounces off the
// snake's body (which acts as a wall along the path) and off obstacles, and damages each segment
// once per contact. A ghost ball passes through everything but the screen's edges.
class Pinball : public engine::Behaviour, public IPoolable<Pinball> {
 public:
  engine::AssetRef<VFXTypeSO> vfxHitNormal;
  engine::AssetRef<VFXTypeSO> vfxHitObstacle;
  engine::AssetRef<VFXTypeSO> vfxDestroy;
  // One of these is put on the ball's own material per shot.
  std::vector<engine::Color> colors;
  COILFIRE_FIELDS(Pinball, vfxHitNormal, vfxHitObstacle, vfxDestroy, colors)

  // The visible ball, which rolls.
  engine::Ref<engine::GameObject> ball;

  // `length` has no effect.
  void Setup(const engine::Vector3& startPosition, const engine::Vector3& direction, float speed, float damage,
             float lifetime, bool ghost, int length);

  const engine::Vector3& Direction() const { return direction_; }
  float Speed() const { return speed_; }
  int Damage() const { return damage_; }
  bool Ghost() const { return ghost_; }
  float LifeTimer() const { return lifeTimer_; }
  const SegmentContacts& Contacts() const { return contacts_; }

  PoolRef<Pinball> Pool() const override { return pool_; }
  void SetPool(PoolRef<Pinball> pool) override { pool_ = pool; }
  void OnGet(GenericPool<Pinball>& pool) override { pool_ = pool.Ref(); }
  void OnRelease() override;
  void OnCreated() override {}

  void Awake() override;
  void Update() override;
  void LateUpdate() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 private:
  void End();
  void BounceOffScreenEdges();
  void RegisterBounce(engine::Collider& other);

  PoolRef<Pinball> pool_;
  engine::MaterialPtr material_;
  engine::Vector3 movement_{0};
  engine::Vector3 direction_{0};
  float speed_ = 0;
  int damage_ = 0;
  bool ghost_ = false;
  float lifetime_ = 0;
  float lifeTimer_ = 0;
  bool live_ = false;
  SegmentContacts contacts_;
  std::vector<engine::Vector3> collisionNormals_;
};

}  // namespace game
