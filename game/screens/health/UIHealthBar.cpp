/*
 * Drives a health bar by tweening two floats of its renderer's material. UpdateHealthUI starts the
 * first layer at once, stores the health and restarts a timer; Update ticks that timer and then
 * starts the second layer from the stored values. healthUpdated is false from a health change
 * until the second layer's tween completes, and while it is true Update does nothing.
 */
#include "game/screens/health/UIHealthBar.hpp"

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
#include "game/stage/LookAtCamera.hpp"
#include "game/stage/hazards/HealthBarLabel.hpp"
#include "game/toolkit/helpers/HealthHelper.hpp"

namespace game {

COILFIRE_REGISTER_CLASS(UIHealthBar, engine::Behaviour);

namespace {
// Starts from the value the material has now, so a new tween continues from wherever the bar
// stands. The renderer is looked up again at each step, so its destruction mid-tween is harmless.
// The name is kept as a bare pointer and must outlive the tween, as the SLIDER constants do.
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
  // Health 30 of 120 gives 0.25; a maximum of 0 gives an empty bar instead of a division by zero.
  const float share = maxHealth > 0 ? currentHealth / maxHealth : 0;
  TweenSlider(healthBar, SLIDER_A, share, timeSliderGrow).SetTarget(this);
  curHP = currentHealth;
  maxHP = maxHealth;
  if (!validationTimer) validationTimer.emplace(timeToSecondBarUpdate, true);
  validationTimer->duration = timeToSecondBarUpdate;
  // Each change restarts the wait: with 0.8 s, hits at 0 s and 0.5 s let the second layer move at
  // about 1.3 s.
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
    // Tested when the tween ends, not when it starts, so the last of the bar is seen draining and
    // a heal in between keeps it visible.
    if (bar->curHP <= 0 && bar->disableOnDied) bar->gameObject().SetActive(false);
  });
}

UIHealthBar* UIHealthBar::Build(engine::World& world, float width) {
  engine::GameObject* root = world.CreateGameObject("[HEALTH BAR]");
  root->AddComponent<LookAtCamera>();
  engine::GameObject* quad = world.CreateGameObject("Bar", &root->transform());
  quad->AddComponent<engine::MeshFilter>(engine::Mesh::Quad(1, 1));
  // The height follows the width: a bar 2 units wide is 0.28 high.
  quad->transform().SetLocalScale({width, width * 0.14f, 1});
  auto* renderer = quad->AddComponent<engine::MeshRenderer>();
  engine::MaterialPtr look = engine::Material::Create(HealthBarLabel::FindShader(), "HealthBar");
  // Both layers start full, matching a character at full health before the first update.
  look->SetFloat(SLIDER_A, 1);
  look->SetFloat(SLIDER_B, 1);
  renderer->SetMaterial(look);
  auto* bar = root->AddComponent<UIHealthBar>();
  // txtHealth stays unset on a bar built here, so UpdateHealthUI skips the number.
  bar->healthBar.Reset(renderer);
  return bar;
}

}  // namespace game
