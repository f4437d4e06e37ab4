#pragma once

#include "engine/core/Math.hpp"

namespace engine {

// A half-line from origin along a unit direction.
struct Ray {
  Vector3 origin{0, 0, 0};
  Vector3 direction{0, 0, 1};

  Ray() = default;
  // The direction is normalised; a zero direction becomes forward.
  Ray(const Vector3& o, const Vector3& d) : origin(o) {
    const float len = glm::length(d);
    direction = len > 0 ? d / len : Forward();
  }
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
