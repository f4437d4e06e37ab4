// The bat's template: its tuning (health, damage, flight, drop) is data, templates/Bat.json.
#include "engine/core/GameObject.hpp"
#include "engine/data/TemplateRegistry.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/MeshFilter.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/WorldText.hpp"
#include "game/core/GameLayers.hpp"
#include "game/stage/enemies/EnemyBehaviour.hpp"
#include "game/stage/enemies/MovementBehaviour.hpp"
#include "game/stage/hazards/HazardLooks.hpp"
#include "game/stage/hazards/HealthBarLabel.hpp"

namespace game {
namespace {

// The value itself carries nothing: initialising it runs the lambda, which registers the builder
// during static initialisation. The inner lambda runs later, when a bat is to be built.
const bool registered = [] {
  engine::TemplateRegistry::RegisterGlobal("Bat", [](engine::TemplateBuilder& b) {
    engine::GameObject* root = b.CreateRoot("Bat");
    root->SetTag("Enemy");
    root->SetLayer(GameLayers::kEnemy);
    // The collider belongs on the root, because EnemyBehaviour looks for it on its own object and
    // switches it off at death.
    auto* collider = root->AddComponent<engine::SphereCollider>(0.45f);
    // As a trigger it reports touches to EnemyBehaviour::OnTriggerEnter, where the bite starts.
    collider->isTrigger = true;
    engine::GameObject* model = b.CreateChild(*root, "Model");
    HazardLooks::AddModel(*model, "Body", engine::Mesh::Sphere(0.28f), {0.22f, 0.12f, 0.3f, 1});
    auto* left =
        HazardLooks::AddModel(*model, "WingL", engine::Mesh::Box({0.55f, 0.04f, 0.3f}), {0.3f, 0.16f, 0.4f, 1});
    // The wings mirror each other: the same box and height, at x -0.4 and 0.4.
    left->transform().SetLocalPosition(engine::Vector3(-0.4f, 0.05f, 0));
    auto* right =
        HazardLooks::AddModel(*model, "WingR", engine::Mesh::Box({0.55f, 0.04f, 0.3f}), {0.3f, 0.16f, 0.4f, 1});
    right->transform().SetLocalPosition(engine::Vector3(0.4f, 0.05f, 0));
    auto* eyes = HazardLooks::AddModel(*model, "Eyes", engine::Mesh::Box({0.22f, 0.05f, 0.05f}), {1, 0.2f, 0.15f, 1});
    eyes->transform().SetLocalPosition(engine::Vector3(0, 0.08f, 0.25f));

    auto* bat = root->AddComponent<EnemyBehaviour>();
    // The bat carries its own template's name, which EnemiesWave needs to copy a placed bat; one
    // without it is skipped there.
    bat->prefab = engine::TemplateRef(b.templateName());
    bat->healthBar.Reset(HazardLooks::AddHealthBar(b, *root, 0.8f));
    // It must sit beside EnemyBehaviour, which fetches it from the same object and calls Init;
    // until then it does not move the bat.
    root->AddComponent<MovementBehaviour>();
    return root;
  });
  return true;
}();

}  // namespace
}  // namespace game
