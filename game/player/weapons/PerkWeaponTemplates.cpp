// The perk weapons' projectiles and the molotov's fire: plain solids in the game's look, each a
// trigger on the perk projectile layer where it touches things. Effects, colours and curves come
// from templates/<name>.json.
#include "engine/core/GameObject.hpp"
#include "engine/data/TemplateRegistry.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/MeshFilter.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/TrailRenderer.hpp"
#include "game/core/GameLayers.hpp"
#include "game/player/weapons/boomerang/Boomerang.hpp"
#include "game/player/weapons/grenade/Grenade.hpp"
#include "game/player/weapons/molotov/DamageArea.hpp"
#include "game/player/weapons/molotov/Molotov.hpp"
#include "game/player/weapons/pinball/Pinball.hpp"
#include "game/player/weapons/shuriken/Shuriken.hpp"
#include "game/stage/hazards/HazardLooks.hpp"

namespace game {
namespace {

using engine::Color;
using engine::Vector3;

// A coloured solid in the props' plain look.
engine::GameObject* Solid(engine::GameObject& parent, const char* name, engine::MeshPtr mesh, const Color& color,
                          const Vector3& at = Vector3(0)) {
  engine::GameObject* g = &HazardLooks::AddModel(parent, name, std::move(mesh), color)->gameObject();
  g->transform().SetLocalPosition(at);
  return g;
}

// The root takes the template's own name. A radius of 0 leaves out both the layer and the
// collider, as for the grenade, the molotov and its fire; a positive one makes the root a trigger
// on the perk projectile layer.
engine::GameObject* Root(engine::TemplateBuilder& b, float triggerRadius) {
  engine::GameObject* root = b.CreateRoot(b.templateName());
  if (triggerRadius > 0) {
    root->SetLayer(GameLayers::kPerkProjectile);
    root->AddComponent<engine::SphereCollider>(triggerRadius)->isTrigger = true;
  }
  return root;
}

void Trail(engine::TemplateBuilder& b, engine::GameObject& root, const Color& color, float width) {
  auto* trail = b.CreateChild(root, "Trail")->AddComponent<engine::TrailRenderer>();
  trail->time = 0.25f;
  trail->startWidth = width;
  trail->endWidth = 0;
  trail->startColor = color;
  // The end keeps the start's colour with alpha 0, so the tail fades without shifting hue while it
  // narrows to nothing.
  trail->endColor = Color(color.r, color.g, color.b, 0);
  trail->minVertexDistance = 0.05f;
  // Disabled in the template, so a new copy draws no streak until its trail is enabled.
  trail->SetEnabled(false);
}

// A flame that burns for as long as its object is on.
engine::GameObject* Flames(engine::TemplateBuilder& b, engine::GameObject& parent, const char* name, float radius,
                           int rate) {
  engine::GameObject* g = b.CreateChild(parent, name);
  auto* ps = g->AddComponent<engine::ParticleSystem>();
  ps->main.duration = 1;
  ps->main.loop = true;
  ps->main.playOnAwake = true;
  ps->main.startLifetime = 0.6f;
  ps->main.startSpeed = 1.2f;
  ps->main.startSize = 0.35f;
  ps->main.startColor = engine::MinMaxGradient(Color(1, 0.85f, 0.25f, 1), Color(1, 0.3f, 0.05f, 1));
  // With a lifetime of 0.6 seconds, a rate of 24 keeps about 14 particles alive, 40 about 24 and
  // 60 about 36. Raising the lifetime raises these numbers too.
  ps->emission.rateOverTime = static_cast<float>(rate);
  ps->shape.shapeType = engine::ShapeType::Circle;
  ps->shape.radius = radius;
  g->transform().SetLocalPosition(Vector3(0, 0.35f, 0));
  // Turning -90 degrees about x points the local z axis upwards, so the circle the flames start
  // from lies flat on the ground and they rise from it.
  g->transform().SetLocalRotation(glm::angleAxis(glm::radians(-90.0f), Vector3(1, 0, 0)));
  return g;
}

// Six builders are registered as a side effect of initialising this constant. The names must match
// those the templates are asked for by, since b.templateName() also names the root.
const bool registered = [] {
  engine::TemplateRegistry::RegisterGlobal("Pinball", [](engine::TemplateBuilder& b) {
    engine::GameObject* root = Root(b, 0.3f);
    engine::GameObject* ball = Solid(*root, "Ball", engine::Mesh::Sphere(0.5f), Color(0.9f, 0.9f, 0.95f, 1));
    // The scale halves the mesh, so its 0.5 becomes 0.25, a little inside the 0.3 trigger. The
    // ball is a child, so turning it leaves the root unturned.
    ball->transform().SetLocalScale(Vector3(0.5f));
    auto* p = root->AddComponent<Pinball>();
    p->ball.Reset(ball);
    return root;
  });
  engine::TemplateRegistry::RegisterGlobal("Grenade", [](engine::TemplateBuilder& b) {
    engine::GameObject* root = Root(b, 0);
    engine::GameObject* body = Solid(*root, "Body", engine::Mesh::Sphere(0.16f), Color(0.3f, 0.42f, 0.2f, 1));
    // Hangs from the body, not the root, so it follows when the body turns.
    Solid(*body, "Pin", engine::Mesh::Box({0.08f, 0.1f, 0.08f}), Color(0.75f, 0.75f, 0.7f, 1), {0, 0.17f, 0});
    root->AddComponent<Grenade>();
    return root;
  });
  engine::TemplateRegistry::RegisterGlobal("Molotov", [](engine::TemplateBuilder& b) {
    engine::GameObject* root = Root(b, 0);
    // An empty parent for glass and rag: one reference to it is enough to move, turn or hide the
    // bottle as a whole.
    engine::GameObject* bottle = b.CreateChild(*root, "Bottle");
    Solid(*bottle, "Glass", engine::Mesh::Cylinder(0.1f, 0.3f, 12), Color(0.35f, 0.6f, 0.3f, 1));
    Solid(*bottle, "Rag", engine::Mesh::Box({0.06f, 0.12f, 0.06f}), Color(1, 0.55f, 0.1f, 1), {0, 0.2f, 0});
    auto* m = root->AddComponent<Molotov>();
    m->model.Reset(bottle);
    return root;
  });
  engine::TemplateRegistry::RegisterGlobal("DamageArea", [](engine::TemplateBuilder& b) {
    engine::GameObject* root = Root(b, 0);
    // A bottle leaves its fire a little under the segment's centre: the burning ground lies above.
    engine::GameObject* center = Solid(*root, "CenterPoint", engine::Mesh::Cylinder(1, 0.02f, 32),
                                       Color(0.95f, 0.4f, 0.08f, 1), Vector3(0, 0.33f, 0));
    auto* area = root->AddComponent<DamageArea>();
    area->centerPoint.Reset(center);
    // The order runs from small to large, with radii 0.8, 1.3 and 1.8, so an index into this list
    // stands for a size. Keep the order when changing the flames.
    area->vfxFireArea = {engine::Ref<engine::GameObject>(Flames(b, *root, "FireSmall", 0.8f, 24)),
                         engine::Ref<engine::GameObject>(Flames(b, *root, "FireMedium", 1.3f, 40)),
                         engine::Ref<engine::GameObject>(Flames(b, *root, "FireLarge", 1.8f, 60))};
    return root;
  });
  engine::TemplateRegistry::RegisterGlobal("Shuriken", [](engine::TemplateBuilder& b) {
    engine::GameObject* root = Root(b, 0.3f);
    const Color steel(0.78f, 0.82f, 0.9f, 1);
    // Two equal bars at right angles and the same height make a four-pointed star, 0.55 across in
    // both directions. The trail hangs from the root beside them.
    Solid(*root, "BladeA", engine::Mesh::Box({0.55f, 0.03f, 0.12f}), steel, {0, 0.25f, 0});
    Solid(*root, "BladeB", engine::Mesh::Box({0.12f, 0.03f, 0.55f}), steel, {0, 0.25f, 0});
    Trail(b, *root, Color(0.6f, 0.8f, 1, 0.8f), 0.15f);
    root->AddComponent<Shuriken>();
    return root;
  });
  engine::TemplateRegistry::RegisterGlobal("Boomerang", [](engine::TemplateBuilder& b) {
    engine::GameObject* root = Root(b, 0.4f);
    engine::GameObject* model = b.CreateChild(*root, "Model");
    model->transform().SetLocalPosition(Vector3(0, 0.2f, 0));
    // Spins about its own forward axis: the arms lie across it.
    model->transform().SetLocalRotation(glm::angleAxis(glm::radians(90.0f), Vector3(1, 0, 0)));
    const Color wood(0.85f, 0.55f, 0.25f, 1);
    // The arms are tilted by opposite angles and shifted to opposite sides, which makes a V. For
    // ArmA, half its length of 0.25 at 35 degrees reaches about 0.20 sideways and 0.14 up, so its
    // inner end lies near x = -0.02 and ArmB's near 0.02: they overlap at the bend. The model's 90
    // degree turn then lays the V flat, with its open side towards the root's forward axis.
    Solid(*model, "ArmA", engine::Mesh::Box({0.5f, 0.1f, 0.04f}), wood, {0.18f, 0.1f, 0})
        ->transform()
        .SetLocalRotation(glm::angleAxis(glm::radians(35.0f), Vector3(0, 0, 1)));
    Solid(*model, "ArmB", engine::Mesh::Box({0.5f, 0.1f, 0.04f}), wood, {-0.18f, 0.1f, 0})
        ->transform()
        .SetLocalRotation(glm::angleAxis(glm::radians(-35.0f), Vector3(0, 0, 1)));
    auto* boomerang = root->AddComponent<Boomerang>();
    // The tilt and the spin belong to this child, so the root's own rotation stays free for the
    // flight.
    boomerang->model.Reset(model);
    return root;
  });
  return true;
}();

}  // namespace
}  // namespace game
