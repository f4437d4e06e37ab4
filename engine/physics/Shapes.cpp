/*
 * Answers overlap, closest-point and cast questions for spheres, capsules and turned boxes, each
 * result depending on the arguments alone. Round shapes are treated as a point or segment with a
 * radius, so their tests compare a distance with a sum of radii. Tests against a box first move
 * the other shape into the box's own axes, where the box is centred and axis-aligned. The casts
 * reject an origin already inside before calling the entry helpers, which count on that.
 */
#include "engine/physics/Shapes.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::shapes {
namespace {

constexpr float kEps = 1e-7f;
// Infinity lets std::min combine several candidate entries without a separate hit flag.
constexpr float kNoHit = std::numeric_limits<float>::infinity();

float Dot(const Vector3& a, const Vector3& b) { return glm::dot(a, b); }
float LengthSq(const Vector3& v) { return glm::dot(v, v); }

Vector3 ToLocal(const WorldShape& box, const Vector3& p) {
  const Vector3 d = p - box.center;
  return {Dot(d, box.axes[0]), Dot(d, box.axes[1]), Dot(d, box.axes[2])};
}
Vector3 DirToLocal(const WorldShape& box, const Vector3& d) {
  return {Dot(d, box.axes[0]), Dot(d, box.axes[1]), Dot(d, box.axes[2])};
}
// Undoes ToLocal, which holds only while the axes are unit length and perpendicular.
Vector3 ToWorld(const WorldShape& box, const Vector3& l) {
  return box.center + box.axes[0] * l.x + box.axes[1] * l.y + box.axes[2] * l.z;
}

// Clamping gives the nearest box point, so the result is 0 inside. With half (1,1,1), the point
// (3,0,1) clamps to (1,0,1) and gives 4.
float PointBoxDistanceSq(const Vector3& local, const Vector3& half) {
  const Vector3 q = glm::clamp(local, -half, half);
  return LengthSq(local - q);
}

// One axis with a gap proves the boxes apart; only when all 15 fail to separate them do they
// overlap. The comparisons are strict, so touching boxes count as overlapping.
bool BoxBox(const WorldShape& a, const WorldShape& b) {
  // Separating axes: the 3 + 3 face normals and the 9 edge cross products.
  float r[3][3], absR[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      r[i][j] = Dot(a.axes[i], b.axes[j]);
      // The padding widens the projected radii a little, so rounding on an almost zero axis cannot
      // report a gap that is not there.
      absR[i][j] = std::abs(r[i][j]) + 1e-6f;  // near-parallel edges give a null cross product
    }
  const Vector3 d = b.center - a.center;
  const float t[3] = {Dot(d, a.axes[0]), Dot(d, a.axes[1]), Dot(d, a.axes[2])};
  for (int i = 0; i < 3; ++i) {
    const float rb = b.half[0] * absR[i][0] + b.half[1] * absR[i][1] + b.half[2] * absR[i][2];
    // Aligned boxes with half extents 1 and centres 2.5 apart on this axis separate here, as 2.5 >
    // 1 + 1.
    if (std::abs(t[i]) > a.half[i] + rb) return false;
  }
  for (int j = 0; j < 3; ++j) {
    const float ra = a.half[0] * absR[0][j] + a.half[1] * absR[1][j] + a.half[2] * absR[2][j];
    // t is in a's axes, so column j of r projects it onto b's axis j.
    const float dist = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
    if (std::abs(dist) > ra + b.half[j]) return false;
  }
  for (int i = 0; i < 3; ++i) {
    const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      // The cross product is perpendicular to both edges, so axis i of a and axis j of b add
      // nothing to the radii. It is not normalised: both sides of the comparison carry the same
      // scale.
      const float ra = a.half[i1] * absR[i2][j] + a.half[i2] * absR[i1][j];
      const float rb = b.half[j1] * absR[i][j2] + b.half[j2] * absR[i][j1];
      const float dist = t[i2] * r[i1][j] - t[i1] * r[i2][j];
      if (std::abs(dist) > ra + rb) return false;
    }
  }
  return true;
}

