// The tunnel piece: an arch over the path, its two walls stopping the aim line. The roof takes one
// of three stone shades at random.
#include "engine/core/GameObject.hpp"
#include "engine/data/TemplateRegistry.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "game/core/GameLayers.hpp"
#include "game/stage/hazards/HazardLooks.hpp"
#include "game/stage/tunnel/TunnelTrigger.hpp"

namespace game {
namespace {

// The lambda runs while static objects are initialized, so the template is registered without a
// call from elsewhere; the constant exists only to trigger that.
const bool registered = [] {
  engine::TemplateRegistry::RegisterGlobal("TunnelPiece", [](engine::TemplateBuilder& b) {
    engine::GameObject* root = b.CreateRoot("TunnelPiece");
    const engine::Color wall(0.42f, 0.4f, 0.38f, 1);
    // The walls are centred at x = -0.9 and 0.9 and are 0.26 wide, which leaves an opening of 1.54
    // between them.
    for (const float side : {-1.0f, 1.0f}) {
      engine::GameObject* pillar = b.CreateChild(*root, side < 0 ? "WallLeft" : "WallRight");
      pillar->transform().SetLocalPosition(engine::Vector3(0.9f * side, 0, 0));
      pillar->SetLayer(GameLayers::kObstacle);
      // The centre is raised by half the height, so the collider reaches from 0 to 1.3. The
      // visible wall below uses the same size and offset; change both together.
      pillar->AddComponent<engine::BoxCollider>(engine::Vector3(0.26f, 1.3f, 0.3f), engine::Vector3(0, 0.65f, 0));
      HazardLooks::AddModel(*pillar, "Wall", engine::Mesh::Box({0.26f, 1.3f, 0.3f}), wall)
          ->transform()
          .SetLocalPosition(engine::Vector3(0, 0.65f, 0));
    }
    // The width of 2.06 ends flush with the outer wall faces at 1.03 on each side. Centred at 1.4,
    // the roof starts at 1.29 and overlaps the wall tops by 0.01. Its wall colour lasts until
    // TunnelTrigger starts.
    engine::MeshRenderer* roof = HazardLooks::AddModel(*root, "Roof", engine::Mesh::Box({2.06f, 0.22f, 0.3f}), wall);
    roof->transform().SetLocalPosition(engine::Vector3(0, 1.4f, 0));
    auto* trigger = root->AddComponent<TunnelTrigger>();
    trigger->visualToChange.Reset(roof);
    trigger->materials = {HazardLooks::Look("Tunnel_Stone_0", {0.5f, 0.47f, 0.44f, 1}),
                          HazardLooks::Look("Tunnel_Stone_1", {0.6f, 0.56f, 0.5f, 1}),
                          HazardLooks::Look("Tunnel_Stone_2", {0.38f, 0.36f, 0.34f, 1})};
    return root;
  });
  return true;
}();

}  // namespace
}  // namespace game
