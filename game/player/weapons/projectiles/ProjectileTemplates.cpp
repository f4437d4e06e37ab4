// The guns' projectiles: a glowing bullet and a rocket, each a trigger sphere on the projectile
// layer with three trail children (normal, critical, ricochet). Tuning comes from
// templates/<name>.json.
#include "engine/camera/Impulse.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/data/TemplateRegistry.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/MeshFilter.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/TrailRenderer.hpp"
#include "game/player/weapons/projectiles/ProjectileBazooka.hpp"

namespace game {
namespace {

// Returns one shared material per name, kept in a static map for the rest of the run. The colour
// is applied only when the name is first seen; a later call with the same name and another colour
// gets the first colour back.
engine::MaterialPtr Look(const char* name, const engine::Color& color) {
  static std::map<std::string, engine::MaterialPtr> made;
  // operator[] inserts an empty pointer for a new name, and the reference lets the code below fill
  // that entry in place.
  engine::MaterialPtr& m = made[name];
  if (!m) {
    m = engine::Material::Create(nullptr, name);
    m->SetColor("_Color", color);
  }
  return m;
}

engine::GameObject* Trail(engine::TemplateBuilder& b, engine::GameObject& root, const char* name,
                          const engine::Color& color, float width) {
  engine::GameObject* g = b.CreateChild(root, name);
  auto* trail = g->AddComponent<engine::TrailRenderer>();
  trail->time = 0.12f;
  trail->startWidth = width;
  trail->endWidth = 0;
  trail->startColor = color;
  // Same colour with zero alpha, so the tail fades out without shifting towards another hue.
  trail->endColor = engine::Color(color.r, color.g, color.b, 0);
  trail->minVertexDistance = 0.05f;
  return g;
}

// Builds the parts both projectiles share and returns the component P on the root, so a caller can
// still add its own parts. The trigger radius and the mesh are separate arguments: resizing one
// leaves the other as it was.
template <class P>
P* Projectile(engine::TemplateBuilder& b, const char* name, float radius, engine::MeshPtr mesh,
              const engine::Color& color) {
  engine::GameObject* root = b.CreateRoot(name);
  root->SetLayer(GameLayers::kProjectile);
  root->AddComponent<engine::SphereCollider>(radius)->isTrigger = true;
  engine::GameObject* model = b.CreateChild(*root, "Model");
  model->AddComponent<engine::MeshFilter>(std::move(mesh));
  // The template's name doubles as the material's key, so the two projectiles keep separate
  // colours.
  model->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(Look(name, color));
  auto* p = root->AddComponent<P>();
  p->vfxTrailNormal.Reset(Trail(b, *root, "TrailNormal", {1, 0.9f, 0.4f, 1}, 0.08f));
  p->vfxTrailCritical.Reset(Trail(b, *root, "TrailCritical", {1, 0.25f, 0.2f, 1}, 0.12f));
  p->vfxTrailRicochet.Reset(Trail(b, *root, "TrailRicochet", {0.4f, 0.8f, 1, 1}, 0.1f));
  p->vfxHitNormal = engine::AssetRef<VFXTypeSO>("HitVFX");
  p->vfxHitCritical = engine::AssetRef<VFXTypeSO>("HitVFX");
  p->vfxHitObstacle = engine::AssetRef<VFXTypeSO>("HitVFX");
  return p;
}

}  // namespace

COILFIRE_REGISTER_TEMPLATE("Projectile_Bullet", [](engine::TemplateBuilder& b) {
  return &Projectile<ProjectileBase>(b, "Projectile_Bullet", 0.12f, engine::Mesh::Sphere(0.09f), {1, 0.85f, 0.3f, 1})
              ->gameObject();
});

COILFIRE_REGISTER_TEMPLATE("Projectile_Rocket", [](engine::TemplateBuilder& b) {
  auto* rocket = Projectile<ProjectileBazooka>(b, "Projectile_Rocket", 0.18f, engine::Mesh::Box({0.14f, 0.14f, 0.4f}),
                                               {0.9f, 0.4f, 0.2f, 1});
  // ProjectileBazooka::Start looks for the impulse source on its own object, so it goes on the
  // root and not on a child.
  rocket->gameObject().AddComponent<engine::ImpulseSource>();
  return &rocket->gameObject();
});

}  // namespace game