// Slab test of a local-space segment against the box; true when they share a point.
bool SegmentHitsBox(const Vector3& a, const Vector3& b, const Vector3& half) {
  // The part of the segment inside every slab so far; starting from 0 to 1 leaves out meetings
  // beyond its ends.
  float t0 = 0, t1 = 1;
  const Vector3 d = b - a;
  for (int i = 0; i < 3; ++i) {
    // Parallel to this slab: dividing would blow up, and the segment is in or out of it over its
    // whole length.
    if (std::abs(d[i]) < kEps) {
      if (std::abs(a[i]) > half[i]) return false;
      continue;
    }
    float lo = (-half[i] - a[i]) / d[i], hi = (half[i] - a[i]) / d[i];
    if (lo > hi) std::swap(lo, hi);
    t0 = std::max(t0, lo);
    t1 = std::min(t1, hi);
    if (t0 > t1) return false;
  }
  return true;
}

// Tries the cheap answers first: an end within the radius, then the core segment passing through
// the box. Only a near pass between the ends needs the search.
bool CapsuleBox(const WorldShape& cap, const WorldShape& box) {
  const Vector3 a = ToLocal(box, cap.p0), b = ToLocal(box, cap.p1);
  const float r2 = cap.radius * cap.radius;
  if (PointBoxDistanceSq(a, box.half) <= r2 || PointBoxDistanceSq(b, box.half) <= r2) return true;
  if (SegmentHitsBox(a, b, box.half)) return true;
  // The squared distance from the box along the segment is convex: golden-section search.
  const float g = 0.6180339887f;
  float lo = 0, hi = 1;
  // With the golden ratio one probe of the shrunken interval falls on an old one, so each round
  // costs one new distance. The width drops below 1e-7 after about 34 rounds; the cap of 48 ends
  // the loop even if float rounding stalls it.
  float x1 = hi - g * (hi - lo), x2 = lo + g * (hi - lo);
  float f1 = PointBoxDistanceSq(a + (b - a) * x1, box.half);
  float f2 = PointBoxDistanceSq(a + (b - a) * x2, box.half);
  for (int i = 0; i < 48 && hi - lo > 1e-7f; ++i) {
    if (f1 <= r2 || f2 <= r2) return true;
    // For a convex function the minimum cannot lie beyond the higher probe, so that end is cut
    // off.
    if (f1 < f2) {
      hi = x2;
      x2 = x1;
      f2 = f1;
      x1 = hi - g * (hi - lo);
      f1 = PointBoxDistanceSq(a + (b - a) * x1, box.half);
    } else {
      lo = x1;
      x1 = x2;
      f1 = f2;
      x2 = lo + g * (hi - lo);
      f2 = PointBoxDistanceSq(a + (b - a) * x2, box.half);
    }
  }
  // The search stops near the minimum, not on it, so a grazing contact needs slack: relative for
  // ordinary radii, absolute for tiny ones.
  return std::min(f1, f2) <= r2 * (1 + 1e-5f) + 1e-10f;
}

// Entry distance of a ray into a sphere, the origin being outside it.
float EnterSphere(const Vector3& o, const Vector3& d, const Vector3& c, float r) {
  // Solves |m + d * t| = r, where unit d makes the leading coefficient 1. From 5 away, aimed at
  // the centre with r = 2: b = -5, cc = 21, disc = 4, so t = 5 - 2 = 3.
  const Vector3 m = o - c;
  const float b = Dot(m, d);
  const float cc = LengthSq(m) - r * r;
  // Outside and heading away: both roots lie behind the origin.
  if (cc > 0 && b > 0) return kNoHit;
  const float disc = b * b - cc;
  if (disc < 0) return kNoHit;
  return std::max(0.0f, -b - std::sqrt(disc));
}

