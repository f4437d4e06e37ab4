// The stage props' templates: a breakable crate, the explosive barrel, the barricade and the air
// strike's effect. Their tuning is data (templates/<name>.json).
#include "engine/camera/Impulse.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/data/TemplateRegistry.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "game/snake/SnakeColliders.hpp"
#include "game/stage/hazards/BarricadeBuilder.hpp"
#include "game/stage/hazards/BreakableObject.hpp"
#include "game/stage/hazards/ExplosiveBarrel.hpp"
#include "game/stage/hazards/HazardLooks.hpp"
#include "game/stage/hazards/HealthBarLabel.hpp"

namespace game {
namespace {

// Makes a child with a particle system that waits to be played. `burst` has two meanings, chosen
// by `loop`: a looping effect uses it as its emission rate, a one-off effect as the size of a
// single burst at time 0. So 20 with loop on is a steady rate of 20, while 60 with loop off is a
// rate of 0 and 60 particles at once.
engine::ParticleSystem* Particles(engine::TemplateBuilder& b, engine::GameObject& parent, const char* name,
                                  float duration, float lifetime, float speed, float size, int burst,
                                  const engine::Color& from, const engine::Color& to, bool loop) {
  engine::GameObject* g = b.CreateChild(parent, name);
  auto* ps = g->AddComponent<engine::ParticleSystem>();
  ps->main.duration = duration;
  ps->main.loop = loop;
  // An effect that should run as soon as it appears has to switch this back on after the call, as
  // the smoke below does.
  ps->main.playOnAwake = false;
  ps->main.startLifetime = lifetime;
  ps->main.startSpeed = speed;
  ps->main.startSize = size;
  ps->main.startColor = engine::MinMaxGradient(from, to);
  ps->emission.rateOverTime = loop ? static_cast<float>(burst) : 0.0f;
  if (!loop) ps->emission.SetBursts({engine::Burst{0, burst, 1, 0.01f, 1}});
  ps->shape.shapeType = engine::ShapeType::Sphere;
  return ps;
}

// Registration happens in this constant's initialiser, during static initialisation, so no
// function has to be called for it. The returned value only gives the constant something to hold.
const bool registered = [] {
  using engine::Color;
  engine::TemplateRegistry::RegisterGlobal("Crate", [](engine::TemplateBuilder& b) {
    engine::GameObject* root = b.CreateRoot("Crate");
    // The looks run from most damaged to intact: Crate_3 is the darkest and first, Crate_0 the
    // lightest and last. Reordering them would show a fresh crate as a broken one.
    BreakableObject* crate = HazardLooks::Breakable(
        b, *root, engine::Mesh::Box({0.9f, 0.9f, 0.9f}),
        {HazardLooks::Look("Crate_3", {0.35f, 0.22f, 0.12f, 1}), HazardLooks::Look("Crate_2", {0.5f, 0.33f, 0.18f, 1}),
         HazardLooks::Look("Crate_1", {0.62f, 0.43f, 0.24f, 1}), HazardLooks::Look("Crate_0", {0.74f, 0.54f, 0.3f, 1})},
        1.2f, 0.5f);
    // Half the box's height of 0.9, so a box centred on its own origin spans 0 to 0.9 and stays
    // under the bar at 1.2. The root itself stays at the point where the prop is placed.
    crate->visualBase->transform().SetLocalPosition(engine::Vector3(0, 0.45f, 0));
    return root;
  });

  engine::TemplateRegistry::RegisterGlobal("ExplosiveBarrel", [](engine::TemplateBuilder& b) {
    engine::GameObject* root = b.CreateRoot("ExplosiveBarrel");
    // Made first, because the barrel component below is linked to both this breakable and its
    // visual base.
    BreakableObject* breakable = HazardLooks::Breakable(
        b, *root, engine::Mesh::Cylinder(0.35f, 0.9f, 16),
        {HazardLooks::Look("Barrel_1", {0.7f, 0.1f, 0.05f, 1}), HazardLooks::Look("Barrel_0", {0.85f, 0.15f, 0.1f, 1})},
        1.3f, 0.45f);
    breakable->visualBase->transform().SetLocalPosition(engine::Vector3(0, 0.45f, 0));
    root->AddComponent<engine::ImpulseSource>();
    auto* barrel = root->AddComponent<ExplosiveBarrel>();
    barrel->breakableObject.Reset(breakable);
    barrel->barrelMesh.Reset(breakable->visualBase.Get());
    barrel->wickOnFire =
        Particles(b, *root, "Wick", 1, 0.4f, 0.8f, 0.08f, 20, Color(1, 0.8f, 0.2f, 1), Color(1, 0.3f, 0.05f, 1), true);
    // Just above the top of the barrel, which is 0.9 high.
    barrel->wickOnFire->transform().SetLocalPosition(engine::Vector3(0, 1, 0));
    barrel->vfxExplosion = Particles(b, *root, "Explosion", 1, 0.8f, 6, 0.5f, 60, Color(1, 0.6f, 0.1f, 1),
                                     Color(0.3f, 0.3f, 0.3f, 1), false);
    // The radius ring and its fill lie flat on the ground; scaled to the blast's size when shown.
    engine::GameObject* ring = b.CreateChild(*root, "RangeRing");
    ring->transform().SetLocalRotation(engine::Euler(engine::Vector3(90, 0, 0)));
    // Zero in x and y keeps the ring invisible until it is scaled up. The node is turned a quarter
    // about x, so its x and y span the ground and z is the thickness, which stays at 1.
    ring->transform().SetLocalScale(engine::Vector3(0, 0, 1));
    // The model's turn of -90 cancels the node's 90, so the cylinder's axis is upright again and
    // the disc lies flat.
    HazardLooks::AddModel(*ring, "Ring", engine::Mesh::Cylinder(2.66f, 0.02f, 32), {1, 0.2f, 0.1f, 0.35f})
        ->transform()
        .SetLocalRotation(engine::Euler(engine::Vector3(-90, 0, 0)));
    engine::GameObject* filler = b.CreateChild(*root, "RangeFill");
    filler->transform().SetLocalRotation(engine::Euler(engine::Vector3(90, 0, 0)));
    filler->transform().SetLocalScale(engine::Vector3(0, 0, 1));
    // Slightly thicker than the ring (0.03 against 0.02), so the faces of the two discs don't
    // coincide and flicker where they overlap.
    HazardLooks::AddModel(*filler, "Fill", engine::Mesh::Cylinder(2.66f, 0.03f, 32), {1, 0.45f, 0.1f, 0.35f})
        ->transform()
        .SetLocalRotation(engine::Euler(engine::Vector3(-90, 0, 0)));
    barrel->visualRangeRingPfb.Reset(ring);
    barrel->visualRangeFillerPfb.Reset(filler);
    return root;
  });

  engine::TemplateRegistry::RegisterGlobal("Barricade", [](engine::TemplateBuilder& b) {
    engine::GameObject* root = b.CreateRoot("Barricade");
    root->AddComponent<Barricade>();
    engine::GameObject* model = b.CreateChild(*root, "Model");
    HazardLooks::AddModel(*model, "Planks", engine::Mesh::Box({2, 0.8f, 0.3f}), {0.5f, 0.35f, 0.2f, 1});
    // Sits on the child with the mesh, so the look has a transform of its own apart from the
    // root's Barricade.
    model->AddComponent<BarricadeVisual>();
    return root;
  });

  engine::TemplateRegistry::RegisterGlobal("AirStrikeEffect", [](engine::TemplateBuilder& b) {
    engine::GameObject* root = b.CreateRoot("AirStrikeEffect");
    engine::ParticleSystem* smoke = Particles(b, *root, "Smoke", 5, 1.5f, 2, 0.6f, 30, Color(0.9f, 0.5f, 0.2f, 1),
                                              Color(0.4f, 0.4f, 0.4f, 1), true);
    // Nothing else in this template starts the smoke, so it has to play by itself.
    smoke->main.playOnAwake = true;
    return root;
  });
  return true;
}();

}  // namespace
}  // namespace game
