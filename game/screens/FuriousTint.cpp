/*
 * Builds a full-screen coloured overlay on a canvas of its own and returns the canvas's root.
 */
#include "game/screens/FuriousTint.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectTransform.hpp"

namespace game {

engine::GameObject* FuriousTint::Build(engine::World& world, const engine::Color& tint) {
  engine::GameObject* root = world.CreateGameObject("FuriousEffect");
  auto* canvas = root->AddComponent<engine::Canvas>();
  canvas->sortingOrder = 5;
  root->AddComponent<engine::CanvasScaler>();
  engine::GameObject* overlay = world.CreateGameObject("Tint", &root->transform());
  overlay->AddComponent<engine::RectTransform>()->Stretch();
  auto* image = overlay->AddComponent<engine::Image>();
  image->color = tint;
  image->raycastTarget = false;  // taps go through to the aim
  // Hidden until the caller activates the returned root; switching the root rather than the
  // overlay takes the canvas and the tint together.
  root->SetActive(false);
  return root;
}

}  // namespace game
