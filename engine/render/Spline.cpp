/*
 * Turns a list of knots into cubic Bézier curves and evaluates them by distance travelled.
 * GetCurve derives the inner control points from the knot modes, and Build walks the curves in
 * short chords to fill a table of running distances. Evaluation goes from t to a distance, through
 * Locate to a curve and its own parameter u, and from there to position, tangent and up. Edits
 * only mark the table dirty; the next call that needs a length or a location rebuilds it.
 * ReadField and WriteField carry the knots from and to JSON.
 */
#include "engine/render/Spline.hpp"

#include <algorithm>
#include <cmath>

#include "engine/data/FieldReader.hpp"

namespace engine {

COILFIRE_ENUM_NAMES(TangentMode, Auto, Linear, Bezier)

namespace {

struct KnotFields {
  Vector3 position{0, 0, 0};
  Vector3 tangentIn{0, 0, 0};
  Vector3 tangentOut{0, 0, 0};
  Vector3 up{0, 1, 0};
  TangentMode mode = TangentMode::Auto;
  COILFIRE_FIELDS(KnotFields, position, tangentIn, tangentOut, up, mode)
};

// One knot in data: a bare point or a knot object.
struct KnotData {
  SplineKnot knot;
  bool ReadField(FieldReader& reader, const nlohmann::json& value) {
    if (value.is_array()) return reader.Decode(value, knot.position);
    // The comma operator makes the report first and then answers false, whatever ReportType
    // returns.
    if (!value.is_object()) return reader.ReportType("a point [x, y, z] or a knot object", value), false;
    // Decoding into a temporary leaves `knot` as it was when a field fails.
    KnotFields f;
    if (!reader.Decode(value, f)) return false;
    // The values are positional, so their order has to match the members of SplineKnot.
    knot = {f.position, f.tangentIn, f.tangentOut, f.up, f.mode};
    return true;
  }
  nlohmann::json WriteField() const {
    const auto vec = [](const Vector3& v) { return nlohmann::json::array({v.x, v.y, v.z}); };
    // Handles are not looked at here and are written for Bezier knots only, since the other modes
    // ignore them. An Auto knot at (1, 2, 3) with the default up is written as just [1, 2, 3].
    const bool plain = knot.mode == TangentMode::Auto && knot.up == Vector3(0, 1, 0);
    if (plain) return vec(knot.position);
    nlohmann::json out = {{"position", vec(knot.position)}, {"up", vec(knot.up)}};
    if (knot.mode == TangentMode::Bezier) {
      out["tangentIn"] = vec(knot.tangentIn);
      out["tangentOut"] = vec(knot.tangentOut);
    }
    out["mode"] = knot.mode == TangentMode::Bezier ? "Bezier" : (knot.mode == TangentMode::Linear ? "Linear" : "Auto");
    return out;
  }
};

// Lengths up to about this size count as zero, which keeps them out of divisions and normalize.
constexpr float kTiny = 1e-6f;

// Any unit vector square to `v` (v is unit).
Vector3 AnyPerpendicular(const Vector3& v) {
  // An axis nearly parallel to `v` would leave almost nothing after the projection is removed, so
  // a steep `v` uses X instead of Y. (0, 0, 1) gives (0, 1, 0), and (0, 1, 0) gives (1, 0, 0).
  const Vector3 axis = std::abs(v.y) < 0.9f ? Vector3(0, 1, 0) : Vector3(1, 0, 0);
  return glm::normalize(axis - v * glm::dot(axis, v));
}

}  // namespace

// The four weights sum to 1: at u = 0.5 they are 1/8, 3/8, 3/8 and 1/8. At u = 0 only p0 counts
// and at u = 1 only p3, so neighbouring curves meet in their knot.
Vector3 BezierCurve::Position(float u) const {
  const float a = 1 - u;
  return a * a * a * p0 + 3 * a * a * u * p1 + 3 * a * u * u * p2 + u * u * u * p3;
}

// This is the change per unit of u, not of distance, so its length varies along the curve and
// CurveTangent normalises it.
Vector3 BezierCurve::Derivative(float u) const {
  const float a = 1 - u;
  return 3 * a * a * (p1 - p0) + 6 * a * u * (p2 - p1) + 3 * u * u * (p3 - p2);
}

Spline::Spline(const std::vector<Vector3>& points, bool closed) : closed_(closed) { SetPoints(points); }

Spline::Spline(std::vector<SplineKnot> knots, bool closed) : knots_(std::move(knots)), closed_(closed) {}

void Spline::SetKnots(std::vector<SplineKnot> knots) {
  knots_ = std::move(knots);
  // Every edit of knots_ or closed_ has to end this way, because Build trusts dirty_ and would
  // otherwise keep serving the old distances.
  Invalidate();
}

void Spline::SetPoints(const std::vector<Vector3>& points) {
  knots_.clear();
  for (const Vector3& p : points) {
    SplineKnot k;
    k.position = p;
    knots_.push_back(k);
  }
  Invalidate();
}

void Spline::AddKnot(const SplineKnot& k) {
  knots_.push_back(k);
  Invalidate();
}

void Spline::InsertKnot(int index, const SplineKnot& k) {
  // An index out of range is pulled to the nearest end, so 99 appends; RemoveKnot and SetKnot
  // ignore such an index instead.
  index = std::clamp(index, 0, knotCount());
  knots_.insert(knots_.begin() + index, k);
  Invalidate();
}

void Spline::RemoveKnot(int index) {
  if (index < 0 || index >= knotCount()) return;
  knots_.erase(knots_.begin() + index);
  Invalidate();
}

void Spline::SetKnot(int index, const SplineKnot& k) {
  if (index < 0 || index >= knotCount()) return;
  knots_[static_cast<std::size_t>(index)] = k;
  Invalidate();
}

void Spline::Clear() {
  knots_.clear();
  Invalidate();
}

void Spline::SetClosed(bool closed) {
  closed_ = closed;
  Invalidate();
}

int Spline::curveCount() const {
  const int n = knotCount();
  if (n < 2) return 0;
  return closed_ ? n : n - 1;
}

Vector3 Spline::Neighbour(int knot, int step) const {
  const int n = knotCount();
  const int i = knot + step;
  // % keeps the sign of its left side, hence the extra + n: with 4 knots, knot 0 and step -1 give
  // -1, then 3, the last knot.
  if (closed_) return knots_[static_cast<std::size_t>(((i % n) + n) % n)].position;
  const Vector3& here = knots_[static_cast<std::size_t>(knot)].position;
  if (i < 0 || i >= n) {
    // Mirror the neighbour on the other side, so an end knot's handle points at its neighbour.
    const int other = knot - step;
    if (other < 0 || other >= n) return here;
    // With the end knot at x = 0 and its neighbour at x = 2 this answers x = -2, so the Auto
    // handle is (2 + 2) / 6, a third of the way to the neighbour.
    return 2.0f * here - knots_[static_cast<std::size_t>(other)].position;
  }
  return knots_[static_cast<std::size_t>(i)].position;
}

Vector3 Spline::HandleOut(int i) const {
  const SplineKnot& k = knots_[static_cast<std::size_t>(i)];
  switch (k.mode) {
    case TangentMode::Bezier:
      return k.tangentOut;
    case TangentMode::Linear:
      // A third of the gap spaces the control points evenly when both ends are Linear: knots at 0
      // and 3 give 0, 1, 2, 3, and the position is simply 3u.
      return (Neighbour(i, 1) - k.position) / 3.0f;
    case TangentMode::Auto:
      break;
  }
  // The Catmull-Rom tangent is half the distance between the two neighbours, and a Bézier handle
  // is a third of the tangent, hence 1/6.
  return (Neighbour(i, 1) - Neighbour(i, -1)) / 6.0f;
}

Vector3 Spline::HandleIn(int i) const {
  const SplineKnot& k = knots_[static_cast<std::size_t>(i)];
  switch (k.mode) {
    case TangentMode::Bezier:
      return k.tangentIn;
    case TangentMode::Linear:
      return (Neighbour(i, -1) - k.position) / 3.0f;
    case TangentMode::Auto:
      break;
  }
  // The exact opposite of HandleOut, so direction and speed carry over smoothly at an Auto knot.
  return -(Neighbour(i, 1) - Neighbour(i, -1)) / 6.0f;
}

BezierCurve Spline::GetCurve(int index) const {
  const int n = knotCount();
  // A bad index answers a curve collapsed onto the first knot, or onto the origin when there are
  // no knots.
  if (index < 0 || index >= curveCount()) {
    const Vector3 p = n > 0 ? knots_[0].position : Vector3(0);
    return {p, p, p, p};
  }
  // The wrap matters only for the closing curve: with 3 knots, curve 2 runs from knot 2 to knot 0.
  const int next = (index + 1) % n;
  const Vector3& a = knots_[static_cast<std::size_t>(index)].position;
  const Vector3& b = knots_[static_cast<std::size_t>(next)].position;
  return {a, a + HandleOut(index), b + HandleIn(next), b};
}

// Runs from const methods, so even a const call may rewrite the mutable table.
void Spline::Build() const {
  if (!dirty_) return;
  dirty_ = false;
  samples_.clear();
  curveLengths_.assign(static_cast<std::size_t>(curveCount()), 0.0f);
  length_ = 0;
  for (int c = 0; c < curveCount(); ++c) {
    const BezierCurve curve = GetCurve(c);
    Vector3 prev = curve.p0;
    // Each curve opens with its own u = 0 sample at the distance where the previous one ended.
    // Without it, Locate would interpolate across a joint, from u = 1 of one curve into the next.
    samples_.push_back({length_, c, 0});
    for (int j = 1; j <= kSamplesPerCurve; ++j) {
      const float u = static_cast<float>(j) / kSamplesPerCurve;
      const Vector3 p = curve.Position(u);
      length_ += glm::length(p - prev);
      prev = p;
      samples_.push_back({length_, c, u});
    }
    // The index steps back over this curve's 65 samples to its first, whose distance is the length
    // before the curve.
    curveLengths_[static_cast<std::size_t>(c)] = length_ - samples_[samples_.size() - kSamplesPerCurve - 1].distance;
  }
}

float Spline::GetCurveLength(int index) const {
  Build();
  if (index < 0 || index >= static_cast<int>(curveLengths_.size())) return 0;
  return curveLengths_[static_cast<std::size_t>(index)];
}

float Spline::GetLength() const {
  Build();
  return length_;
}

float Spline::GetLength(const Matrix4& toWorld) const {
  float total = 0;
  for (int c = 0; c < curveCount(); ++c) {
    const BezierCurve curve = GetCurve(c);
    // Samples are transformed one by one because a non-uniform scale stretches each chord
    // differently, so length_ cannot just be multiplied. The result is not cached.
    Vector3 prev = Vector3(toWorld * Vector4(curve.p0, 1));
    for (int j = 1; j <= kSamplesPerCurve; ++j) {
      const Vector3 p = Vector3(toWorld * Vector4(curve.Position(static_cast<float>(j) / kSamplesPerCurve), 1));
      total += glm::length(p - prev);
      prev = p;
    }
  }
  return total;
}

// On a closed spline 1.25 becomes 0.25, -0.25 becomes 0.75, and 1 becomes 0, the same point as the
// start. NaN and infinities become 0.
float Spline::NormaliseT(float t) const {
  if (!std::isfinite(t)) return 0;
  if (closed_) return t - std::floor(t);
  return std::clamp(t, 0.0f, 1.0f);
}

float Spline::DistanceToT(float distance) const {
  const float length = GetLength();
  // The result is not limited to 0..1: distance 15 on a length of 10 gives 1.5, which evaluation
  // later clamps to 1 or, when closed, wraps to 0.5.
  return length > kTiny ? distance / length : 0.0f;
}

float Spline::TToDistance(float t) const { return NormaliseT(t) * GetLength(); }

Spline::Location Spline::Locate(float t) const {
  Build();
  // Curve -1 must not be used as an index; the Evaluate methods deal with fewer than two knots
  // before they come here.
  if (samples_.empty()) return {-1, 0};
  if (length_ <= kTiny) return {0, 0};
  const float d = NormaliseT(t) * length_;
  // Finds the first sample strictly beyond d. On a straight spline of length 64 the samples lie 1
  // apart, so d = 32.5 falls between samples 32 and 33 and gives u = 32.5 / 64.
  const auto it =
      std::upper_bound(samples_.begin(), samples_.end(), d, [](float v, const Sample& s) { return v < s.distance; });
  // No sample lies beyond the full length, so t = 1 on an open spline lands here.
  if (it == samples_.end()) return {samples_.back().curve, 1};
  if (it == samples_.begin()) return {0, 0};
  const Sample& hi = *it;
  const Sample& lo = *(it - 1);
  // Both samples lie on one curve: equal distances only ever meet at a curve joint.
  const float span = hi.distance - lo.distance;
  const float f = span > 0 ? (d - lo.distance) / span : 0;
  return {hi.curve, lo.u + (hi.u - lo.u) * f};
}

Vector3 Spline::CurveTangent(int curve, float u) const {
  const BezierCurve c = GetCurve(curve);
  Vector3 d = c.Derivative(u);
  if (glm::length(d) < kTiny) {
    // A zero-length handle stops the curve at its end; look a little further along.
    const float a = std::clamp(u - 0.01f, 0.0f, 1.0f), b = std::clamp(u + 0.01f, 0.0f, 1.0f);
    d = c.Position(b) - c.Position(a);
  }
  // Next comes the chord of the whole curve, and Forward() if that has no length either, so
  // normalize never gets a zero vector.
  if (glm::length(d) < kTiny) d = c.p3 - c.p0;
  if (glm::length(d) < kTiny) return Forward();
  return glm::normalize(d);
}

Vector3 Spline::CurveUp(int curve, float u, const Vector3& tangent) const {
  const int n = knotCount();
  const Vector3 a = knots_[static_cast<std::size_t>(curve)].up;
  const Vector3 b = knots_[static_cast<std::size_t>((curve + 1) % n)].up;
  Vector3 up = a + (b - a) * u;
  // Removes the part along the tangent: up (0, 1, 0) with tangent (0, 0.6, 0.8) leaves (0, 0.64,
  // -0.48), normalised to (0, 0.8, -0.6). Nothing is left when up is parallel to the tangent or
  // when opposite ups cancel halfway.
  up -= tangent * glm::dot(up, tangent);
  if (glm::length(up) < kTiny) return AnyPerpendicular(tangent);
  return glm::normalize(up);
}

void Spline::Evaluate(float t, Vector3& position, Vector3& tangent, Vector3& up) const {
  if (knots_.empty()) {
    position = Vector3(0);
    tangent = Forward();
    up = Up();
    return;
  }
  // One knot makes no curve, so its own up is squared against Forward() here.
  if (knots_.size() == 1) {
    position = knots_[0].position;
    tangent = Forward();
    up = knots_[0].up;
    up -= tangent * glm::dot(up, tangent);
    up = glm::length(up) < kTiny ? AnyPerpendicular(tangent) : glm::normalize(up);
    return;
  }
  const Location at = Locate(t);
  position = GetCurve(at.curve).Position(at.u);
  tangent = CurveTangent(at.curve, at.u);
  // The tangent has to be final before this, as up is made square to it.
  up = CurveUp(at.curve, at.u, tangent);
}

Vector3 Spline::EvaluatePosition(float t) const {
  if (knots_.empty()) return Vector3(0);
  if (knots_.size() == 1) return knots_[0].position;
  const Location at = Locate(t);
  return GetCurve(at.curve).Position(at.u);
}

Vector3 Spline::EvaluateTangent(float t) const {
  if (knots_.size() < 2) return Forward();
  const Location at = Locate(t);
  return CurveTangent(at.curve, at.u);
}

Vector3 Spline::EvaluateUp(float t) const {
  Vector3 p, tangent, up;
  Evaluate(t, p, tangent, up);
  return up;
}

bool Spline::ReadField(FieldReader& reader, const nlohmann::json& value) {
  const nlohmann::json* list = &value;
  // A bare list says nothing about closing, so reading one leaves the spline open even if it was
  // closed before.
  bool closed = false;
  if (value.is_object()) {
    for (auto it = value.begin(); it != value.end(); ++it)
      if (it.key() != "closed" && it.key() != "knots") reader.Warn("unknown field \"" + it.key() + "\" in a spline");
    if (value.contains("closed") && !reader.Decode(value["closed"], closed)) return false;
    if (!value.contains("knots")) return reader.Report("a spline with \"knots\"", "an object without them"), false;
    list = &value["knots"];
  }
  std::vector<KnotData> knots;
  if (!list->is_array()) return reader.ReportType("a list of knots or {\"closed\", \"knots\"}", *list), false;
  if (!reader.Decode(*list, knots)) return false;
  // Members change only from here on, after everything has decoded, so a failed read leaves the
  // spline as it was.
  knots_.clear();
  for (const KnotData& k : knots) knots_.push_back(k.knot);
  closed_ = closed;
  Invalidate();
  return true;
}

nlohmann::json Spline::WriteField() const {
  nlohmann::json list = nlohmann::json::array();
  for (const SplineKnot& k : knots_) list.push_back(KnotData{k}.WriteField());
  // Always the object form, so the closed flag is kept; ReadField takes it back through its
  // "knots" branch.
  return {{"closed", closed_}, {"knots", std::move(list)}};
}

}  // namespace engine
