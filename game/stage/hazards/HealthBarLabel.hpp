#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"

namespace engine {
class WorldText;
}

namespace game {

// The small health bar above a bat or a breakable object: a fill scaled to the share of health
// left and the health as short text.
class HealthBarLabel : public engine::Behaviour {
 public:
  engine::Ref<engine::WorldText> text;
  engine::Ref<engine::GameObject> fill;

  void UpdateHealthUI(float current, float max);
  float Shown() const { return shown_; }
  bool WantsUpdate() const override { return false; }

 private:
  float shown_ = 0;
};

}  // namespace game
