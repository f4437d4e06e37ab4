#pragma once

#include <functional>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/platform/Random.hpp"
#include "engine/tween/TweenCore.hpp"

namespace engine {

// How shake directions follow each other: Full turns each one by up to `randomness` degrees from
// the reverse of the last; Harmonic keeps them closer to a back-and-forth.
enum class ShakeRandomnessMode { Full = 0, Harmonic = 1 };

namespace detail {

// Shakes a value of Vector2 or Vector3 around where it was when the tween started: a series of
// random offsets, one every 1 / vibrato seconds, smaller and smaller when fading out, and back to
// the origin at the end.
template <class V>
class ShakeTween final : public TweenCore {
 public:
  std::function<V()> getter;
  std::function<void(V)> setter;
  V strength{1};
  int vibrato = 10;
  float randomness = 90;
  bool snapping = false;
  bool fadeOut = true;
  ShakeRandomnessMode mode = ShakeRandomnessMode::Full;
  RandomGenerator* random = nullptr;  // the manager's

  const std::vector<V>& Points() const { return points_; }

 protected:
  void Startup() override;
  void Render(int loop, float pos, bool callbacks) override;

 private:
  V origin_{0};
  std::vector<V> points_;
};

// Punches a value of Vector2 or Vector3 towards `punch` and lets it swing back and forth around its
// origin, dying away to the origin at the end. `elasticity` 0..1 is how far it swings past the
// origin.
template <class V>
class PunchTween final : public TweenCore {
 public:
  std::function<V()> getter;
  std::function<void(V)> setter;
  V punch{0};
  int vibrato = 10;
  float elasticity = 1;
  bool snapping = false;

 protected:
  void Startup() override { origin_ = getter(); }
  void Render(int loop, float pos, bool callbacks) override;

 private:
  V origin_{0};
};

extern template class ShakeTween<Vector2>;
extern template class ShakeTween<Vector3>;
extern template class PunchTween<Vector2>;
extern template class PunchTween<Vector3>;

}  // namespace detail
}  // namespace engine
