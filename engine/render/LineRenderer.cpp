/*
 * Stores the points of a line and derives world positions and bounding boxes from them. The points
 * stay in the space useWorldSpace selects, and WorldPositions and localBounds convert them only
 * when the other space is needed.
 */
#include "engine/render/LineRenderer.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"

namespace engine {
namespace {

Bounds Around(const std::vector<Vector3>& points, float width) {
  if (points.empty()) return {};
  // Starts at the first point, since a box begun at the origin would stretch to include it. The
  // closing segment of a loop needs no extra room: it lies between two points already inside.
  Bounds b(points[0], Vector3(0));
  for (const Vector3& p : points) b.Encapsulate(p);
  b.Expand(width);
  return b;
}

}  // namespace

void LineRenderer::SetPositionCount(int count) {
  // A negative count empties the line; points that remain keep their values.
  positions_.resize(static_cast<std::size_t>(std::max(0, count)), Vector3(0));
}

Vector3 LineRenderer::GetPosition(int index) const {
  // Reads out of range give the origin without a log entry, unlike SetPosition.
  if (index < 0 || index >= positionCount()) return Vector3(0);
  return positions_[static_cast<std::size_t>(index)];
}

void LineRenderer::SetPosition(int index, const Vector3& p) {
  if (index < 0 || index >= positionCount()) {
    Log::Error("LineRenderer.SetPosition: index ", index, " is outside 0..", positionCount() - 1,
               "; call SetPositionCount first");
    return;
  }
  positions_[static_cast<std::size_t>(index)] = p;
}

std::vector<Vector3> LineRenderer::WorldPositions() const {
  if (useWorldSpace) return positions_;
  std::vector<Vector3> out;
  out.reserve(positions_.size());
  for (const Vector3& p : positions_) out.push_back(transform().TransformPoint(p));
  return out;
}

Bounds LineRenderer::localBounds() const {
  const float w = std::max(startWidth, endWidth) * widthMultiplier;
  if (!useWorldSpace) return Around(positions_, w);
  std::vector<Vector3> local;
  for (const Vector3& p : positions_) local.push_back(transform().InverseTransformPoint(p));
  return Around(local, w);
}

Bounds LineRenderer::bounds() const {
  return Around(WorldPositions(), std::max(startWidth, endWidth) * widthMultiplier);
}

}  // namespace engine
