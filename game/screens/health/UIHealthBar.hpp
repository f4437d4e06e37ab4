#pragma once

#include <optional>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/data/FieldReader.hpp"
#include "game/toolkit/types/Timer.hpp"

namespace engine {
class Renderer;
class WorldText;
class World;
class GameObject;
}  // namespace engine

namespace game {

// The two-layer health bar drawn through its renderer's material: "_DamageSliderA" jumps to each new
// health, "_DamageSliderB" trails behind and follows once the hits have stopped for a moment.
class UIHealthBar : public engine::Behaviour {
 public:
  static constexpr const char* SLIDER_A = "_DamageSliderA";
  static constexpr const char* SLIDER_B = "_DamageSliderB";

  bool disableOnDied = false;
  engine::Ref<engine::Renderer> healthBar;
  engine::Ref<engine::WorldText> txtHealth;
  float timeSliderGrow = 0.25f;
  float timeToSecondBarUpdate = 0.8f;
  COILFIRE_FIELDS(UIHealthBar, disableOnDied, timeSliderGrow, timeToSecondBarUpdate)

  void UpdateHealthUI(float currentHealth, float maxHealth);
  void Update() override;

  float SliderA() const;
  float SliderB() const;
  bool HealthUpdated() const { return healthUpdated; }

  // A bar of `width` world units, drawn by the two-layer health bar shader, turned to the camera.
  static UIHealthBar* Build(engine::World& world, float width);

 private:
  void UpdateSecondBar();

  std::optional<Brightforge::Timer> validationTimer;
  float curHP = 0;
  float maxHP = 0;
  bool healthUpdated = true;
};

}  // namespace game
