#pragma once

#include <vector>

#include "engine/render/Renderer.hpp"

namespace engine {

// A streak behind a moving object: world points recorded at the end of each frame while
// emitting, each dropped `time` seconds after it was laid. Disabling keeps the points (a
// re-enabled trail would draw a streak from its old place); Clear erases them.
class TrailRenderer : public Renderer {
 public:
  struct Point {
    Vector3 position;
    double birth;  // world time when laid
  };

  float time = 5;  // seconds a point lasts
  float startWidth = 1;
  float endWidth = 1;
  float widthMultiplier = 1;
  Color startColor = Color::White();
  Color endColor = Color::White();
  float minVertexDistance = 0.1f;
  bool emitting = true;
  COILFIRE_FIELDS_DERIVED(TrailRenderer, Renderer, time, startWidth, endWidth, widthMultiplier, startColor, endColor,
                          minVertexDistance, emitting)

  void Clear() { points_.clear(); }
  int positionCount() const { return static_cast<int>(points_.size()); }
  Vector3 GetPosition(int index) const;
  const std::vector<Point>& points() const { return points_; }
  void AddPosition(const Vector3& worldPosition);

  // Width and colour at a fraction along the trail: 0 at the head (newest), 1 at the tail.
  float WidthAt(float t) const { return (startWidth + (endWidth - startWidth) * t) * widthMultiplier; }
  Color ColorAt(float t) const { return Color::Lerp(startColor, endColor, t); }

  Bounds bounds() const override;

  void Awake() override;
  // Called by EffectsSimulation at the end of each frame.
  void Step(double now);

 private:
  std::vector<Point> points_;
};

}  // namespace engine
