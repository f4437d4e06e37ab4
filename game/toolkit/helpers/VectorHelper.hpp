#pragma once

#include <optional>

#include "engine/core/Math.hpp"

namespace Brightforge::Helpers {

// Two components of a 3-vector, and copies with some components replaced.
struct VectorHelper {
  static engine::Vector2 XY(const engine::Vector3& v) { return {v.x, v.y}; }
  static engine::Vector2 XZ(const engine::Vector3& v) { return {v.x, v.z}; }
  static engine::Vector2 YZ(const engine::Vector3& v) { return {v.y, v.z}; }
  static engine::Vector2 YX(const engine::Vector3& v) { return {v.y, v.x}; }
  static engine::Vector2 ZX(const engine::Vector3& v) { return {v.z, v.x}; }
  static engine::Vector2 ZY(const engine::Vector3& v) { return {v.z, v.y}; }

  // v with each given component replaced: With(v, std::nullopt, 5.0f).
  static engine::Vector3 With(const engine::Vector3& v, std::optional<float> x = std::nullopt,
                              std::optional<float> y = std::nullopt, std::optional<float> z = std::nullopt) {
    return {x.value_or(v.x), y.value_or(v.y), z.value_or(v.z)};
  }
};

}  // namespace Brightforge::Helpers
