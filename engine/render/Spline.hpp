#pragma once

#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "engine/core/Math.hpp"

namespace engine {

class FieldReader;

enum class TangentMode {
  Auto = 0,    // Catmull-Rom: the handles follow the neighbouring knots
  Linear = 1,  // straight towards the neighbours
  Bezier = 2,  // the knot's own tangentIn / tangentOut
};

// A plain knot, as data assets store it.
struct SplineKnot {
  Vector3 position{0, 0, 0};
  // Bézier handles relative to the position (used in Bezier mode).
  Vector3 tangentIn{0, 0, 0};
  Vector3 tangentOut{0, 0, 0};
  // Blended between knots; the evaluated up is made square to the tangent.
  Vector3 up{0, 1, 0};
  TangentMode mode = TangentMode::Auto;
};

struct BezierCurve {
  Vector3 p0, p1, p2, p3;
  Vector3 Position(float u) const;
  Vector3 Derivative(float u) const;
};

// A chain of cubic Bézier curves through the knots. Knots in Auto mode give a uniform
// Catmull-Rom spline (the open ends mirror their neighbour, so two auto knots give a straight
// line); Linear knots give straight pieces; Bezier knots take their handles as given.
//
// The parameter t of Evaluate* is the normalised distance along the spline: t = 0 is the first
// knot, t = 1 the last (or the first again when closed), and t = d / GetLength() is the point
// at distance d. Open splines clamp t into 0..1; closed ones wrap it. An arc-length table of 64
// samples per curve is built on first use after an edit.
class Spline {
 public:
  static constexpr int kSamplesPerCurve = 64;

  Spline() = default;
  explicit Spline(const std::vector<Vector3>& points, bool closed = false);
  explicit Spline(std::vector<SplineKnot> knots, bool closed = false);

  const std::vector<SplineKnot>& knots() const { return knots_; }
  int knotCount() const { return static_cast<int>(knots_.size()); }
  const SplineKnot& knot(int i) const { return knots_.at(static_cast<std::size_t>(i)); }
  void SetKnots(std::vector<SplineKnot> knots);
  // Auto knots through the points.
  void SetPoints(const std::vector<Vector3>& points);
  void AddKnot(const SplineKnot& k);
  void InsertKnot(int index, const SplineKnot& k);
  void RemoveKnot(int index);
  void SetKnot(int index, const SplineKnot& k);
  void Clear();

  bool closed() const { return closed_; }
  void SetClosed(bool closed);

  // Open: knots - 1; closed: knots (the last joins the first); none below two knots.
  int curveCount() const;
  BezierCurve GetCurve(int index) const;
  float GetCurveLength(int index) const;

  float GetLength() const;
  Vector3 EvaluatePosition(float t) const;
  // Unit direction of travel (+Z when the spline has no direction).
  Vector3 EvaluateTangent(float t) const;
  // Unit, square to the tangent.
  Vector3 EvaluateUp(float t) const;
  void Evaluate(float t, Vector3& position, Vector3& tangent, Vector3& up) const;

  Vector3 EvaluatePositionAtDistance(float distance) const { return EvaluatePosition(DistanceToT(distance)); }
  float DistanceToT(float distance) const;
  float TToDistance(float t) const;

  // Length once every sample is carried through the matrix (a scaled container).
  float GetLength(const Matrix4& toWorld) const;

  // As a field of data: a list of knots, or {"closed": true, "knots": [...]}. A knot is a point
  // [x, y, z] (an Auto knot) or an object with any of "position", "tangentIn", "tangentOut",
  // "up" and "mode" ("Auto", "Linear", "Bezier").
  bool ReadField(FieldReader& reader, const nlohmann::json& value);
  nlohmann::json WriteField() const;

 private:
  struct Sample {
    float distance;
    int curve;
    float u;
  };
  struct Location {
    int curve;
    float u;
  };

  void Invalidate() { dirty_ = true; }
  void Build() const;
  float NormaliseT(float t) const;
  Location Locate(float t) const;
  Vector3 HandleOut(int knot) const;
  Vector3 HandleIn(int knot) const;
  Vector3 Neighbour(int knot, int step) const;
  Vector3 CurveTangent(int curve, float u) const;
  Vector3 CurveUp(int curve, float u, const Vector3& tangent) const;

  std::vector<SplineKnot> knots_;
  bool closed_ = false;
  mutable bool dirty_ = true;
  mutable std::vector<Sample> samples_;
  mutable std::vector<float> curveLengths_;
  mutable float length_ = 0;
};

}  // namespace engine
