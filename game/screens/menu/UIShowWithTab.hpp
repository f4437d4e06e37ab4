#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "engine/ui/Canvas.hpp"

namespace game {

// Shows a 3D part of the menu (the character, the turning gun) only while its tab's screen is
// shown: the 3D view lies under every tab.
class UIShowWithTab : public engine::Behaviour {
 public:
  engine::Ref<engine::Canvas> canvas;
  engine::Ref<engine::GameObject> target;

  void LateUpdate() override {
    engine::Canvas* c = canvas.Get();
    engine::GameObject* t = target.Get();
    if (!c || !t) return;
    const bool shown = c->enabled();
    if (t->activeSelf() != shown) t->SetActive(shown);
  }
};

}  // namespace game
