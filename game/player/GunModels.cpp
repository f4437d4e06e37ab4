/*
 * Builds gun models out of boxes and cylinders and registers a template for each gun type. Shape
 * is the one table of parts: Build turns its entries into child objects, and each template calls
 * Build on a new root and then shifts the model to its middle. Registration runs during static
 * initialisation, from the constant at the end of the file.
 */
#include "game/player/GunModels.hpp"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/data/TemplateRegistry.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/MeshFilter.hpp"
#include "engine/render/MeshRenderer.hpp"

namespace game {

namespace {

using engine::Color;
using engine::Vector3;

// One solid of a gun. The position is its centre, and its length along z is size.z for a box but
// size.y for a tube; the centring in RegisterTemplates depends on both.
struct Part {
  enum class Kind { Box, Tube } kind;
  Vector3 size;  // box: its size; tube: radius, length, unused
  Vector3 position;
  Color color;
};

// Namespace-scope objects are set up in order of definition, so these colours are ready before the
// registration at the end of the file runs.
const Color kDark{0.3f, 0.32f, 0.38f, 1};
const Color kSteel{0.72f, 0.76f, 0.84f, 1};
const Color kWood{0.5f, 0.32f, 0.16f, 1};

// Names are compared exactly. PistolWeapon has no branch of its own and reaches the last return,
// as does an unknown or empty name.
std::vector<Part> Shape(const std::string& gunType) {
  using K = Part::Kind;
  if (gunType == "SMGWeapon")
    return {{K::Box, {0.12f, 0.16f, 0.5f}, {0, 0, 0.2f}, Color(0.2f, 0.3f, 0.55f, 1)},
            {K::Box, {0.08f, 0.22f, 0.1f}, {0, -0.16f, 0.18f}, kDark},
            {K::Tube, {0.035f, 0.25f, 0}, {0, 0.03f, 0.55f}, kSteel}};
  // Neighbouring parts are placed to meet: the body ends at z = 0.25 + 0.3 = 0.55, and the barrel
  // starts at 0.8 - 0.25 = 0.55. Resizing one part means moving the other.
  if (gunType == "RifleWeapon")
    return {{K::Box, {0.1f, 0.14f, 0.6f}, {0, 0, 0.25f}, kWood},
            {K::Box, {0.1f, 0.18f, 0.25f}, {0, -0.03f, -0.15f}, kWood},
            {K::Tube, {0.03f, 0.5f, 0}, {0, 0.03f, 0.8f}, kDark}};
  // The two barrels are 0.08 apart with a radius of 0.045 each, so they overlap slightly and leave
  // no gap.
  if (gunType == "ShotgunWeapon")
    return {{K::Box, {0.14f, 0.14f, 0.35f}, {0, 0, 0.05f}, Color(0.55f, 0.18f, 0.14f, 1)},
            {K::Tube, {0.045f, 0.65f, 0}, {-0.04f, 0.03f, 0.5f}, kDark},
            {K::Tube, {0.045f, 0.65f, 0}, {0.04f, 0.03f, 0.5f}, kDark}};
  if (gunType == "MachinegunWeapon")
    return {{K::Box, {0.16f, 0.18f, 0.55f}, {0, 0, 0.2f}, Color(0.35f, 0.4f, 0.2f, 1)},
            {K::Box, {0.2f, 0.2f, 0.2f}, {0, -0.18f, 0.15f}, kDark},
            {K::Tube, {0.05f, 0.7f, 0}, {0, 0.03f, 0.8f}, kSteel}};
  if (gunType == "SniperWeapon")
    return {{K::Box, {0.09f, 0.13f, 0.6f}, {0, 0, 0.2f}, Color(0.2f, 0.35f, 0.25f, 1)},
            {K::Tube, {0.05f, 0.3f, 0}, {0, 0.13f, 0.2f}, kDark},
            {K::Tube, {0.025f, 0.8f, 0}, {0, 0.02f, 0.9f}, kDark}};
  if (gunType == "BazookaWeapon")
    return {{K::Tube, {0.13f, 1.1f, 0}, {0, 0.05f, 0.3f}, Color(0.3f, 0.55f, 0.25f, 1)},
            {K::Box, {0.08f, 0.2f, 0.1f}, {0, -0.14f, 0.1f}, kDark},
            {K::Tube, {0.16f, 0.12f, 0}, {0, 0.05f, 0.85f}, kDark}};
  return {{K::Box, {0.1f, 0.12f, 0.32f}, {0, 0.02f, 0.12f}, kDark},
          {K::Box, {0.08f, 0.18f, 0.1f}, {0, -0.1f, 0}, kWood}};
}

}  // namespace

engine::GameObject* GunModels::Build(engine::World& world, engine::GameObject& parent, const std::string& gunType) {
  engine::GameObject* root = world.CreateGameObject(kObjectPrefix + gunType, &parent.transform());
  int n = 0;
  for (const Part& p : Shape(gunType)) {
    engine::GameObject* g = world.CreateGameObject("Part" + std::to_string(n++), &root->transform());
    g->transform().SetLocalPosition(p.position);
    engine::MeshPtr mesh;
    if (p.kind == Part::Kind::Box) {
      mesh = engine::Mesh::Box(p.size);
    } else {
      mesh = engine::Mesh::Cylinder(p.size.x, p.size.y, 14);
      // The cylinder's length runs along its own y axis, and a quarter turn about x takes +y to
      // +z.
      g->transform().SetLocalRotation(glm::angleAxis(glm::radians(90.0f), Vector3(1, 0, 0)));  // along +z
    }
    g->AddComponent<engine::MeshFilter>(std::move(mesh));
    // Each part has its own material, so setting the colour does not repaint the other parts.
    engine::MaterialPtr look = engine::Material::Create(nullptr, "Gun");
    look->SetColor("_Color", p.color);
    g->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(look);
  }
  return root;
}

void GunModels::RegisterTemplates() {
  // The initialiser of a local static runs once, so later calls register nothing again.
  static const bool registered = [] {
    for (const char* type : {"PistolWeapon", "SMGWeapon", "RifleWeapon", "ShotgunWeapon", "MachinegunWeapon",
                             "SniperWeapon", "BazookaWeapon"}) {
      const std::string name = type;
      engine::TemplateRegistry::RegisterGlobal(kTemplatePrefix + name, [name](engine::TemplateBuilder& b) {
        engine::GameObject* root = b.CreateRoot(kTemplatePrefix + name);
        // Centred on its length, so that it turns about its middle.
        float front = 0, back = 0;
        // Both bounds start at 0, so the grip's origin counts as part of the length even if no
        // solid reaches it.
        for (const Part& p : Shape(name)) {
          const float half = (p.kind == Part::Kind::Box ? p.size.z : p.size.y) / 2;
          front = std::max(front, p.position.z + half);
          back = std::min(back, p.position.z - half);
        }
        // For the rifle, front is 1.05 and back is -0.15 - 0.125 = -0.275, so the model moves by
        // -0.3875 along z.
        Build(b.world(), *root, name)->transform().SetLocalPosition({0, 0, -(front + back) / 2});
        return root;
      });
    }
    return true;
  }();
  (void)registered;
}

namespace {
const bool templatesRegistered = (GunModels::RegisterTemplates(), true);
}  // namespace

}  // namespace game
