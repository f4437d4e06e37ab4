/*
 * Assembles the visible and touchable parts of breakable hazards in code. Breakable is the main
 * entry: it gives the root its tag and trigger collider, adds the body through AddModel, attaches
 * a BreakableObject and hangs a health bar above it. AddModel gives each model a plain coloured
 * material of its own, which Breakable and AddHealthBar then replace with the damage looks and the
 * common bar material.
 */
#include "game/stage/hazards/HazardLooks.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/data/Resources.hpp"
#include "engine/data/TemplateRegistry.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MaterialAsset.hpp"
#include "engine/render/MeshFilter.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/WorldText.hpp"
#include "game/snake/SnakeColliders.hpp"
#include "game/stage/LookAtCamera.hpp"
#include "game/stage/hazards/BreakableObject.hpp"
#include "game/stage/hazards/HealthBarLabel.hpp"
#include "game/toolkit/visual/LabelSize.hpp"

namespace game {

engine::MeshRenderer* HazardLooks::AddModel(engine::GameObject& parent, const std::string& name, engine::MeshPtr mesh,
                                            const engine::Color& color) {
  engine::GameObject* model = engine::World::Current().CreateGameObject(name, &parent.transform());
  model->AddComponent<engine::MeshFilter>()->SetSharedMesh(std::move(mesh));
  auto* r = model->AddComponent<engine::MeshRenderer>();
  r->SetSharedMaterial(Look(name, color));
  return r;
}

engine::MaterialPtr HazardLooks::Look(const std::string& name, const engine::Color& color) {
  // A new material on each call, so recolouring one model leaves the others alone.
  engine::MaterialPtr m = engine::Material::Create(nullptr, name);
  m->SetColor("_Color", color);
  return m;
}

namespace {

// The bars' one look: the health-bar shader from the resources' shader library, red over a dark
// back; a plain red one when the library is missing.
engine::MaterialPtr HealthBarMaterial() {
  static engine::MaterialPtr made;
  if (made) return made;
  engine::Shader* shader = HealthBarLabel::FindShader();
  const bool found = shader != nullptr;
  auto m = engine::Material::Create(shader, "HealthBar");
  m->SetColor("_Color", {0.9f, 0.15f, 0.1f, 1});
  m->SetColor("_BackColor", {0.1f, 0.1f, 0.1f, 1});
  // Kept just when the shader was found. Until then each call makes a plain one and looks again,
  // so bars built after the library has loaded get the proper look. Once kept, the material is
  // shared, and a property set on it shows on all the bars that use it.
  if (found) made = m;
  return m;
}

}  // namespace

HealthBarLabel* HazardLooks::AddHealthBar(engine::TemplateBuilder& b, engine::GameObject& parent, float height) {
  engine::GameObject* bar = b.CreateChild(parent, "HealthBar");
  // The height is relative to the parent, and the text sits another 0.2 above the bar.
  bar->transform().SetLocalPosition(engine::Vector3(0, height, 0));
  engine::MeshRenderer* barModel =
      AddModel(*bar, "Bar", engine::Mesh::Box({0.8f, 0.08f, 0.02f}), {0.9f, 0.15f, 0.1f, 1});
  barModel->SetSharedMaterial(HealthBarMaterial());
  engine::GameObject* label = b.CreateChild(*bar, "Text");
  label->transform().SetLocalPosition(engine::Vector3(0, 0.2f, 0));
  auto* text = label->AddComponent<engine::WorldText>();
  text->size = 0.3f;
  text->minPixelHeight = kMinLabelPixels;
  text->anchor = engine::TextAnchor::MiddleCenter;
  // Placed on the common parent of model and text, so that both turn together.
  bar->AddComponent<LookAtCamera>();
  auto* view = bar->AddComponent<HealthBarLabel>();
  view->text.Reset(text);
  view->bar.Reset(barModel);
  return view;
}

}  // namespace game

namespace game {

// Needs at least one entry in stages, ordered from most damaged to intact as BreakableObject
// expects. The caller gets the component back and can still set its health and effects.
BreakableObject* HazardLooks::Breakable(engine::TemplateBuilder& b, engine::GameObject& root, engine::MeshPtr mesh,
                                        std::vector<engine::MaterialPtr> stages, float barHeight,
                                        float colliderRadius) {
  // The air strike's volume ignores colliders without this tag.
  root.SetTag("Enemy");
  // Raised by half its height, so that it starts at the root's origin: a height of 4 puts the
  // centre at 2. It goes on the root itself, because BreakableObject looks for its collider on its
  // own object and switches it off on breaking.
  auto* collider = root.AddComponent<engine::CapsuleCollider>(colliderRadius, kStrikeHeight, 1,
                                                              engine::Vector3(0, kStrikeHeight / 2, 0));
  collider->isTrigger = true;
  auto* body = AddModel(root, "Body", std::move(mesh), {1, 1, 1, 1});
  // The last look is the intact one. It has to be read here, before the vector is moved into the
  // breakable below and left without its contents.
  body->SetSharedMaterial(stages.back());
  auto* breakable = root.AddComponent<BreakableObject>();
  breakable->visualBase.Reset(body);
  breakable->visualMeshes = std::move(stages);
  breakable->healthBar.Reset(AddHealthBar(b, root, barHeight));
  return breakable;
}

}  // namespace game
