#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/render/Material.hpp"

namespace engine {
class MeshRenderer;
}

namespace game {

// A tunnel piece: it takes one of its looks at random when it starts.
class TunnelTrigger : public engine::Behaviour {
 public:
  std::vector<engine::MaterialPtr> materials;
  engine::Ref<engine::MeshRenderer> visualToChange;

  bool WantsUpdate() const override { return false; }
  void Start() override;
};

}  // namespace game
