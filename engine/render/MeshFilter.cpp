/*
 * Hands out a private copy of the shared mesh once, then the same copy until another mesh is set,
 * judged by owned_.
 */
#include "engine/render/MeshFilter.hpp"

namespace engine {

MeshPtr MeshFilter::mesh() {
  if (!shared_) return nullptr;
  if (owned_ != shared_->Id()) {
    auto copy = std::make_shared<Mesh>(*shared_);
    copy->SetName(shared_->name() + " Instance");
    shared_ = std::move(copy);
    owned_ = shared_->Id();
  }
  return shared_;
}

void MeshFilter::SetMesh(MeshPtr mesh) {
  shared_ = std::move(mesh);
  owned_ = shared_ ? shared_->Id() : ObjectId{};
}

}  // namespace engine
