/*
 * Looks up the MeshFilter at each call, so a swapped mesh counts at once; without a mesh the
 * bounds are default.
 */
#include "engine/render/MeshRenderer.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/render/MeshFilter.hpp"

namespace engine {

MeshPtr MeshRenderer::drawnMesh() const {
  const MeshFilter* filter = GetComponent<MeshFilter>();
  return filter ? filter->sharedMesh() : nullptr;
}

Bounds MeshRenderer::localBounds() const {
  const MeshPtr m = drawnMesh();
  return m ? m->bounds() : Bounds();
}

}  // namespace engine
