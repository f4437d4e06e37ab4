// The perk chest: a breakable box in the chest's colours, the perk's name and a rarity plate over
// it once it breaks. Tuning comes from templates/PerkChest.json.
#include "engine/core/GameObject.hpp"
#include "engine/data/TemplateRegistry.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/WorldText.hpp"
#include "game/player/perks/chest/ChestRVPerks.hpp"
#include "game/stage/LookAtCamera.hpp"
#include "game/stage/hazards/BreakableObject.hpp"
#include "game/stage/hazards/HazardLooks.hpp"
#include "game/toolkit/visual/LabelSize.hpp"

namespace game {
namespace {

// Initialising this constant runs the lambda, and that call is what registers the builder under
// "PerkChest"; the stored true merely gives the initialiser a value.
const bool registered = [] {
  engine::TemplateRegistry::RegisterGlobal("PerkChest", [](engine::TemplateBuilder& b) {
    engine::GameObject* root = b.CreateRoot("PerkChest");
    BreakableObject* breakable = HazardLooks::Breakable(
        b, *root, engine::Mesh::Box({1.1f, 0.8f, 0.8f}),
        {HazardLooks::Look("Chest_2", {0.45f, 0.25f, 0.5f, 1}), HazardLooks::Look("Chest_1", {0.58f, 0.33f, 0.66f, 1}),
         HazardLooks::Look("Chest_0", {0.66f, 0.4f, 0.9f, 1})},
        1.4f, 0.6f);
    // With a box centred on its origin, 0.8 high, a lift of 0.4 sets its underside on the root's
    // own height. The lid at 0.86, 0.16 high, then spans 0.78 to 0.94 and overlaps the box top by
    // 0.02, so no gap shows. Change these numbers together.
    breakable->visualBase->transform().SetLocalPosition(engine::Vector3(0, 0.4f, 0));
    engine::MeshRenderer* lid =
        HazardLooks::AddModel(*root, "Lid", engine::Mesh::Box({1.16f, 0.16f, 0.86f}), {1, 0.78f, 0.24f, 1});
    lid->transform().SetLocalPosition(engine::Vector3(0, 0.86f, 0));
    auto* chest = root->AddComponent<ChestRVPerks>();
    chest->breakableObject.Reset(breakable);

    engine::MeshRenderer* plate =
        HazardLooks::AddModel(*root, "FramePerk", engine::Mesh::Box({1.6f, 0.5f, 0.05f}), {1, 1, 1, 1});
    plate->transform().SetLocalPosition(engine::Vector3(0, 2.2f, 0));
    plate->gameObject().AddComponent<LookAtCamera>();
    // Plate and label share the point 2.2 above the root and both start inactive, so a chest that
    // is still whole shows neither. The chest gets references to their components and can reach
    // them while they are off.
    plate->gameObject().SetActive(false);
    chest->FramePerk.Reset(plate);
    engine::GameObject* label = b.CreateChild(*root, "IconPerk");
    label->transform().SetLocalPosition(engine::Vector3(0, 2.2f, 0));
    auto* text = label->AddComponent<engine::WorldText>();
    text->size = 0.35f;
    text->minPixelHeight = kMinLabelPixels;
    label->SetActive(false);
    chest->iconPerk.Reset(text);
    return root;
  });
  return true;
}();

}  // namespace
}  // namespace game
