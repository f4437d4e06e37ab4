/*
 * Builds the touch controls in code: a canvas with two full-screen sticks, then the components on
 * the gunner that read them. The sticks come first because both aiming components receive them at
 * construction. The finger aim takes the floating stick and the gunner's rigidbody, while
 * JoystickControl takes over the whole list of sticks.
 */
#include "game/player/aim/AimControls.hpp"

#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Joystick.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/player/aim/JoystickControl.hpp"
#include "game/player/aim/JoystickHazelnut.hpp"

namespace game {

namespace {

engine::RectTransform* Centred(engine::World& world, const char* name, engine::GameObject& parent, float size,
                               const char* sprite, const engine::Color& color) {
  engine::GameObject* g = world.CreateGameObject(name, &parent.transform());
  auto* r = g->AddComponent<engine::RectTransform>();
  // Both anchors sit at the parent's middle, so sizeDelta is the full size of the square and does
  // not depend on the parent's.
  r->anchorMin = r->anchorMax = {0.5f, 0.5f};
  r->sizeDelta = {size, size};
  auto* image = g->AddComponent<engine::Image>();
  image->sprite = sprite;
  image->color = color;
  // The picture lets the pointer through, so touches on it reach the full-screen area that carries
  // the stick.
  image->raycastTarget = false;
  return r;
}

// A full-screen touch area carrying a stick of kind T, with its background and handle.
template <class T>
T* Stick(engine::World& world, engine::GameObject& canvas, const char* name) {
  engine::GameObject* area = world.CreateGameObject(name, &canvas.transform());
  area->AddComponent<engine::RectTransform>()->Stretch();
  // Invisible, but it keeps its default raycastTarget, unlike the pictures made by Centred.
  area->AddComponent<engine::Image>()->color = engine::Color::Clear();
  engine::RectTransform* background =
      Centred(world, "Background", *area, 360, "JoystickBackground", engine::Color{1, 1, 1, 0.35f});
  // A child of the background, so it moves along wherever the background is placed.
  engine::RectTransform* handle =
      Centred(world, "Handle", background->gameObject(), 150, "JoystickHandle", engine::Color{1, 1, 1, 0.8f});
  auto* stick = area->AddComponent<T>();
  stick->background.Reset(background);
  stick->handle.Reset(handle);
  return stick;
}

}  // namespace

void AimControls::Build(engine::World& world, engine::GameObject& gunner) {
  engine::GameObject* canvas = world.CreateGameObject("Joystick Canvas");
  canvas->AddComponent<engine::Canvas>()->sortingOrder = kCanvasSortingOrder;
  canvas->AddComponent<engine::CanvasScaler>();
  std::vector<engine::Ref<engine::Joystick>> sticks;
  // Must stay first in the list: the finger aim below takes the front entry and casts it to a
  // floating stick.
  sticks.emplace_back(Stick<engine::FloatingJoystick>(world, *canvas, "FloatingJoystick"));
  sticks.emplace_back(Stick<engine::DynamicJoystick>(world, *canvas, "DynamicJoystick"));

  auto* body = gunner.GetComponent<engine::Rigidbody>();
  if (!body) {
    // Only a body made here is set up as kinematic and without gravity, so forces do not move the
    // gunner; a body that was already there keeps its own settings.
    body = gunner.AddComponent<engine::Rigidbody>();
    body->isKinematic = true;
    body->useGravity = false;
  }
  // The finger aim waits, off, until joystick aiming is switched off.
  auto* finger = gunner.AddComponent<JoystickHazelnut>(
      engine::Ref<engine::FloatingJoystick>(dynamic_cast<engine::FloatingJoystick*>(sticks.front().Get())),
      engine::Ref<engine::Rigidbody>(body));
  finger->SetEnabled(false);
  // Comes last because the move empties the list, and the finger aim still needed its front entry.
  gunner.AddComponent<JoystickControl>(std::move(sticks));
}

}  // namespace game
