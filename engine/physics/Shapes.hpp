#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/Math.hpp"
#include "engine/physics/Bounds.hpp"

// Exact geometric tests on collider shapes in world space: the physics world's narrow phase
// and its queries.
namespace engine::shapes {

enum class Kind : std::uint8_t { Sphere, Capsule, Box };

struct WorldShape {
  Kind kind = Kind::Sphere;
  Vector3 center{0};                                    // sphere and box centre, capsule midpoint
  Vector3 p0{0}, p1{0};                                 // capsule segment ends
  Vector3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};  // box axes, unit length
  Vector3 half{0};                                      // box half extents along its axes
  float radius = 0;                                     // sphere and capsule

  static WorldShape Sphere(const Vector3& c, float r);
  static WorldShape Capsule(const Vector3& a, const Vector3& b, float r);
  static WorldShape Box(const Vector3& c, const Quaternion& rotation, const Vector3& halfExtents);
};

Bounds BoundsOf(const WorldShape& s);
bool Overlap(const WorldShape& a, const WorldShape& b);
bool OverlapsSphere(const WorldShape& s, const Vector3& c, float r);
// The point of the shape nearest to p (p itself when inside).
Vector3 ClosestPoint(const WorldShape& s, const Vector3& p);

struct CastHit {
  float distance = 0;
  Vector3 point{0};
  Vector3 normal{0};
};

// dir must be unit length. A shape that already holds the origin (or, for the sphere cast,
// already touches the sphere at the origin) is not hit: there is no surface to report.
std::optional<CastHit> Raycast(const WorldShape& s, const Vector3& origin, const Vector3& dir, float maxDistance);
std::optional<CastHit> SphereCast(const WorldShape& s, const Vector3& origin, float radius, const Vector3& dir,
                                  float maxDistance);

Vector3 ClosestOnSegment(const Vector3& p, const Vector3& a, const Vector3& b);
float SegmentSegmentDistanceSq(const Vector3& p1, const Vector3& q1, const Vector3& p2, const Vector3& q2);

}  // namespace engine::shapes
