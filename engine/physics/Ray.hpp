#pragma once

#include <cmath>

#include "engine/core/Math.hpp"

namespace engine {

// A half-line; the direction is kept at unit length (a zero direction stays zero).
struct Ray {
  Ray() = default;
  Ray(const Vector3& from, const Vector3& towards) : origin(from) { SetDirection(towards); }

  void SetDirection(const Vector3& d) {
    const float len = glm::length(d);
    direction = len > 1e-12f ? d / len : Vector3(0);
  }
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }

  Vector3 origin{0};
  Vector3 direction{0, 0, 1};
};

// The plane dot(normal, p) + distance = 0, normal at unit length.
struct Plane {
  Plane() = default;
  Plane(const Vector3& inNormal, const Vector3& inPoint) { Set(inNormal, inPoint); }
  Plane(const Vector3& inNormal, float d) : normal(Normalised(inNormal)), distance(d) {}
  Plane(const Vector3& a, const Vector3& b, const Vector3& c) { Set(glm::cross(b - a, c - a), a); }

  void Set(const Vector3& inNormal, const Vector3& inPoint) {
    normal = Normalised(inNormal);
    distance = -glm::dot(normal, inPoint);
  }
  float GetDistanceToPoint(const Vector3& p) const { return glm::dot(normal, p) + distance; }
  bool GetSide(const Vector3& p) const { return GetDistanceToPoint(p) > 0; }
  Vector3 ClosestPointOnPlane(const Vector3& p) const { return p - normal * GetDistanceToPoint(p); }

  // Where the ray's line meets the plane. A ray parallel to the plane gives false with enter 0;
  // a meeting behind the origin gives false with the negative distance in enter.
  bool Raycast(const Ray& ray, float& enter) const {
    const float along = glm::dot(ray.direction, normal);
    const float offset = -glm::dot(ray.origin, normal) - distance;
    if (std::abs(along) < 1e-6f) {
      enter = 0;
      return false;
    }
    enter = offset / along;
    return enter > 0;
  }

  Vector3 normal{0, 1, 0};
  float distance = 0;

 private:
  static Vector3 Normalised(const Vector3& v) {
    const float len = glm::length(v);
    return len > 1e-12f ? v / len : Vector3(0, 1, 0);
  }
};

}  // namespace engine
