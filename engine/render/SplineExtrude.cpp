/*
 * Turns the sibling container's spline into a ribbon mesh, reading it afresh on each Rebuild.
 */
#include "engine/render/SplineExtrude.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/MeshFilter.hpp"
#include "engine/render/SplineContainer.hpp"

namespace engine {

bool SplineExtrude::Rebuild() {
  const SplineContainer* container = GetComponent<SplineContainer>();
  if (!container) return false;
  MeshFilter* filter = GetComponent<MeshFilter>();
  if (!filter) filter = gameObject().AddComponent<MeshFilter>();
  const Spline& spline = container->spline;
  // The length is local, so the object's scale adds no segments: 2.3 units at 4 per unit is 9.2,
  // rounded up to 10.
  const int segments = std::max(1, static_cast<int>(std::ceil(spline.GetLength() * std::max(segmentsPerUnit, 0.01f))));
  filter->SetMesh(Mesh::ExtrudeAlongSpline(spline, width, segments));
  return spline.knotCount() >= 2;
}

}  // namespace engine
