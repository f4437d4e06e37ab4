/*
 * Answers spline queries in world space by evaluating the local spline and carrying the result
 * through the object's transform. Points take the full transform, while directions go through
 * WorldDirection. GetLength supplies the world length that turns a distance into t.
 */
#include "engine/render/SplineContainer.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.hpp"

namespace engine {
namespace {

Vector3 WorldDirection(const Transform& t, const Vector3& local) {
  // The w of 0 leaves out the translation. A direction that a zero scale flattens cannot be
  // normalised, so the local vector comes back as it was.
  const Vector3 d = Vector3(t.localToWorldMatrix() * Vector4(local, 0));
  return glm::length(d) > 1e-6f ? glm::normalize(d) : local;
}

}  // namespace

Vector3 SplineContainer::EvaluatePosition(float t) const {
  return transform().TransformPoint(spline.EvaluatePosition(t));
}

Vector3 SplineContainer::EvaluateTangent(float t) const {
  return WorldDirection(transform(), spline.EvaluateTangent(t));
}

Vector3 SplineContainer::EvaluateUp(float t) const { return WorldDirection(transform(), spline.EvaluateUp(t)); }

void SplineContainer::Evaluate(float t, Vector3& position, Vector3& tangent, Vector3& up) const {
  spline.Evaluate(t, position, tangent, up);
  position = transform().TransformPoint(position);
  tangent = WorldDirection(transform(), tangent);
  up = WorldDirection(transform(), up);
}

float SplineContainer::GetLength() const {
  const Vector3 s = transform().lossyScale();
  // The tolerance grows with the scale. Signs are ignored, so (-2, 2, 2) counts as uniform and
  // doubles the local length.
  const float eps = 1e-6f * std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z), 1.0f});
  if (std::abs(std::abs(s.x) - std::abs(s.y)) < eps && std::abs(std::abs(s.x) - std::abs(s.z)) < eps)
    return spline.GetLength() * std::abs(s.x);
  return spline.GetLength(transform().localToWorldMatrix());
}

Vector3 SplineContainer::EvaluatePositionAtDistance(float worldDistance) const {
  const float length = GetLength();
  // On a length of 8, a distance of 2 gives t = 0.25. A collapsed spline answers with its start
  // instead of dividing by zero.
  return EvaluatePosition(length > 1e-6f ? worldDistance / length : 0.0f);
}

}  // namespace engine
