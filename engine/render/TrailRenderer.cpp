/*
 * Keeps a time-ordered list of world points behind a moving object. Step drops old points from the
 * front and adds new ones at the back, and bounds wraps what is left.
 */
#include "engine/render/TrailRenderer.hpp"

#include <algorithm>

#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/render/EffectsSimulation.hpp"

namespace engine {

void TrailRenderer::Awake() { world().Service<EffectsSimulation>(); }  // steps the live trails

Vector3 TrailRenderer::GetPosition(int index) const {
  if (index < 0 || index >= positionCount()) return Vector3(0);
  return points_[static_cast<std::size_t>(index)].position;
}

// Ignores emitting and minVertexDistance. The birth time is the world's, so Step must be given the
// same clock.
void TrailRenderer::AddPosition(const Vector3& worldPosition) {
  points_.push_back({worldPosition, world().time().time});
}

void TrailRenderer::Step(double now) {
  // Points are laid in time order, so the expired ones are the first few.
  std::size_t expired = 0;
  while (expired < points_.size() && now - points_[expired].birth > static_cast<double>(time)) ++expired;
  points_.erase(points_.begin(), points_.begin() + static_cast<std::ptrdiff_t>(expired));
  // This comes after the expiry, so a trail that has stopped emitting still runs out.
  if (!emitting) return;
  const Vector3 head = transform().position();
  if (points_.empty() || glm::length(head - points_.back().position) >= minVertexDistance)
    points_.push_back({head, now});
}

Bounds TrailRenderer::bounds() const {
  if (points_.empty()) return Bounds(transform().position(), Vector3(0));
  Bounds b(points_[0].position, Vector3(0));
  for (const Point& p : points_) b.Encapsulate(p.position);
  // The points mark only the middle of the streak, so the box grows by its wider end.
  b.Expand(std::max(startWidth, endWidth) * widthMultiplier);
  return b;
}

}  // namespace engine
