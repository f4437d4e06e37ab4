/*
 * Supplies static builders for the run screens' shared look: dimmed panels, sliced cards and
 * buttons, outlined titles, text lines and icons. Most start from ScreenBuild::Rect, add their
 * graphics to that object and return the part a caller is likely to adjust. Title is built on
 * Line, and both Title and Button outline their text in Ink. Nothing is kept between calls, so
 * callers hold the returned pointers themselves.
 */
#pragma once

#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/screens/ScreenBuild.hpp"

namespace game {

// The pieces the run's panels are made of, in the art kit's look.
struct RunScreenBuild {
  // Used as the outline colour for titles and button labels, so changing it restyles them all.
  static engine::Color Ink() { return engine::Color(0.118f, 0.141f, 0.2f, 1); }
  static engine::Color Gold() { return engine::Color(1, 0.78f, 0.24f, 1); }

  // A full-screen dimmed panel under `parent`, inactive until shown.
  static engine::GameObject* Panel(engine::World& world, engine::GameObject& parent, const std::string& name) {
    engine::GameObject* g = world.CreateGameObject(name, &parent.transform());
    // Stretch makes the panel follow its parent's size, so the parent needs a rect that covers the
    // screen for the dimming to do so.
    g->AddComponent<engine::RectTransform>()->Stretch();
    g->AddComponent<engine::Image>()->color = engine::Color(0.05f, 0.06f, 0.1f, 0.72f);
    return g;
  }
  // The cream card the panel's content sits on.
  static engine::GameObject* Card(engine::World& world, engine::GameObject& parent, engine::Vector2 size,
                                  engine::Vector2 position = {0, 0}) {
    // The object is named "Card" whatever its parent, so a lookup by name has to start from the
    // right panel.
    engine::RectTransform* r = ScreenBuild::Rect(world, parent, "Card", size, position);
    auto* image = r->gameObject().AddComponent<engine::Image>();
    image->sprite = "popup_frame";
    // Sliced drawing keeps the frame's borders undistorted when one sprite serves cards of
    // different sizes.
    image->type = engine::ImageType::Sliced;
    return &r->gameObject();
  }
  // A line of text centred at `position`.
  static engine::Text* Line(engine::World& world, engine::GameObject& parent, const std::string& name,
                            const std::string& text, float size, engine::Vector2 position, engine::Color color,
                            float width = 700) {
    // The box is half as tall again as the font, so size 30 gets a height of 45. A long text needs
    // a larger `width` from the caller.
    engine::RectTransform* r = ScreenBuild::Rect(world, parent, name, {width, size * 1.5f}, position);
    engine::Text* t = ScreenBuild::Label(world, r->gameObject(), text, size);
    t->color = color;
    // Text does not catch pointer hits, so a line laid over a button leaves the button clickable.
    t->raycastTarget = false;
    return t;
  }
  // A title in gold with the kit's dark outline.
  static engine::Text* Title(engine::World& world, engine::GameObject& parent, const std::string& text,
                             engine::Vector2 position, engine::Color color = Gold()) {
    // At size 78 the line is 117 high, and 900 wide instead of the default 700.
    engine::Text* t = Line(world, parent, "Title", text, 78, position, color, 900);
    t->gameObject().AddComponent<engine::Outline>()->effectColor = Ink();
    return t;
  }
  // The sprite's name also names the object, so two icons of one sprite under a parent share a
  // name. The icon ignores pointer hits and can lie over a button.
  static engine::Image* Icon(engine::World& world, engine::GameObject& parent, const std::string& sprite,
                             engine::Vector2 size, engine::Vector2 position) {
    engine::RectTransform* r = ScreenBuild::Rect(world, parent, sprite, size, position);
    auto* image = r->gameObject().AddComponent<engine::Image>();
    image->sprite = sprite;
    image->raycastTarget = false;
    return image;
  }
  // A sliced button with a white label; `label` receives the label when asked for.
  static engine::Button* Button(engine::World& world, engine::GameObject& parent, const std::string& name,
                                const std::string& sprite, engine::Vector2 size, engine::Vector2 position,
                                const std::string& text, float textSize = 44, engine::Text** label = nullptr) {
    engine::RectTransform* r = ScreenBuild::Rect(world, parent, name, size, position);
    auto* image = r->gameObject().AddComponent<engine::Image>();
    image->sprite = sprite;
    image->type = engine::ImageType::Sliced;
    auto* button = r->gameObject().AddComponent<engine::Button>();
    // The button's state tinting acts on its background image, not on the label.
    button->targetGraphic.Reset(image);
    engine::Text* t = ScreenBuild::Label(world, r->gameObject(), text, textSize);
    t->raycastTarget = false;
    t->gameObject().AddComponent<engine::Outline>()->effectColor = Ink();
    // The label is written only when the caller passes a pointer; with the default null it stays
    // reachable only through the button's children.
    if (label) *label = t;
    return button;
  }
  // A canvas of its own at `sortingOrder`.
  static engine::GameObject* Canvas(engine::World& world, const std::string& name, int sortingOrder) {
    // The root gets no RectTransform here, so a caller that wants stretched content adds a frame
    // under it, as the run-end canvas does.
    engine::GameObject* root = world.CreateGameObject(name);
    root->AddComponent<engine::Canvas>()->sortingOrder = sortingOrder;
    root->AddComponent<engine::CanvasScaler>();
    return root;
  }
};

}  // namespace game
