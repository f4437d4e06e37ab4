#pragma once

#include <vector>

#include "engine/render/Renderer.hpp"

namespace engine {

// A polyline through the given points, in world space or in the object's space.
class LineRenderer : public Renderer {
 public:
  bool useWorldSpace = true;
  bool loop = false;
  float startWidth = 1;
  float endWidth = 1;
  float widthMultiplier = 1;
  Color startColor = Color::White();
  Color endColor = Color::White();
  COILFIRE_FIELDS_DERIVED(LineRenderer, Renderer, useWorldSpace, loop, startWidth, endWidth, widthMultiplier,
                          startColor, endColor)

  int positionCount() const { return static_cast<int>(positions_.size()); }
  // New points start at the origin.
  void SetPositionCount(int count);
  Vector3 GetPosition(int index) const;
  // Out-of-range indices are logged and ignored.
  void SetPosition(int index, const Vector3& p);
  void SetPositions(std::vector<Vector3> positions) { positions_ = std::move(positions); }
  const std::vector<Vector3>& positions() const { return positions_; }
  std::vector<Vector3> WorldPositions() const;

  float WidthAt(float t) const { return (startWidth + (endWidth - startWidth) * t) * widthMultiplier; }
  Color ColorAt(float t) const { return Color::Lerp(startColor, endColor, t); }

  Bounds localBounds() const override;
  Bounds bounds() const override;

 private:
  std::vector<Vector3> positions_;
};

}  // namespace engine
