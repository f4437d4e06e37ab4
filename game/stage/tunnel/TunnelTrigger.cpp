/*
 * Gives a renderer one material, picked at random from a list, when the component starts.
 */
#include "game/stage/tunnel/TunnelTrigger.hpp"

#include "engine/data/ClassRegistry.hpp"
#include "engine/platform/Random.hpp"
#include "engine/render/MeshRenderer.hpp"

namespace game {

COILFIRE_REGISTER_CLASS(TunnelTrigger, engine::Behaviour);

void TunnelTrigger::Start() {
  engine::MeshRenderer* visual = visualToChange.Get();
  // An empty list has no index to draw, so the renderer then keeps its material.
  if (materials.empty() || !visual) return;
  visual->SetSharedMaterial(
      materials[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(materials.size())))]);
}

}  // namespace game
