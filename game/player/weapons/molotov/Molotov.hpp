#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/data/FieldReader.hpp"
#include "engine/data/TemplateRef.hpp"
#include "engine/tween/AnimationCurve.hpp"  // the easing names in data
#include "engine/tween/Ease.hpp"
#include "engine/tween/Tween.hpp"
#include "game/toolkit/pool/GenericPool.hpp"

namespace engine {
class Transform;
}  // namespace engine

namespace game {

class Segment;

// One bottle: flies to the spot under a random segment on screen and leaves a fire there.
class Molotov : public engine::Behaviour, public IPoolable<Molotov> {
 public:
  engine::TemplateRef damageAreaPrefab{"DamageArea"};
  // A tenth of the degrees per second the bottle spins in flight.
  float rotationSpeed = 0;
  engine::Ease jumpEase = engine::Ease::Linear;
  COILFIRE_FIELDS(Molotov, damageAreaPrefab, rotationSpeed, jumpEase)

  // The visible bottle, which spins.
  engine::Ref<engine::GameObject> model;

  // Set by the weapon before the throw.
  float Damage = 0;
  float Range = 0;

  // Flies from `origin` and lights the fire on landing; without a segment in view the bottle
  // goes back to its pool at once. False when it was not thrown.
  bool Throw(engine::Transform& origin, float jumpPower, float jumpDuration, float flamesDuration);
  // A segment of the current snake drawn among those in view, or null.
  static Segment* GetDirection();
  bool InFlight() const { return inFlight_; }

  PoolRef<Molotov> Pool() const override { return pool_; }
  void SetPool(PoolRef<Molotov> pool) override { pool_ = pool; }
  void OnGet(GenericPool<Molotov>& pool) override { pool_ = pool.Ref(); }
  void OnRelease() override {}
  void OnCreated() override {}

  void Update() override;

 private:
  void Land(float flamesDuration);

  PoolRef<Molotov> pool_;
  engine::Tween flight_;
  bool inFlight_ = false;
};

}  // namespace game
