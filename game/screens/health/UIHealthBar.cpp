#include "game/screens/health/UIHealthBar.hpp"

#include "engine/camera/Camera.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/data/ClassRegistry.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/MeshFilter.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/WorldText.hpp"
#include "engine/tween/DOTween.hpp"
#include "game/toolkit/helpers/HealthHelper.hpp"

namespace game {

COILFIRE_REGISTER_CLASS(UIHealthBar, engine::Behaviour);
COILFIRE_REGISTER_CLASS(HealthBarFills, engine::Behaviour);

namespace {
engine::Tween TweenSlider(engine::Ref<engine::Renderer> bar, const char* name, float to, float duration) {
  auto get = [bar, name] {
    engine::Renderer* r = bar.Get();
    return r && r->material() ? r->material()->GetFloat(name) : 0.0f;
  };
  auto set = [bar, name](float v) {
    if (engine::Renderer* r = bar.Get())
      if (auto m = r->material()) m->SetFloat(name, v);
  };
  return engine::DOTween::To<float>(get, set, to, duration);
}
}  // namespace

float UIHealthBar::SliderA() const {
  engine::Renderer* r = healthBar.Get();
  return r && r->sharedMaterial() ? r->sharedMaterial()->GetFloat(SLIDER_A) : 0;
}

float UIHealthBar::SliderB() const {
  engine::Renderer* r = healthBar.Get();
  return r && r->sharedMaterial() ? r->sharedMaterial()->GetFloat(SLIDER_B) : 0;
}

void UIHealthBar::UpdateHealthUI(float currentHealth, float maxHealth) {
  if (engine::WorldText* t = txtHealth.Get()) t->text = HealthHelper::Format(currentHealth);
  const float share = maxHealth > 0 ? currentHealth / maxHealth : 0;
  TweenSlider(healthBar, SLIDER_A, share, timeSliderGrow).SetTarget(this);
  curHP = currentHealth;
  maxHP = maxHealth;
  if (!validationTimer) validationTimer.emplace(timeToSecondBarUpdate, true);
  validationTimer->duration = timeToSecondBarUpdate;
  validationTimer->Reset();
  healthUpdated = false;
}

void UIHealthBar::Update() {
  if (healthUpdated || !validationTimer) return;
  if (validationTimer->Tick(engine::Time::deltaTime())) UpdateSecondBar();
}

void UIHealthBar::UpdateSecondBar() {
  const float share = maxHP > 0 ? curHP / maxHP : 0;
  engine::Ref<UIHealthBar> self(this);
  TweenSlider(healthBar, SLIDER_B, share, timeSliderGrow).SetTarget(this).OnComplete([self] {
    UIHealthBar* bar = self.Get();
    if (!bar) return;
    bar->healthUpdated = true;
    if (bar->curHP <= 0 && bar->disableOnDied) bar->gameObject().SetActive(false);
  });
}

void HealthBarFills::LateUpdate() {
  UIHealthBar* b = bar.Get();
  if (!b) return;
  // Faces the camera, like a sprite.
  if (engine::Camera* camera = engine::Camera::main())
    b->gameObject().transform().SetRotation(camera->gameObject().transform().rotation());
  // Each fill grows from the bar's left end.
  auto place = [this](engine::GameObject* fill, float share, float z) {
    if (!fill) return;
    share = share < 0 ? 0 : (share > 1 ? 1 : share);
    fill->transform().localScale = {share * width, fill->transform().localScale.y, 1};
    fill->transform().localPosition = {(share - 1) * width / 2, 0, z};
  };
  place(fillB.Get(), b->SliderB(), -0.01f);
  place(fillA.Get(), b->SliderA(), -0.02f);
}

UIHealthBar* UIHealthBar::Build(engine::World& world, float width) {
  auto quad = [&](engine::GameObject* parent, const char* name, engine::Color color, float w, float h) {
    engine::GameObject* g = world.CreateGameObject(name, parent ? &parent->transform() : nullptr);
    g->AddComponent<engine::MeshFilter>(engine::Mesh::Quad(1, 1));
    g->transform().localScale = {w, h, 1};
    auto* r = g->AddComponent<engine::MeshRenderer>();
    engine::MaterialPtr look = engine::Material::Create(nullptr, name);
    look->SetColor("_Color", color);
    r->SetSharedMaterial(look);
    return g;
  };
  const float height = width * 0.14f;
  engine::GameObject* root = world.CreateGameObject("[HEALTH BAR]");
  engine::GameObject* back =
      quad(root, "HealthBarBack", engine::Color(0.08f, 0.08f, 0.1f, 0.9f), width * 1.04f, height * 1.3f);
  auto* renderer = back->GetComponent<engine::MeshRenderer>();
  renderer->material()->SetFloat(SLIDER_A, 1);
  renderer->material()->SetFloat(SLIDER_B, 1);
  engine::GameObject* fills = world.CreateGameObject("Fills", &root->transform());
  engine::GameObject* trail = quad(fills, "HealthBarTrail", engine::Color(0.95f, 0.85f, 0.85f, 1), width, height);
  engine::GameObject* current = quad(fills, "HealthBarFill", engine::Color(0.85f, 0.15f, 0.15f, 1), width, height);

  auto* bar = root->AddComponent<UIHealthBar>();
  bar->healthBar.Reset(renderer);
  auto* drawn = fills->AddComponent<HealthBarFills>();
  drawn->bar.Reset(bar);
  drawn->fillA.Reset(current);
  drawn->fillB.Reset(trail);
  drawn->width = width;
  return bar;
}

}  // namespace game
