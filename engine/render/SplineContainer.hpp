#pragma once

#include "engine/core/Component.hpp"
#include "engine/data/FieldReader.hpp"
#include "engine/render/Spline.hpp"

namespace engine {

// A spline placed in the world by its object's transform: the knots are in local space, the
// evaluations below answer in world space. t is the spline's normalised distance (see Spline).
class SplineContainer : public Component {
 public:
  SplineContainer() = default;
  explicit SplineContainer(Spline s) : spline(std::move(s)) {}

  bool WantsUpdate() const override { return false; }

  // In the object's local space.
  Spline spline;
  COILFIRE_FIELDS(SplineContainer, spline)

  Vector3 EvaluatePosition(float t) const;
  Vector3 EvaluateTangent(float t) const;
  Vector3 EvaluateUp(float t) const;
  void Evaluate(float t, Vector3& position, Vector3& tangent, Vector3& up) const;
  // World length: exact for uniform scale, sampled otherwise.
  float GetLength() const;
  Vector3 EvaluatePositionAtDistance(float worldDistance) const;
};

}  // namespace engine
