/*
 * Computes the offsets that shake and punch tweens add to a value around the origin read when they
 * start. A shake draws its table of offsets once in Startup and Render only interpolates between
 * neighbours, so moving back over it shows the same path. A punch needs no table: Render works out
 * a damped sine from the progress alone. Both renderers write nothing once TargetsAlive fails.
 */
#include "engine/tween/ShakePunch.hpp"

#include <algorithm>
#include <cmath>

namespace engine::detail {
namespace {

constexpr float kPi = 3.14159265358979f;

float Uniform(RandomGenerator& r, float a, float b) { return r.Range(a, b); }

Vector3 RandomUnit(RandomGenerator& r) { return r.onUnitSphere(); }

// The next shake direction: the reverse of the last one turned by up to `maxDegrees`.
Vector3 NextDirection(RandomGenerator& r, const Vector3& last, float maxDegrees) {
  if (maxDegrees >= 180) return RandomUnit(r);
  const Vector3 back = -last;
  Vector3 axis = glm::cross(back, RandomUnit(r));
  // The cross product vanishes when the random vector is almost parallel to `back`, and
  // normalizing it would give NaN; an axis well away from `back` then takes its place.
  if (glm::length(axis) < 1e-4f) axis = glm::cross(back, std::abs(back.x) < 0.9f ? Vector3(1, 0, 0) : Vector3(0, 1, 0));
  const float angle = glm::radians(Uniform(r, -maxDegrees, maxDegrees));
  return glm::normalize(glm::angleAxis(angle, glm::normalize(axis)) * back);
}

Vector2 NextDirection(RandomGenerator& r, const Vector2& last, float maxDegrees) {
  const float base = std::atan2(-last.y, -last.x);
  const float angle =
      maxDegrees >= 180 ? Uniform(r, 0, 2 * kPi) : base + glm::radians(Uniform(r, -maxDegrees, maxDegrees));
  return {std::cos(angle), std::sin(angle)};
}

Vector3 FirstDirection(RandomGenerator& r, Vector3*) { return RandomUnit(r); }
Vector2 FirstDirection(RandomGenerator& r, Vector2*) {
  const float a = Uniform(r, 0, 2 * kPi);
  return {std::cos(a), std::sin(a)};
}

// Eased progress, held inside 0..1 so overshooting eases cannot run off the table.
float Progress(const TweenCore& t, int loop, float pos) {
  return std::clamp(t.ease.Evaluate(t.LoopProgress(loop, pos)), 0.0f, 1.0f);
}

}  // namespace

template <class V>
void ShakeTween<V>::Startup() {
  origin_ = getter();
  // The fixed seed makes a shake without a generator repeat the same path every time.
  RandomGenerator fallback(0x5eed);
  RandomGenerator& r = random ? *random : fallback;
  // At vibrato 10, 0.5 s gives 5 segments and 6 points. The minimum of 2 leaves at least one
  // offset between the two end points, which stay zero.
  const int segments = std::max(2, static_cast<int>(static_cast<float>(vibrato) * duration));
  const float turn = mode == ShakeRandomnessMode::Harmonic ? std::min(randomness, 180.0f) * 0.25f : randomness;
  points_.assign(static_cast<std::size_t>(segments) + 1, V(0));
  V dir = FirstDirection(r, static_cast<V*>(nullptr));
  for (int i = 1; i < segments; ++i) {
    if (i > 1) dir = NextDirection(r, dir, turn);
    float scale = fadeOut ? 1 - static_cast<float>(i) / static_cast<float>(segments) : 1.0f;
    if (mode == ShakeRandomnessMode::Harmonic && (i & 1) == 0) scale *= 0.8f;
    points_[static_cast<std::size_t>(i)] = dir * strength * scale;
  }
}

template <class V>
void ShakeTween<V>::Render(int loop, float pos, bool) {
  if (!TargetsAlive()) return;
  const float x = Progress(*this, loop, pos) * static_cast<float>(points_.size() - 1);
  // At x = 5 with 6 points, i is held at 4 and f becomes 1, so points_[i + 1] stays inside the
  // table.
  const std::size_t i = std::min(static_cast<std::size_t>(x), points_.size() - 2);
  const float f = x - static_cast<float>(i);
  // The last point is exact, so the shake ends on the origin itself.
  V v = origin_ + (f >= 1 ? points_[i + 1] : points_[i] + (points_[i + 1] - points_[i]) * f);
  if (snapping) v = glm::round(v);
  setter(v);
}

template <class V>
void PunchTween<V>::Render(int loop, float pos, bool) {
  if (!TargetsAlive()) return;
  const float u = Progress(*this, loop, pos);
  const int swings = std::max(1, static_cast<int>(static_cast<float>(vibrato) * duration));
  // Each swing is half a sine wave. With 5 swings, u = 0.1 is the middle of the first, at 0.9 of
  // `punch`; u = 0.3 is the middle of the second, backwards, at 0.7 times elasticity.
  float s = std::sin(kPi * static_cast<float>(swings) * u);
  if (s < 0) s *= std::clamp(elasticity, 0.0f, 1.0f);
  V v = origin_ + punch * (s * (1 - u));
  if (snapping) v = glm::round(v);
  setter(v);
}

template class ShakeTween<Vector2>;
template class ShakeTween<Vector3>;
template class PunchTween<Vector2>;
template class PunchTween<Vector3>;

}  // namespace engine::detail
