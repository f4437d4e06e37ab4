#pragma once

#include "engine/render/Mesh.hpp"
#include "engine/render/Renderer.hpp"

namespace engine {

// Draws the mesh of the MeshFilter on its object.
class MeshRenderer : public Renderer {
 public:
  // The filter's shared mesh, or nullptr.
  MeshPtr drawnMesh() const;
  Bounds localBounds() const override;
};

// Draws its own mesh (the skinning itself is left to the backend; headless it is a static mesh).
class SkinnedMeshRenderer : public Renderer {
 public:
  const MeshPtr& sharedMesh() const { return mesh_; }
  void SetSharedMesh(MeshPtr mesh) { mesh_ = std::move(mesh); }
  Bounds localBounds() const override { return mesh_ ? mesh_->bounds() : Bounds(); }

 private:
  MeshPtr mesh_;
};

}  // namespace engine
