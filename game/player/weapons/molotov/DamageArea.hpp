#pragma once

#include <variant>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/data/FieldReader.hpp"
#include "game/core/GameLayers.hpp"
#include "game/toolkit/types/Timer.hpp"

namespace game {

class IDamageable;
class Segment;

// A burning circle a bottle leaves: every damageInterval seconds it burns whatever lies in it,
// until its duration has run out or the substage ends. It neither burns nor ages while the run
// is paused, levelling up or won.
class DamageArea : public engine::Behaviour {
 public:
  // The fire reaches colliders on these layers only (bats and the snake).
  static constexpr int kLayerMask = (1 << GameLayers::kEnemy) | (1 << GameLayers::kSnake);  // 576

  float damageInterval = 0.5f;
  // Removes the area one second after it starts.
  bool destroy = false;
  COILFIRE_FIELDS(DamageArea, damageInterval, destroy)

  // The centre of the burn, scaled with the range.
  engine::Ref<engine::GameObject> centerPoint;
  // The fire for three sizes, smallest first.
  std::vector<engine::Ref<engine::GameObject>> vfxFireArea;

  void Init(float damage, float range, float duration);

  using Target = std::variant<Segment*, IDamageable*>;
  // What one burn reaches: for each collider inside, its sub-segment's segment and its damageable
  // part; a segment with several sub-segments inside is listed once for each.
  static std::vector<Target> GetObjectsInArea(const engine::Vector3& center, float radius);

  float Damage() const { return damage_; }
  float Range() const { return range_; }
  // The fire effect shown for the range: 0, 1 or 2.
  static int SizeLevel(float range);

  void Update() override;
  void OnEnable() override;

 private:
  void Burn();
  void Remove();

  float damage_ = 0;
  float range_ = 0;
  Brightforge::Timer damageIntervalTimer_;
  Brightforge::Timer destroyTimer_;
  Brightforge::Timer validationTimer_;
  engine::Vector3 baseSize_{1};
  bool started_ = false;
};

}  // namespace game
