// The helper minions' templates: the two helpers (their tuning and colours from the assets of the
// same names), their shot and its two hit effects.
#include <nlohmann/json.hpp>

#include "engine/anim/Animator.hpp"
#include "engine/anim/AnimatorControllerAsset.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/data/ClassRegistry.hpp"
#include "engine/data/FieldReader.hpp"
#include "engine/data/Resources.hpp"
#include "engine/data/TemplateRegistry.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/MeshFilter.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "game/core/GameLayers.hpp"
#include "game/stage/helpers/MinionHelper.hpp"
#include "game/stage/helpers/MinionLooks.hpp"
#include "game/stage/helpers/MinionProjectile.hpp"

namespace game {

COILFIRE_REGISTER_CLASS(MinionTemplateConfig, engine::Asset);
COILFIRE_REGISTER_CLASS(MinionShotConfig, engine::Asset);

namespace {

// Adds one coloured part as a child of parent. It gets a mesh and a material of its own but no
// collider, so these parts are for show and take no hits themselves.
engine::GameObject* Solid(engine::TemplateBuilder& b, engine::GameObject& parent, const char* name,
                          engine::MeshPtr mesh, const engine::Color& color, const engine::Vector3& at) {
  engine::GameObject* g = b.CreateChild(parent, name);
  g->transform().SetLocalPosition(at);
  g->AddComponent<engine::MeshFilter>(std::move(mesh));
  auto* r = g->AddComponent<engine::MeshRenderer>();
  engine::MaterialPtr look = engine::Material::Create(nullptr, name);
  look->SetColor("_Color", color);
  r->SetSharedMaterial(look);
  return g;
}

// The name serves twice, as the root's name and as the key of the config asset, so each helper
// reads its tuning from the asset that shares its template's name.
engine::GameObject* Helper(engine::TemplateBuilder& b, const char* name) {
  engine::GameObject* root = b.CreateRoot(name);
  auto* helper = root->AddComponent<MinionHelper>();
  MinionTemplateConfig fallback;
  const MinionTemplateConfig* config = engine::Resources::Load<MinionTemplateConfig>(name);
  // Without the asset the defaults of MinionTemplateConfig apply. config may then point at the
  // local fallback, so the pointer must not be kept beyond this function.
  if (!config) config = &fallback;

  helper->type = config->type;
  helper->damageBase = config->damageBase;
  helper->initialPercentage = config->initialPercentage;
  helper->levalUpPercentage = config->levalUpPercentage;
  helper->speed = config->speed;
  helper->shootRate = config->shootRate;
  helper->followingTarget = config->followingTarget;
  // The pool is filled through the field reader from a small JSON object built here, so its keys
  // must match the names the pool reads.
  engine::FieldReader pool(std::string(name) + " (shot pool)");
  pool.ReadObject(nlohmann::json{{"_amount", config->shotPoolSize}, {"_original", config->shot.name()}},
                  helper->projectilePool);
  helper->projectilePool.SetParent(&root->transform());

  // A short body with a round head and a gun held forward; the look turns with the root.
  const float h = config->height;
  engine::GameObject* model = b.CreateChild(*root, "Model");
  auto* animator = model->AddComponent<engine::Animator>();
  animator->controller = config->animator;
  // Sizes follow the height h. With h = 1 the body is 0.6 tall and centred at 0.3, so it stands on
  // the ground; the head is centred at 0.77 with radius 0.2 and sinks 0.03 into the body, which
  // leaves no gap at any height.
  Solid(b, *model, "Body", engine::Mesh::Cylinder(0.22f, h * 0.6f, 12), config->bodyColor, {0, h * 0.3f, 0});
  Solid(b, *model, "Head", engine::Mesh::Sphere(0.2f, 12, 8), config->headColor, {0, h * 0.6f + 0.17f, 0});
  engine::GameObject* gun =
      Solid(b, *model, "Gun", engine::Mesh::Box({0.1f, 0.1f, 0.45f}), config->gunColor, {0.2f, h * 0.5f, 0.2f});
  // The gun is 0.45 long and centred on its own origin, so its front face is at 0.225. The shoot
  // point at 0.25 lies just ahead of it, and as a child of the gun it moves with it.
  engine::GameObject* muzzle = b.CreateChild(*gun, "ShootPoint");
  muzzle->transform().SetLocalPosition(engine::Vector3(0, 0, 0.25f));
  helper->shootPoint.Reset(muzzle);
  return root;
}

engine::GameObject* Shot(engine::TemplateBuilder& b) {
  engine::GameObject* root = b.CreateRoot("MinionShot");
  MinionShotConfig fallback;
  const MinionShotConfig* config = engine::Resources::Load<MinionShotConfig>(MinionShotConfig::kName);
  if (!config) config = &fallback;
  root->SetLayer(GameLayers::kProjectile);  // with the gunner's shots: blasts and other shots skip it
  auto* shot = root->AddComponent<MinionProjectile>();
  shot->vfxHitNormal = config->vfxHitNormal;
  shot->vfxHitObstacle = config->vfxHitObstacle;
  shot->maxLifetime = config->maxLifetime;
  // A trigger, because MinionProjectile takes its contacts in OnTriggerEnter and moves by setting
  // its position; a shot should report what it touches, not push it.
  root->AddComponent<engine::SphereCollider>(config->radius)->isTrigger = true;
  // Uses the collider's radius and centre, so the visible bolt matches the reach of the shot.
  Solid(b, *root, "Bolt", engine::Mesh::Sphere(config->radius, 8, 6), config->color, {0, 0, 0});
  return root;
}

// Builds a one-shot effect: no continuous emission and no loop, just one burst of count particles
// at the start. At speed 4 for 0.3 seconds a particle travels about 1.2 units. Keep duration plus
// lifetime, 0.6 here, below MinionProjectile::kHitEffectLifetime, or the effect is destroyed while
// still visible.
engine::GameObject* Spark(engine::TemplateBuilder& b, const char* name, const engine::Color& from,
                          const engine::Color& to, int count) {
  engine::GameObject* root = b.CreateRoot(name);
  auto* ps = root->AddComponent<engine::ParticleSystem>();
  ps->main.duration = 0.3f;
  ps->main.loop = false;
  ps->main.playOnAwake = true;
  ps->main.startLifetime = 0.3f;
  ps->main.startSpeed = 4;
  ps->main.startSize = 0.12f;
  ps->main.startColor = engine::MinMaxGradient(from, to);
  ps->emission.rateOverTime = 0;
  ps->emission.SetBursts({engine::Burst{0, count, 1, 0.01f, 1}});
  ps->shape.shapeType = engine::ShapeType::Sphere;
  return root;
}

}  // namespace

// Helper needs a name besides the builder, so a lambda supplies it; Shot takes only the builder
// and is registered directly.
COILFIRE_REGISTER_TEMPLATE("Minion_Rob", [](engine::TemplateBuilder& b) { return Helper(b, "Minion_Rob"); });
COILFIRE_REGISTER_TEMPLATE("Minion_Ot", [](engine::TemplateBuilder& b) { return Helper(b, "Minion_Ot"); });
COILFIRE_REGISTER_TEMPLATE("MinionShot", Shot);
COILFIRE_REGISTER_TEMPLATE("MinionHitVFX", [](engine::TemplateBuilder& b) {
  return Spark(b, "MinionHitVFX", {1, 0.95f, 0.5f, 1}, {1, 0.6f, 0.2f, 1}, 8);
});
// Fewer and duller particles than the normal hit, so a shot stopped by an obstacle looks different
// from one that did damage.
COILFIRE_REGISTER_TEMPLATE("MinionObstacleVFX", [](engine::TemplateBuilder& b) {
  return Spark(b, "MinionObstacleVFX", {0.7f, 0.7f, 0.7f, 1}, {0.4f, 0.35f, 0.3f, 1}, 6);
});

}  // namespace game
