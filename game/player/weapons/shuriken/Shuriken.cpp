/*
 * Flies a pooled blade along a spiral and damages what its trigger touches. Setup stores the throw
 * and takes the first step, Update repeats Move, and End plays the closing effect and hands the
 * object back to its pool. live_ ties these together: Setup raises it, End and OnRelease lower it,
 * and while it is down updates and new contacts do nothing.
 */
#include "game/player/weapons/shuriken/Shuriken.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/data/ClassRegistry.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/render/TrailRenderer.hpp"
#include "game/core/IDamageable.hpp"
#include "game/player/weapons/PerkWeaponRules.hpp"
#include "game/snake/Segment.hpp"
#include "game/stage/StageManager.hpp"
#include "game/toolkit/helpers/Helpers.hpp"

namespace game {

COILFIRE_REGISTER_CLASS(Shuriken, engine::Behaviour);

using engine::Vector3;

void Shuriken::Awake() {
  for (engine::TrailRenderer* t : gameObject().GetComponentsInChildren<engine::TrailRenderer>(true))
    trailRenderer_.emplace_back(t);
}

void Shuriken::OnEnable() {
  ListenWhileEnabled(StageManager::OnStageCompleted(), &Shuriken::End);
  ListenWhileEnabled(StageManager::OnSubstageCompleted(), &Shuriken::End);
}

void Shuriken::Setup(const Vector3& center, bool isPerpendicular, float speed, float growthFactor, float maxRadiusValue,
                     float gap, float offsetIndex, int totalProjectiles, int index, float angleOffset, float damage) {
  gap_ = gap;
  offsetIndex_ = offsetIndex;
  totalProjectiles_ = totalProjectiles;
  speed_ = speed;
  maxRadius = maxRadiusValue;
  isPerpendicular_ = isPerpendicular;
  angle_ = 0;
  centerPosition_ = center;
  // Outward speed, capped at the full speed: with speed 5, a factor of 0.15 gives 0.75, while a
  // factor of 2 gives 5, which leaves no sideways motion and a straight line out.
  radialGrowth_ = std::min(speed * growthFactor, speed);
  damage_ = Brightforge::Helpers::Helpers::RoundToInt(damage);
  angleOffset_ = glm::radians(angleOffset * static_cast<float>(index));
  radius_ = isPerpendicular ? 1.0f : 0.0f;
  live_ = true;
  // On its path in the frame of the throw.
  Move();
}

void Shuriken::Update() {
  if (!live_) return;
  if (PerkWeaponRules::IsGameOver()) {
    End();
    return;
  }
  Move();
}

void Shuriken::Move() {
  if (PerkWeaponRules::IsPaused() || PerkWeaponRules::IsEvolving()) return;
  const float dt = engine::Time::deltaTime();
  // Sideways speed is what remains of the total by Pythagoras: speed 5 and growth 0.75 give about
  // 4.94. max keeps a negative value from reaching the square root.
  const float v = std::sqrt(std::max(0.0f, speed_ * speed_ - radialGrowth_ * radialGrowth_));
  // A flat throw starts at radius 0, where the division would fail, so its first step goes
  // straight out.
  const float omega = radius_ > 0 ? v / radius_ : 0;
  radius_ += radialGrowth_ * dt;
  angle_ += omega * dt;
  const float theta = angle_ + angleOffset_;
  Vector3 p = centerPosition_ + Vector3(radius_ * std::cos(theta), 0, radius_ * std::sin(theta));
  // Uses angle_ without angleOffset_, so the blades of a volley shift along one common line: gap 1
  // with offsets -1, 0 and 1 moves them by -1, 0 and 1 units.
  if (isPerpendicular_) p += gap_ * offsetIndex_ * Vector3(std::cos(angle_), 0, std::sin(angle_));
  transform().SetPosition(p);
  transform().SetRotation(glm::angleAxis(glm::radians(-36 * v * dt), engine::Up()) * transform().rotation());
  if (radius_ >= maxRadius)
    End();
  else
    Trails(true);
}

// Clearing on switch-off drops the old points, so a reused blade does not draw a streak from where
// it last ended.
void Shuriken::Trails(bool on) {
  for (const auto& r : trailRenderer_)
    if (engine::TrailRenderer* t = r.Get()) {
      t->SetEnabled(on);
      if (!on) t->Clear();
    }
}

void Shuriken::OnTriggerEnter(engine::Collider& other) {
  if (!live_ || other.CompareTag("Player")) return;
  contacts_.Register(other);
  bool hit = false;
  auto* damageable = other.CompareTag("Enemy") ? other.gameObject().GetComponent<IDamageable>() : nullptr;
  if (damageable) {
    damageable->TakeDamage(static_cast<float>(-damage_), false, false);
    hit = true;
  } else if (Segment* segment = contacts_.HitTest(other)) {
    SegmentContacts::SnakeDamage(*segment, static_cast<float>(damage_));
    contacts_.MarkHit(*segment);
    hit = true;
  }
  if (hit) PerkWeaponRules::Effect(vfxHitNormal.Get(), transform().position());
}

void Shuriken::OnTriggerExit(engine::Collider& other) { contacts_.Exit(other); }

void Shuriken::End() {
  if (!live_) return;
  // Lowered before the release, so a second End during it returns at once.
  live_ = false;
  PerkWeaponRules::Effect(vfxHitObstacle.Get(), transform().position());
  PerkWeaponRules::Release(*this, pool_);
}

void Shuriken::OnRelease() {
  live_ = false;
  Trails(false);
  contacts_.Clear();
}

}  // namespace game
