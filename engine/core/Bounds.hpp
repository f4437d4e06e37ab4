/*
 * Keeps a box as centre and half size and works out its corners on demand. Encapsulate widens
 * min() and max(), and SetMinMax then rebuilds centre and extents through FromMinMax. Contains and
 * Intersects compare corners with inclusive limits, so touching counts.
 */
#pragma once

#include "engine/core/Math.hpp"

namespace engine {

// An axis-aligned box: centre and half size.
struct Bounds {
  Vector3 center{0, 0, 0};
  Vector3 extents{0, 0, 0};

  Bounds() = default;
  // Takes the full size: (2, 4, 6) is stored as extents (1, 2, 3).
  Bounds(const Vector3& c, const Vector3& size) : center(c), extents(size * 0.5f) {}

  static Bounds FromMinMax(const Vector3& lo, const Vector3& hi) { return Bounds((lo + hi) * 0.5f, hi - lo); }

  Vector3 size() const { return extents * 2.0f; }
  Vector3 min() const { return center - extents; }
  Vector3 max() const { return center + extents; }
  void SetMinMax(const Vector3& lo, const Vector3& hi) { *this = FromMinMax(lo, hi); }

  void Encapsulate(const Vector3& p) { SetMinMax(glm::min(min(), p), glm::max(max(), p)); }
  void Encapsulate(const Bounds& b) { SetMinMax(glm::min(min(), b.min()), glm::max(max(), b.max())); }
  // The amount is added to the full size, so 2 moves each face out by 1.
  void Expand(float amount) { extents += Vector3(amount * 0.5f); }

  bool Contains(const Vector3& p) const {
    const Vector3 lo = min(), hi = max();
    return p.x >= lo.x && p.y >= lo.y && p.z >= lo.z && p.x <= hi.x && p.y <= hi.y && p.z <= hi.z;
  }
  bool Intersects(const Bounds& b) const {
    const Vector3 lo = min(), hi = max(), blo = b.min(), bhi = b.max();
    return lo.x <= bhi.x && hi.x >= blo.x && lo.y <= bhi.y && hi.y >= blo.y && lo.z <= bhi.z && hi.z >= blo.z;
  }

  // The box around this box's eight corners after the transform.
  Bounds Transformed(const Matrix4& m) const {
    const Vector3 lo = min(), hi = max();
    Bounds out;
    for (int i = 0; i < 8; ++i) {
      // Bits 0, 1 and 2 of i pick the x, y and z side: 5 gives hi.x, lo.y, hi.z.
      const Vector3 corner(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z);
      const Vector3 p = Vector3(m * Vector4(corner, 1.0f));
      if (i == 0) {
        // Starts at the first corner, since growing a default box would pull the origin in.
        out = Bounds(p, Vector3(0));
      } else {
        out.Encapsulate(p);
      }
    }
    return out;
  }

  Vector3 ClosestPoint(const Vector3& p) const { return glm::clamp(p, min(), max()); }
  bool operator==(const Bounds&) const = default;
};

}  // namespace engine
