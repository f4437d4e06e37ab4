/*
 * Poses the model each frame from the name and time of the animator's state. LateUpdate starts
 * from a neutral pose and lets the state change only its own part, so leaving a state needs no
 * undoing. The barrel's kick is measured from the rest position that Start records.
 */
#include "game/player/GunnerLook.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.hpp"
#include "engine/data/ClassRegistry.hpp"

namespace game {

COILFIRE_REGISTER_CLASS(GunnerLook, engine::Behaviour);

namespace {
constexpr float kPi = 3.14159265f;
float Fraction(float t) { return t - std::floor(t); }
}  // namespace

void GunnerLook::Start() {
  if (engine::GameObject* b = barrel.Get()) {
    barrelRest_ = b->transform().localPosition();
    rested_ = true;
  }
}

void GunnerLook::LateUpdate() {
  engine::Animator* a = animator.Get();
  engine::GameObject* model = body.Get();
  if (!a || !model || !a->hasController()) return;
  // While cross-fading, the state being entered already shows.
  const engine::AnimatorStateInfo state =
      a->IsInTransition() ? a->GetNextAnimatorStateInfo() : a->GetCurrentAnimatorStateInfo();
  const float t = state.normalizedTime;

  engine::Vector3 offset(0, 0, 0);
  engine::Vector3 scale(1, 1, 1);
  float tilt = 0;
  float kick = 0;
  if (state.IsName("Shoot")) {
    // Each cycle starts with a shot: the kick is strongest then and eases back.
    const float k = 1 - Fraction(t);
    // With the default 0.18, the kick is 0.18 at the shot and 0.18 * 0.125 = 0.0225 half a cycle
    // later.
    kick = recoilDistance * k * k * k;
  } else if (state.IsName("Death")) {
    // Clamped so that the body stays down once the state's time passes 1. Squaring speeds up the
    // fall: 20 of 80 degrees at half time.
    const float fall = std::clamp(t, 0.0f, 1.0f);
    tilt = -fallAngle * fall * fall;
  } else if (state.IsName("Victory")) {
    // The absolute value turns one sine wave into two hops per cycle.
    offset.y = hopHeight * std::abs(std::sin(2 * kPi * Fraction(t)));
  } else if (state.IsName("Damage")) {
    scale.y = 1 - flinch * std::sin(kPi * std::clamp(t, 0.0f, 1.0f));
  } else if (state.IsName("Idle")) {
    scale.y = 1 + 0.02f * std::sin(2 * kPi * Fraction(t));
  }
  engine::Transform& m = model->transform();
  m.SetLocalPosition(offset);
  m.SetLocalScale(scale);
  m.SetLocalEulerAngles(engine::Vector3(tilt, 0, 0));
  // Without a recorded rest position the barrel is left where it is.
  if (engine::GameObject* b = barrel.Get(); b && rested_)
    b->transform().SetLocalPosition(barrelRest_ - engine::Vector3(0, 0, kick));
}

}  // namespace game
