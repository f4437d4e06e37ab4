#pragma once

#include "engine/core/Component.hpp"
#include "engine/render/Mesh.hpp"

namespace engine {

// The mesh a MeshRenderer on the same object draws. sharedMesh is shared; mesh() makes this
// filter's own copy on first use, like Renderer::material().
class MeshFilter : public Component {
 public:
  MeshFilter() = default;
  explicit MeshFilter(MeshPtr mesh) : shared_(std::move(mesh)) {}

  bool WantsUpdate() const override { return false; }

  const MeshPtr& sharedMesh() const { return shared_; }
  void SetSharedMesh(MeshPtr mesh) { shared_ = std::move(mesh); }
  MeshPtr mesh();
  // Takes the mesh as this filter's own.
  void SetMesh(MeshPtr mesh);

 private:
  MeshPtr shared_;
  ObjectId owned_;
};

}  // namespace engine