// Entry distance into a capsule, the origin being outside it.
float EnterCapsule(const Vector3& o, const Vector3& d, const Vector3& p0, const Vector3& p1, float r) {
  float best = std::min(EnterSphere(o, d, p0, r), EnterSphere(o, d, p1, r));
  const Vector3 axis = p1 - p0;
  const float len = glm::length(axis);
  if (len < kEps) return best;
  const Vector3 u = axis / len;
  const Vector3 m = o - p0;
  // Dropping the parts along the axis turns the side wall into a circle test. dp is shorter than
  // unit length, so a stays in the quadratic.
  const Vector3 dp = d - u * Dot(d, u);
  const Vector3 mp = m - u * Dot(m, u);
  const float a = LengthSq(dp);
  if (a < kEps) return best;  // parallel to the axis: only the caps can be met
  const float b = Dot(dp, mp);
  const float c = LengthSq(mp) - r * r;
  const float disc = b * b - a * c;
  if (disc < 0) return best;
  const float t = (-b - std::sqrt(disc)) / a;
  if (t >= 0) {
    // The wall was solved as an endless cylinder; a meeting past either end does not count, and
    // the caps cover that region.
    const float s = Dot(m + d * t, u);
    if (s >= 0 && s <= len) best = std::min(best, t);
  }
  return best;
}

// Entry distance and face into a box given in local coordinates, the origin being outside.
float EnterLocalBox(const Vector3& o, const Vector3& d, const Vector3& half, int* faceAxis, float* faceSign) {
  // The ray is inside the box from its latest slab entry to its earliest slab exit. With half 1,
  // o.x = -4 and d = +x, that is 3 to 5, so it enters at 3.
  float t0 = 0, t1 = kNoHit;
  int axis = -1;
  float sign = 0;
  for (int i = 0; i < 3; ++i) {
    if (std::abs(d[i]) < kEps) {
      if (std::abs(o[i]) > half[i]) return kNoHit;
      continue;
    }
    float lo = (-half[i] - o[i]) / d[i], hi = (half[i] - o[i]) / d[i];
    if (lo > hi) std::swap(lo, hi);
    if (lo > t0) {
      t0 = lo;
      axis = i;
      // A ray moving in the positive direction enters through the negative face, whose outward
      // normal is negative.
      sign = d[i] > 0 ? -1.0f : 1.0f;
    }
    t1 = std::min(t1, hi);
    if (t0 > t1) return kNoHit;
  }
  // No slab was entered ahead of the origin, so there is no face to report.
  if (axis < 0) return kNoHit;
  if (faceAxis) *faceAxis = axis;
  if (faceSign) *faceSign = sign;
  return t0;
}

// Growing the shape by inflate makes this a sphere overlap test as well as a point test. A box
// grows rounded edges and corners, since the true distance is compared. The boundary counts as
// inside.
bool Inside(const WorldShape& s, const Vector3& p, float inflate) {
  switch (s.kind) {
    case Kind::Sphere: {
      const float r = s.radius + inflate;
      return LengthSq(p - s.center) <= r * r;
    }
    case Kind::Capsule: {
      const float r = s.radius + inflate;
      return LengthSq(p - ClosestOnSegment(p, s.p0, s.p1)) <= r * r;
    }
    case Kind::Box:
      return PointBoxDistanceSq(ToLocal(s, p), s.half) <= inflate * inflate;
  }
  return false;
}

}  // namespace

WorldShape WorldShape::Sphere(const Vector3& c, float r) {
  WorldShape s;
  s.kind = Kind::Sphere;
  s.center = c;
  s.p0 = s.p1 = c;
  s.radius = r;
  return s;
}

WorldShape WorldShape::Capsule(const Vector3& a, const Vector3& b, float r) {
  WorldShape s;
  s.kind = Kind::Capsule;
  s.center = (a + b) * 0.5f;
  s.p0 = a;
  s.p1 = b;
  s.radius = r;
  return s;
}

WorldShape WorldShape::Box(const Vector3& c, const Quaternion& rotation, const Vector3& halfExtents) {
  WorldShape s;
  s.kind = Kind::Box;
  s.center = c;
  // The rotation must be a unit quaternion, or projections on these axes no longer measure
  // distances.
  s.axes[0] = rotation * Vector3(1, 0, 0);
  s.axes[1] = rotation * Vector3(0, 1, 0);
  s.axes[2] = rotation * Vector3(0, 0, 1);
  // A negative extent would turn the clamp range -half to half inside out.
  s.half = glm::abs(halfExtents);
  return s;
}

