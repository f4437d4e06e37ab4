/*
 * Flies a pooled boomerang out and back and damages what it touches. Throw fixes the path and
 * starts the timer, Update turns the timer's progress into a position through PathPoint, and
 * OnTriggerEnter deals the damage. The end of the flight, a game over and a completed stage or
 * substage all lead to Remove, which gives the object back to its pool. OnRelease then resets what
 * the next throw must not inherit.
 */
#include "game/player/weapons/boomerang/Boomerang.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/data/ClassRegistry.hpp"
#include "engine/physics/Collider.hpp"
#include "game/core/IDamageable.hpp"
#include "game/player/weapons/PerkWeaponRules.hpp"
#include "game/snake/Segment.hpp"
#include "game/stage/StageManager.hpp"

namespace game {

COILFIRE_REGISTER_CLASS(Boomerang, engine::Behaviour);

using engine::Vector3;

namespace {

// Turns a's direction towards b's along the shorter arc by t of the angle, while the length goes
// linearly from |a| to |b|: both taken as vectors from the world's origin.
Vector3 Slerp(const Vector3& a, const Vector3& b, float t) {
  const float la = glm::length(a);
  const float lb = glm::length(b);
  // A vector of almost no length has no direction to turn, and dividing by it would blow up, so
  // the points are blended in a straight line.
  if (la < 1e-6f || lb < 1e-6f) return a + (b - a) * t;
  const Vector3 ua = a / la;
  const Vector3 ub = b / lb;
  // Rounding can push the dot product just past 1, where acos gives NaN.
  const float angle = std::acos(std::clamp(glm::dot(ua, ub), -1.0f, 1.0f));
  Vector3 dir = ua;
  // For nearly parallel vectors the sine is close to zero; skipping the division keeps ua, which
  // already points the right way.
  if (angle > 1e-6f) {
    const float s = std::sin(angle);
    dir = ua * (std::sin((1 - t) * angle) / s) + ub * (std::sin(t * angle) / s);
  }
  return dir * (la + (lb - la) * t);
}

}  // namespace

void Boomerang::OnCreated() {
  // The unscaled size is kept so that SetSize starts from it each time and sizes do not multiply
  // from throw to throw.
  if (engine::GameObject* m = model.Get()) baseSize_ = m->transform().localScale();
}

void Boomerang::OnEnable() {
  ListenWhileEnabled(StageManager::OnStageCompleted(), &Boomerang::Remove);
  ListenWhileEnabled(StageManager::OnSubstageCompleted(), &Boomerang::Remove);
}

// The multiplier is an addition to the base size: 0 leaves it as it is and 0.5 gives one and a
// half times.
void Boomerang::SetSize(float multiplier) {
  if (engine::GameObject* m = model.Get()) m->transform().SetLocalScale(baseSize_ + baseSize_ * multiplier);
}

void Boomerang::Throw(engine::Transform& origin, float distance, float damage, float curveMagnitude) {
  Damage = damage;
  startPos_ = origin.position();
  direction_ = origin.forward();
  // Both ends are fixed in the world at the throw, so the boomerang returns to where it was thrown
  // even if the thrower has moved on.
  endPos_ = startPos_ + direction_ * distance;
  CurveMagnitude = curveMagnitude;
  // moveDuration is read only on the first throw; later throws restart the same timer.
  if (!timerMade_) {
    timerMade_ = true;
    moveTimer_ = Brightforge::Timer(moveDuration, true);
  }
  moveTimer_.Reset();
  goForward_ = true;
  isThrowing_ = true;
  initRotation_ = transform().rotation();
}

Vector3 Boomerang::PathPoint(float t, bool outwards) const {
  // Only the forward progress is clamped; the sideways curve may go beyond 1 or below 0.
  const Vector3 b = Slerp(startPos_, endPos_, std::clamp(zCurve.Evaluate(t), 0.0f, 1.0f));
  const float s = xCurve.Evaluate(t) * CurveMagnitude;
  const Vector3 r = initRotation_ * engine::Right();
  // With a curve value of 0.4 and a magnitude of 2, the point lies 0.8 to the right on the way out
  // and 0.8 to the left on the way back.
  Vector3 p = outwards ? b + s * r : b - s * r;
  p.y = kFlightHeight;
  return p;
}

void Boomerang::Update() {
  if (PerkWeaponRules::IsGameOver()) {
    if (isThrowing_) Remove();
    return;
  }
  // A level-up does not hold it: only the pause does.
  if (!isThrowing_ || PerkWeaponRules::IsPaused()) return;
  const float dt = engine::Time::deltaTime();
  if (!moveTimer_.Tick(dt)) {
    if (engine::GameObject* m = model.Get())
      m->transform().SetLocalRotation(m->transform().localRotation() *
                                      glm::angleAxis(glm::radians(rotationSpeed * dt * 100), engine::Forward()));
    const float progress = moveTimer_.Progress();
    // The way back runs the same curves from 1 down to 0.
    transform().SetPosition(PathPoint(goForward_ ? progress : 1 - progress, goForward_));
    return;
  }
  // The timer is not reset at the turning point, so the return leg relies on it starting over by
  // itself.
  if (goForward_) {
    goForward_ = false;
    return;
  }
  Remove();
}

void Boomerang::OnTriggerEnter(engine::Collider& other) {
  if (!isThrowing_) return;
  bool hit = false;
  if (auto* damageable = other.gameObject().GetComponent<IDamageable>()) {
    // The gunner catches its own boomerangs.
    if (other.CompareTag("Player")) return;
    // Hits on damageables are not recorded, so one can be hurt on the way out and again on the way
    // back. Segments go through hits_, which is cleared only on release.
    damageable->TakeDamage(-Damage, false, false);
    hit = true;
  } else if (Segment* segment = hits_.HitTest(other)) {
    // The head and the tail shrug it off: ModifyHealth leaves them unchanged.
    segment->ModifyHealth(-Damage, TypeFeedback::Boomerang);
    hits_.MarkHit(*segment);
    hit = true;
  }
  if (hit) PerkWeaponRules::Effect(vfxHit.Get(), transform().position() + 0.5f * engine::Up());
}

void Boomerang::Remove() {
  if (!isThrowing_) return;
  // Cleared before the release, so a second call, for instance from another stage event, cannot
  // give the same object back twice.
  isThrowing_ = false;
  PerkWeaponRules::Release(*this, pool_);
}

void Boomerang::OnRelease() {
  // Without this, a reused boomerang would pass through the segments hit by its previous throw.
  hits_.Clear();
  goForward_ = true;
  isThrowing_ = false;
  if (engine::GameObject* m = model.Get()) m->transform().SetLocalScale(baseSize_);
}

}  // namespace game
