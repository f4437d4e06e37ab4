#pragma once

#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectTransform.hpp"

namespace game {

// The small pieces the screens' builders make their rectangles and texts from.
struct ScreenBuild {
  // A rectangle under `parent`, anchored at one point.
  static engine::RectTransform* Rect(engine::World& world, engine::GameObject& parent, const std::string& name,
                                     engine::Vector2 size, engine::Vector2 position,
                                     engine::Vector2 anchor = {0.5f, 0.5f}) {
    engine::GameObject* g = world.CreateGameObject(name, &parent.transform());
    auto* r = g->AddComponent<engine::RectTransform>();
    r->anchorMin = r->anchorMax = anchor;
    r->sizeDelta = size;
    r->anchoredPosition = position;
    return r;
  }
  // A text filling `parent`, in the screens' white.
  static engine::Text* Label(engine::World& world, engine::GameObject& parent, const std::string& text, float size,
                             engine::FontStyle style = engine::FontStyle::Bold) {
    engine::GameObject* g = world.CreateGameObject("Label", &parent.transform());
    g->AddComponent<engine::RectTransform>()->Stretch();
    auto* t = g->AddComponent<engine::Text>();
    t->text = text;
    t->fontSize = size;
    t->fontStyle = style;
    t->color = engine::Color(1, 1, 1, 1);
    return t;
  }
};

}  // namespace game