Vector3 ClosestOnSegment(const Vector3& p, const Vector3& a, const Vector3& b) {
  const Vector3 ab = b - a;
  const float len2 = LengthSq(ab);
  // A segment shrunk to a point has no direction to divide by; the limit is squared because len2
  // is.
  if (len2 < kEps * kEps) return a;
  const float t = std::clamp(Dot(p - a, ab) / len2, 0.0f, 1.0f);
  return a + ab * t;
}

float SegmentSegmentDistanceSq(const Vector3& p1, const Vector3& q1, const Vector3& p2, const Vector3& q2) {
  const Vector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
  const float a = LengthSq(d1), e = LengthSq(d2), f = Dot(d2, r);
  float s = 0, t = 0;
  const float eps = 1e-12f;
  if (a <= eps && e <= eps) return LengthSq(r);
  if (a <= eps) {
    t = std::clamp(f / e, 0.0f, 1.0f);
  } else {
    const float c = Dot(d1, r);
    if (e <= eps) {
      s = std::clamp(-c / a, 0.0f, 1.0f);
    } else {
      const float b = Dot(d1, d2);
      const float denom = a * e - b * b;
      // Parallel segments make the denominator vanish; s = 0 is then as good a start as any, and t
      // follows from it.
      s = denom > eps ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
      t = (b * s + f) / e;
      if (t < 0) {
        t = 0;
        // Once t is held at an end, the earlier s is no longer the nearest, so it is solved again
        // for that end.
        s = std::clamp(-c / a, 0.0f, 1.0f);
      } else if (t > 1) {
        t = 1;
        s = std::clamp((b - c) / a, 0.0f, 1.0f);
      }
    }
  }
  return LengthSq((p1 + d1 * s) - (p2 + d2 * t));
}

Bounds BoundsOf(const WorldShape& s) {
  Bounds b;
  switch (s.kind) {
    case Kind::Sphere:
      b.center = s.center;
      b.extents = Vector3(s.radius);
      break;
    case Kind::Capsule:
      b.SetMinMax(glm::min(s.p0, s.p1) - Vector3(s.radius), glm::max(s.p0, s.p1) + Vector3(s.radius));
      break;
    case Kind::Box:
      b.center = s.center;
      // Each box axis adds its reach along each world axis. A half extent 1 box turned 45 degrees
      // about z reaches 0.707 + 0.707 = 1.414 in x.
      b.extents = glm::abs(s.axes[0]) * s.half.x + glm::abs(s.axes[1]) * s.half.y + glm::abs(s.axes[2]) * s.half.z;
      break;
  }
  return b;
}

bool OverlapsSphere(const WorldShape& s, const Vector3& c, float r) { return Inside(s, c, r); }

bool Overlap(const WorldShape& x, const WorldShape& y) {
  // Ordering by kind leaves six pairings instead of nine. The cases below rely on the enum order
  // Sphere, Capsule, Box.
  const WorldShape& a = x.kind <= y.kind ? x : y;
  const WorldShape& b = x.kind <= y.kind ? y : x;
  switch (a.kind) {
    case Kind::Sphere:
      return Inside(b, a.center, a.radius);
    case Kind::Capsule:
      if (b.kind == Kind::Capsule) {
        const float r = a.radius + b.radius;
        return SegmentSegmentDistanceSq(a.p0, a.p1, b.p0, b.p1) <= r * r;
      }
      return CapsuleBox(a, b);
    case Kind::Box:
      return BoxBox(a, b);
  }
  return false;
}

Vector3 ClosestPoint(const WorldShape& s, const Vector3& p) {
  switch (s.kind) {
    case Kind::Sphere:
    case Kind::Capsule: {
      const Vector3 q = s.kind == Kind::Sphere ? s.center : ClosestOnSegment(p, s.p0, s.p1);
      const Vector3 d = p - q;
      const float len = glm::length(d);
      if (len <= s.radius) return p;
      return q + d * (s.radius / len);
    }
    case Kind::Box:
      return ToWorld(s, glm::clamp(ToLocal(s, p), -s.half, s.half));
  }
  return p;
}

