/*
 * Creates shop interface elements in code, as game objects parented to the one passed in. Child is
 * the base of the fixed-size pieces: Label puts text on such a rectangle, and Button combines a
 * sliced sprite, a button component and a nested Label. The helpers keep no state between calls.
 */
#include "game/store/shop/ShopUi.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"

namespace game {

engine::RectTransform* ShopUi::Child(engine::World& world, engine::GameObject& parent, const std::string& name,
                                     engine::Vector2 anchor, engine::Vector2 size, engine::Vector2 position) {
  engine::GameObject* g = world.CreateGameObject(name, &parent.transform());
  auto* r = g->AddComponent<engine::RectTransform>();
  // With both anchors at one point, sizeDelta is the rectangle's full size; with the anchors apart
  // it would be added to the gap between them.
  r->anchorMin = r->anchorMax = anchor;
  r->sizeDelta = size;
  r->anchoredPosition = position;
  return r;
}

engine::RectTransform* ShopUi::Fill(engine::World& world, engine::GameObject& parent, const std::string& name,
                                    float inset) {
  engine::GameObject* g = world.CreateGameObject(name, &parent.transform());
  auto* r = g->AddComponent<engine::RectTransform>();
  r->Stretch();
  // Once stretched, sizeDelta is a difference from the parent's size: an inset of 10 gives -20 per
  // axis, 10 off each side.
  r->sizeDelta = {-2 * inset, -2 * inset};
  return r;
}

engine::Image* ShopUi::Sprite(engine::GameObject& target, const std::string& sprite, bool sliced, engine::Color color) {
  auto* image = target.AddComponent<engine::Image>();
  image->sprite = sprite;
  image->type = sliced ? engine::ImageType::Sliced : engine::ImageType::Simple;
  // A sliced image has to follow its rectangle's shape, so only simple images keep their aspect.
  image->preserveAspect = !sliced;
  image->color = color;
  return image;
}

engine::Text* ShopUi::Label(engine::World& world, engine::GameObject& parent, const std::string& name,
                            const std::string& text, float fontSize, engine::Color color, engine::Vector2 size,
                            engine::Vector2 position) {
  engine::RectTransform* r = Child(world, parent, name, {0.5f, 0.5f}, size, position);
  auto* t = r->gameObject().AddComponent<engine::Text>();
  t->text = text;
  t->fontSize = fontSize;
  t->color = color;
  t->fontStyle = engine::FontStyle::Bold;
  t->autoSize = true;
  t->maxFontSize = fontSize;
  // fontSize is the ceiling: a label of 40 may shrink to 20 to fit its box, no further.
  t->minFontSize = fontSize * 0.5f;
  return t;
}

engine::Button* ShopUi::Button(engine::World& world, engine::GameObject& parent, const std::string& name,
                               const std::string& sprite, const std::string& label, engine::Vector2 size,
                               engine::Vector2 position, engine::Text** labelOut) {
  engine::RectTransform* r = Child(world, parent, name, {0.5f, 0.5f}, size, position);
  Sprite(r->gameObject(), sprite, true);
  auto* button = r->gameObject().AddComponent<engine::Button>();
  // A 300 by 100 button gets a label of size 42, shrinking to 21 at least, in a 276 by 84 box
  // raised by 4.
  engine::Text* t =
      Label(world, r->gameObject(), "Label", label, size.y * 0.42f, kWhite, {size.x - 24, size.y - 16}, {0, 4});
  if (auto* outline = t->gameObject().AddComponent<engine::Outline>()) outline->effectColor = kNavy;
  if (labelOut) *labelOut = t;
  return button;
}

}  // namespace game
