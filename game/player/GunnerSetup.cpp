/*
 * Assembles the gunner from the GunnerConfig asset and registers the templates for its effects and
 * floating numbers. Build makes the child objects first and then adds the components that refer to
 * them: GunnerLook gets the barrel, PlayerWeapons the attack point, and PlayerAnimations the aim
 * line, the altar and the animator. The templates are registered during static initialisation,
 * apart from any call of Build.
 */
#include "game/player/GunnerSetup.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/data/ClassRegistry.hpp"
#include "engine/data/Resources.hpp"
#include "engine/data/TemplateRegistry.hpp"
#include "engine/render/LineRenderer.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/MeshFilter.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/WorldText.hpp"
#include "game/core/GameLayers.hpp"
#include "game/data/economy/GunsService.hpp"
#include "game/data/save/GunsData.hpp"
#include "game/player/GunModels.hpp"
#include "game/player/GunnerLook.hpp"
#include "game/player/PlayerAnimations.hpp"
#include "game/player/PlayerWeapons.hpp"
#include "game/player/aim/AimLine.hpp"

namespace game {

COILFIRE_REGISTER_CLASS(GunnerConfig, engine::Asset);

namespace {

// Makes a child object with a mesh in a single colour. The name goes to both the object and its
// material, and each call creates a new material, so one solid's colour does not affect another's.
// The object is returned so that the caller can hang children on it or switch it off.
engine::GameObject* Solid(engine::World& world, engine::GameObject& parent, const char* name, engine::MeshPtr mesh,
                          const engine::Color& color, const engine::Vector3& localPosition) {
  engine::GameObject* g = world.CreateGameObject(name, &parent.transform());
  g->transform().SetLocalPosition(localPosition);
  g->AddComponent<engine::MeshFilter>(std::move(mesh));
  auto* r = g->AddComponent<engine::MeshRenderer>();
  engine::MaterialPtr look = engine::Material::Create(nullptr, name);
  look->SetColor("_Color", color);
  r->SetSharedMaterial(look);
  return g;
}

// A one-shot burst that plays as soon as it is made.
engine::GameObject* Burst(engine::TemplateBuilder& b, const char* name, float duration, int count,
                          const engine::Color& from, const engine::Color& to, float speed) {
  engine::GameObject* root = b.CreateRoot(name);
  auto* ps = root->AddComponent<engine::ParticleSystem>();
  ps->main.duration = duration;
  ps->main.loop = false;
  ps->main.playOnAwake = true;
  // Particles live for less than the duration, 0.96 of 1.2 seconds for the upgrade effect, because
  // PlayerAnimations destroys the object after main.duration and would cut longer lives short.
  ps->main.startLifetime = duration * 0.8f;
  ps->main.startSpeed = speed;
  ps->main.startSize = 0.25f;
  ps->main.startColor = engine::MinMaxGradient(from, to);
  // No steady emission, so the particles come from the burst alone.
  ps->emission.rateOverTime = 0;
  ps->emission.SetBursts({engine::Burst{0, count, 1, 0.01f, 1}});
  ps->shape.shapeType = engine::ShapeType::Circle;
  return root;
}

const bool templatesRegistered = [] {
  using engine::Color;
  // The names of the three effects are also the defaults of the vfx fields in GunnerConfig, so a
  // rename has to be made in both places.
  engine::TemplateRegistry::RegisterGlobal("GunnerUpgradedVFX", [](engine::TemplateBuilder& b) {
    return Burst(b, "GunnerUpgradedVFX", 1.2f, 30, Color(1, 0.85f, 0.2f, 1), Color(1, 1, 1, 1), 3);
  });
  engine::TemplateRegistry::RegisterGlobal("GunnerHealVFX", [](engine::TemplateBuilder& b) {
    return Burst(b, "GunnerHealVFX", 1.0f, 18, Color(0.4f, 1, 0.5f, 1), Color(0.7f, 1, 0.8f, 1), 1.5f);
  });
  engine::TemplateRegistry::RegisterGlobal("GunnerRegenVFX", [](engine::TemplateBuilder& b) {
    return Burst(b, "GunnerRegenVFX", 0.8f, 8, Color(0.5f, 0.9f, 1, 1), Color(0.8f, 1, 1, 1), 1);
  });
  // The gunner's floating numbers: red for damage, green for healing.
  auto number = [](engine::TemplateBuilder& b, const char* name, Color color) {
    engine::GameObject* root = b.CreateRoot(name);
    auto* text = root->AddComponent<engine::WorldText>();
    text->color = color;
    text->size = 0.6f;
    text->minPixelHeight = 22;
    return root;
  };
  // The helper is captured by value because it is a local of this initialiser and is gone once
  // registration ends.
  engine::TemplateRegistry::RegisterGlobal("PlayerDamageNumber", [number](engine::TemplateBuilder& b) {
    return number(b, "PlayerDamageNumber", Color(1, 0.3f, 0.25f, 1));
  });
  engine::TemplateRegistry::RegisterGlobal("PlayerHealNumber", [number](engine::TemplateBuilder& b) {
    return number(b, "PlayerHealNumber", Color(0.35f, 1, 0.45f, 1));
  });
  return true;
}();

}  // namespace

void GunnerSetup::Build(engine::World& world, engine::GameObject& gunner) {
  (void)templatesRegistered;
  auto* config = world.Service<engine::Resources>().LoadAsset<GunnerConfig>(kConfigName);
  // Nothing has been created yet, so a missing asset leaves the gunner object as it was.
  if (!config) {
    engine::Log::Error("GunnerSetup: the asset \"", kConfigName, "\" is missing; the gunner has no weapons");
    return;
  }

  // The model pivots at the feet so that it falls over and hops as a whole.
  engine::GameObject* model = world.CreateGameObject("Model", &gunner.transform());
  // Centred at half its height of 1.1, so the cylinder stands on the model's origin.
  Solid(world, *model, "Body", engine::Mesh::Cylinder(0.32f, 1.1f, 16), config->bodyColor, {0, 0.55f, 0});
  Solid(world, *model, "Head", engine::Mesh::Sphere(0.24f), config->headColor, {0, 1.38f, 0});
  // The arm takes x and y from the attack point, so the gun stays in line with it when the config
  // changes; only the depth is fixed.
  engine::GameObject* arm = Solid(world, *model, "Arm", engine::Mesh::Box({0.14f, 0.14f, 0.5f}), config->bodyColor,
                                  {config->attackPoint.x, config->attackPoint.y, 0.2f});
  // The barrel holds the equipped gun's model; it kicks back as a whole.
  engine::GameObject* barrel = world.CreateGameObject("Barrel", &arm->transform());
  // GunnerLook records this as the rest position in its Start and sets the barrel from it
  // afterwards, so a later move of the barrel by other code would be overwritten.
  barrel->transform().SetLocalPosition({0, 0.04f, 0.2f});
  // With no gun equipped, the barrel shows the starting gun.
  const GunsService::Selector* equipped = GunsService::EquippedGun();
  GunModels::Build(world, *barrel, equipped ? equipped->SelectedTypeName : std::string(GunsData::kStartingGun));
  auto* animator = model->AddComponent<engine::Animator>();
  // Either the asset or the controller inside it can be missing. The build goes on in both cases,
  // and GunnerLook leaves the pose alone while the animator has no controller.
  if (config->animator && config->animator->Get()) {
    animator->SetRuntimeAnimatorController(config->animator->Get());
  } else {
    engine::Log::Error("GunnerSetup: ", kConfigName, ".animator names no usable animator controller (\"",
                       config->animator.name(), "\"); the gunner stands still");
  }
  auto* look = model->AddComponent<GunnerLook>();
  look->animator.Reset(animator);
  // The body is the whole model and not the "Body" cylinder, so the head, arm and gun follow each
  // tilt and hop.
  look->body.Reset(model);
  look->barrel.Reset(barrel);

  // A child of the gunner and not of the model, so the point stays still while GunnerLook moves
  // the model.
  engine::GameObject* point = world.CreateGameObject("AttackPoint", &gunner.transform());
  point->transform().SetLocalPosition(config->attackPoint);

  // The aim line runs along the ground from under the gun; its child's Y axis points down the
  // aim, so AimLine's scale and offset set the reach.
  engine::GameObject* aim = world.CreateGameObject("AimLine", &gunner.transform());
  aim->transform().SetLocalPosition(engine::Vector3(config->attackPoint.x, 0.05f, config->attackPoint.z));
  auto* aimLine = aim->AddComponent<AimLine>();
  aimLine->defaultLength = config->aimLineLength;
  // The shift turns the layer number into a mask with only that layer's bit set.
  aimLine->collisionLayers = 1 << GameLayers::kObstacle;
  engine::GameObject* lineObject = world.CreateGameObject("Line", &aim->transform());
  lineObject->transform().SetLocalRotation(glm::angleAxis(glm::radians(90.0f), engine::Vector3(1, 0, 0)));
  auto* line = lineObject->AddComponent<engine::LineRenderer>();
  // The points are in the line object's own space, so scaling or moving that object changes the
  // drawn line.
  line->useWorldSpace = false;
  line->startWidth = 0.06f;
  line->endWidth = 0.02f;
  line->startColor = config->aimLineColor;
  // The same colour with zero alpha, so the line fades out towards its end.
  line->endColor = engine::Color(config->aimLineColor.r, config->aimLineColor.g, config->aimLineColor.b, 0);
  // Half a unit long and ending at the object's origin: a y scale of 10 would draw it 5 units
  // long.
  line->SetPositions({{0, -0.5f, 0}, {0, 0, 0}});
  aimLine->aimLineTransform.Reset(lineObject);

  engine::GameObject* altar = Solid(world, gunner, "VictoryAltar", engine::Mesh::Cylinder(0.8f, 0.05f, 24),
                                    engine::Color(1, 0.85f, 0.3f, 1), {0, 0.02f, 0});
  // Hidden until PlayerAnimations switches it on at victory.
  altar->SetActive(false);

  auto* weapons = gunner.AddComponent<PlayerWeapons>();
  weapons->weaponsPrefab = config->weaponsPrefab;
  weapons->attackPoint.Reset(point);

  auto* animations = gunner.AddComponent<PlayerAnimations>();
  // This is the drawn line and not its "AimLine" parent, so hiding it leaves the parent with the
  // AimLine component active.
  animations->aimLine.Reset(lineObject);
  animations->vfxAltar.Reset(altar);
  animations->vfxUpgraded = config->vfxUpgraded;
  animations->vfxHeal = config->vfxHeal;
  animations->vfxHealRegen = config->vfxHealRegen;
  // Given directly, which spares PlayerAnimations the search through its children.
  animations->anim.Reset(animator);
}

}  // namespace game
