#pragma once

#include <string>

#include "engine/core/Math.hpp"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
class World;
}  // namespace engine

namespace game {

// The shop's building blocks in the art kit's look: cream panels with navy text, chunky buttons.
class ShopUi {
 public:
  static inline const engine::Color kNavy{0x1e / 255.0f, 0x24 / 255.0f, 0x33 / 255.0f, 1};
  static inline const engine::Color kCream{1, 0xf6 / 255.0f, 0xe6 / 255.0f, 1};
  static inline const engine::Color kWhite{1, 1, 1, 1};

  // A child with a rectangle anchored at `anchor` (a point), of `size`, at `position`.
  static engine::RectTransform* Child(engine::World& world, engine::GameObject& parent, const std::string& name,
                                      engine::Vector2 anchor, engine::Vector2 size, engine::Vector2 position);
  // A child that fills its parent, less `inset` on every side.
  static engine::RectTransform* Fill(engine::World& world, engine::GameObject& parent, const std::string& name,
                                     float inset = 0);
  // A sprite of the art kit; frames, panels and buttons are 9-sliced.
  static engine::Image* Sprite(engine::GameObject& target, const std::string& sprite, bool sliced,
                               engine::Color color = engine::Color::White());
  static engine::Text* Label(engine::World& world, engine::GameObject& parent, const std::string& name,
                             const std::string& text, float fontSize, engine::Color color, engine::Vector2 size,
                             engine::Vector2 position);
  // A sliced button with a label filling it.
  static engine::Button* Button(engine::World& world, engine::GameObject& parent, const std::string& name,
                                const std::string& sprite, const std::string& label, engine::Vector2 size,
                                engine::Vector2 position, engine::Text** labelOut = nullptr);
};

}  // namespace game