std::optional<CastHit> Raycast(const WorldShape& s, const Vector3& o, const Vector3& d, float maxDistance) {
  if (Inside(s, o, 0)) return std::nullopt;
  CastHit hit;
  switch (s.kind) {
    case Kind::Sphere:
    case Kind::Capsule: {
      const float t =
          s.kind == Kind::Sphere ? EnterSphere(o, d, s.center, s.radius) : EnterCapsule(o, d, s.p0, s.p1, s.radius);
      // Written as a negated comparison so that NaN is refused along with kNoHit.
      if (!(t < kNoHit) || t > maxDistance) return std::nullopt;
      hit.distance = t;
      hit.point = o + d * t;
      const Vector3 core = s.kind == Kind::Sphere ? s.center : ClosestOnSegment(hit.point, s.p0, s.p1);
      const Vector3 n = hit.point - core;
      const float len = glm::length(n);
      // With a radius near zero the hit point falls on the core and gives no direction, so the
      // normal faces back along the ray.
      hit.normal = len > kEps ? n / len : -d;
      return hit;
    }
    case Kind::Box: {
      int axis = 0;
      float sign = 1;
      // Turning into the box's axes keeps lengths, so the local distance also serves along the
      // world ray.
      const float t = EnterLocalBox(ToLocal(s, o), DirToLocal(s, d), s.half, &axis, &sign);
      if (!(t < kNoHit) || t > maxDistance) return std::nullopt;
      hit.distance = t;
      hit.point = o + d * t;
      hit.normal = s.axes[axis] * sign;
      return hit;
    }
  }
  return std::nullopt;
}

std::optional<CastHit> SphereCast(const WorldShape& s, const Vector3& o, float radius, const Vector3& d,
                                  float maxDistance) {
  if (radius <= 0) return Raycast(s, o, d, maxDistance);
  // Sweeping a sphere equals casting a ray at the shape grown by its radius, so the start test and
  // the entry tests both use the grown size.
  if (Inside(s, o, radius)) return std::nullopt;
  float t = kNoHit;
  switch (s.kind) {
    case Kind::Sphere:
      t = EnterSphere(o, d, s.center, s.radius + radius);
      break;
    case Kind::Capsule:
      t = EnterCapsule(o, d, s.p0, s.p1, s.radius + radius);
      break;
    case Kind::Box: {
      // The box grown by a sphere: three boxes each grown along one axis, and its twelve edges
      // as capsules.
      const Vector3 lo = ToLocal(s, o), ld = DirToLocal(s, d);
      // One box grown on all three axes would have sharp corners and hit too early there. These
      // three cover only the flat faces.
      for (int k = 0; k < 3; ++k) {
        Vector3 h = s.half;
        h[k] += radius;
        t = std::min(t, EnterLocalBox(lo, ld, h, nullptr, nullptr));
      }
      for (int k = 0; k < 3; ++k) {
        const int k1 = (k + 1) % 3, k2 = (k + 2) % 3;
        for (int sx = -1; sx <= 1; sx += 2)
          for (int sy = -1; sy <= 1; sy += 2) {
            Vector3 a(0), b(0);
            // The two signs pick one of the four edges parallel to axis k; the capsules' round
            // ends also cover the corners.
            a[k1] = b[k1] = s.half[k1] * static_cast<float>(sx);
            a[k2] = b[k2] = s.half[k2] * static_cast<float>(sy);
            a[k] = -s.half[k];
            b[k] = s.half[k];
            t = std::min(t, EnterCapsule(lo, ld, a, b, radius));
          }
      }
      break;
    }
  }
  if (!(t < kNoHit) || t > maxDistance) return std::nullopt;
  CastHit hit;
  hit.distance = t;
  // The sphere's centre at contact. The struck point is the shape's nearest point to it, and the
  // normal runs from there to the centre.
  const Vector3 c = o + d * t;
  hit.point = ClosestPoint(s, c);
  const Vector3 n = c - hit.point;
  const float len = glm::length(n);
  hit.normal = len > kEps ? n / len : -d;
  return hit;
}

}  // namespace engine::shapes
