#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"

namespace engine {
class MeshRenderer;
class Shader;
class WorldText;
}  // namespace engine

namespace game {

// The small health bar above a bat or a breakable object: a bar whose health-bar material shows
// the share of health left ("_DamageSliderA", with the trailing layer "_DamageSliderB" at the same
// place) and the health as short text.
class HealthBarLabel : public engine::Behaviour {
 public:
  static constexpr const char* kShader = "Brightforge/Shader_HealthBar";
  // The two-layer bar shader, from the resources' shader library (read on first use); null, with
  // the library's own report, when the library lacks it.
  static engine::Shader* FindShader();

  engine::Ref<engine::WorldText> text;
  engine::Ref<engine::MeshRenderer> bar;

  void UpdateHealthUI(float current, float max);
  float Shown() const { return shown_; }
  bool WantsUpdate() const override { return false; }

 private:
  float shown_ = 0;
};

}  // namespace game
