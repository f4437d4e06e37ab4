#include "game/scenes/RunOnboarding.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/player/aim/AimControls.hpp"
#include "game/screens/ReviewOnboarding.hpp"
#include "game/screens/TutorialJoystick.hpp"
#include "game/store/shop/ShopUi.hpp"

namespace game {

namespace {

// Nothing of the hint takes the pointer: the touch that ends it also lands on the stick below.
engine::Image* Picture(engine::GameObject& g, const char* sprite, engine::Color color) {
  engine::Image* image = ShopUi::Sprite(g, sprite, false, color);
  image->raycastTarget = false;
  return image;
}

void JoystickHint(engine::World& world) {
  engine::GameObject* root = world.CreateGameObject("TutorialJoystick");
  root->SetActive(false);
  root->AddComponent<engine::Canvas>()->sortingOrder = AimControls::kCanvasSortingOrder + 1;
  root->AddComponent<engine::CanvasScaler>();
  auto* tutorial = root->AddComponent<TutorialJoystick>();

  engine::RectTransform* hint = ShopUi::Fill(world, *root, "Hint");
  Picture(hint->gameObject(), "White", engine::Color(0, 0, 0, 0.4f))->preserveAspect = false;  // the whole screen
  // Where the stick comes up under a thumb, a quarter of the way up the screen.
  engine::RectTransform* stick = ShopUi::Child(world, hint->gameObject(), "Stick", {0.5f, 0.25f}, {360, 360}, {0, 0});
  Picture(stick->gameObject(), "JoystickBackground", engine::Color(1, 1, 1, 0.6f));
  engine::RectTransform* handle = ShopUi::Child(world, stick->gameObject(), "Handle", {0.5f, 0.5f}, {150, 150}, {0, 0});
  Picture(handle->gameObject(), "JoystickHandle", engine::Color(1, 1, 1, 0.95f));
  engine::RectTransform* finger = ShopUi::Child(world, stick->gameObject(), "Finger", {0.5f, 0.5f}, {150, 150}, {0, 0});
  finger->pivot = {0.3f, 0.9f};  // the fingertip on the handle
  Picture(finger->gameObject(), "hand", engine::Color::White());
  engine::Text* words =
      ShopUi::Label(world, hint->gameObject(), "Words", "DRAG TO AIM", 64, ShopUi::kWhite, {800, 100}, {0, -200});
  words->gameObject().AddComponent<engine::Outline>()->effectColor = ShopUi::kNavy;
  words->gameObject().GetComponent<engine::RectTransform>()->anchorMin = {0.5f, 0.45f};
  words->gameObject().GetComponent<engine::RectTransform>()->anchorMax = {0.5f, 0.45f};

  tutorial->joystickTutorial.Reset(&hint->gameObject());
  tutorial->handle.Reset(handle);
  tutorial->finger.Reset(finger);
  hint->gameObject().SetActive(false);
  root->SetActive(true);
}

}  // namespace

void RunOnboarding::Build(engine::World& world) {
  JoystickHint(world);
  // Records each run's outcome; its prompt belongs to the menu.
  world.CreateGameObject("ReviewOnboarding")->AddComponent<ReviewOnboarding>();
}

}  // namespace game
