#pragma once

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  bool operator==(const Color&) const = default;
  static Color White() { return {1, 1, 1, 1}; }
  static Color Black() { return {0, 0, 0, 1}; }
  static Color Clear() { return {0, 0, 0, 0}; }
  static Color Lerp(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
  }
};

// Axes as the game's data expects them: +Y up, +Z forward, +X right.
inline Vector3 Up() { return {0, 1, 0}; }
inline Vector3 Forward() { return {0, 0, 1}; }
inline Vector3 Right() { return {1, 0, 0}; }

// Euler angles in degrees, applied Z, then X, then Y.
inline Quaternion Euler(const Vector3& degrees) {
  const Vector3 r = glm::radians(degrees);
  return glm::angleAxis(r.y, Up()) * glm::angleAxis(r.x, Right()) * glm::angleAxis(r.z, Forward());
}
Vector3 ToEuler(const Quaternion& q);  // degrees in 0..360
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Up());

}  // namespace engine
