#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"

namespace engine {
class SplineContainer;
}

namespace game {

// One sampled place of a path.
struct PathDot {
  engine::Vector3 position{0, 0, 0};
  engine::Quaternion rotation{1, 0, 0, 0};
  float perc = 0;
};

// A path's spline sampled once into dots at equal steps of the spline parameter; everything
// that rides on the path is posed by interpolating between the two dots around its place.
// Fractions outside 0..1 extrapolate along a straight line from the end dots.
class DotsPath {
 public:
  // Samples the spline (in world space) every `gap` units, but never in steps below 0.001.
  DotsPath(const engine::SplineContainer& spline, float gap);
  // From an already placed list of points (tests and tools).
  DotsPath(const std::vector<engine::Vector3>& worldPoints, float gap);
  DotsPath(const DotsPath&) = delete;
  DotsPath& operator=(const DotsPath&) = delete;

  float pathLength() const { return pathLength_; }
  const std::vector<float>& distancesMarks() const { return distancesMarks_; }
  int dotCount() const { return static_cast<int>(dots_.size()); }
  // A path shorter than its gap (fewer than two dots) or of zero length cannot pose anything;
  // it is reported when built and answers the origin.
  bool usable() const { return usable_; }
  // The sampled spline; none once it is gone (or for a path of points).
  const engine::SplineContainer* splineContainer() const { return spline_.Get(); }

  float DistanceToPerc(float distanceInPath) const;
  float PercToDistance(float percInPath) const { return pathLength_ * percInPath; }

  PathDot EvaluateNextDot(float pathPerc) const;
  PathDot EvaluatePreviousDot(float pathPerc) const;
  PathDot EvaluateNextDot2(float pathPerc) const;
  PathDot EvaluatePreviousDot2(float pathPerc) const;

  engine::Vector3 EvaluatePosition(float pathPerc) const;
  engine::Quaternion EvaluateRotation(float pathPerc) const;
  engine::Vector3 EvaluatePositionBeyondPath(float percInPath) const;
  engine::Quaternion EvaluateRotationBeyondPath(float percInPath) const;
  // Both of the above with one search that starts from `cursor`, the dot index this rider's last
  // search found (any value will do; it is updated).
  void EvaluatePoseBeyondPath(float percInPath, int& cursor, engine::Vector3& position,
                              engine::Quaternion& rotation) const;

  void FixDots() {}  // the fraction list is kept in sampling order already
  void Dispose();

  // The tolerance the path uses to call two fractions equal.
  static bool Approximately(float a, float b);

 private:
  template <class Eval>
  void Sample(float length, float gap, Eval&& eval);
  int IndexAtOrAfter(float f) const;
  int IndexAtOrAfter(float f, int& cursor) const;
  void Bracket(float f, int indexAtOrAfter, const PathDot*& prev, const PathDot*& next) const;
  std::uint8_t FlagsBetween(const PathDot& prev, const PathDot& next) const;
  const PathDot* DotAt(float f, const PathDot& prev, const PathDot& next) const;
  engine::Vector3 PositionBetween(float f, const PathDot& prev, const PathDot& next) const;
  engine::Quaternion RotationBetween(float f, const PathDot& prev, const PathDot& next) const;

  engine::Ref<const engine::SplineContainer> spline_;
  float pathLength_ = 0;
  std::vector<float> distancesMarks_;
  std::vector<PathDot> dots_;
  // Per dot: whether it sits at the origin or is unrotated, which poses between it and a
  // neighbour answer the origin or no rotation for.
  static constexpr std::uint8_t kAtOrigin = 1, kUnrotated = 2;
  std::vector<std::uint8_t> dotFlags_;
  bool usable_ = false;
};

}  // namespace game
