#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/backend/DesktopWindow.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Screen.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "tests/window/TestWindow.hpp"

using namespace engine;

namespace {

constexpr int kF11 = 0x40000000 | 68;  // SDL's key code of F11 (its scan code with the key-code bit)

// A scaled canvas (the game's reference resolution) with a backdrop over the whole screen and a
// button in its lower right quarter. Wherever the window's size goes, the backdrop has to fill
// the drawn picture and a click on the button's drawn place has to press it.
TEST(ResizeWindowTest, FullscreenAndAResizeFillTheDrawableAndTheButtonStillPresses) {
  std::string why;
  if (!DesktopWindow::DisplayAvailable(&why)) GTEST_SKIP() << why;
  World world;
  DesktopWindow window(world, testing_window::Options());
  ASSERT_TRUE(window.ok()) << window.error();

  GameObject* canvasObject = world.CreateGameObject("Canvas");
  canvasObject->AddComponent<Canvas>();
  canvasObject->AddComponent<CanvasScaler>()->referenceResolution = {1080, 1920};
  GameObject* backdrop = world.CreateGameObject("Backdrop", &canvasObject->transform());
  auto* backRect = backdrop->AddComponent<RectTransform>();
  backRect->anchorMin = {0, 0};
  backRect->anchorMax = {1, 1};
  backRect->sizeDelta = {0, 0};
  auto* backImage = backdrop->AddComponent<Image>();
  backImage->color = {0.1f, 0.2f, 0.8f, 1};
  backImage->raycastTarget = false;
  GameObject* buttonObject = world.CreateGameObject("Button", &canvasObject->transform());
  auto* rect = buttonObject->AddComponent<RectTransform>();
  rect->anchorMin = rect->anchorMax = {0.75f, 0.25f};
  rect->sizeDelta = {240, 140};
  buttonObject->AddComponent<Image>()->color = {0.9f, 0.1f, 0.1f, 1};
  auto* button = buttonObject->AddComponent<Button>();
  button->useColorTint = false;
  int clicks = 0;
  auto sub = button->onClick.Subscribe([&] { ++clicks; });

  auto check = [&](const std::string& what, int wantW, int wantH) {
    SCOPED_TRACE(what);
    const int w = window.drawableWidth(), h = window.drawableHeight();
    EXPECT_EQ(w, wantW);
    EXPECT_EQ(h, wantH);
    EXPECT_EQ(Screen::width(), w);
    EXPECT_EQ(Screen::height(), h);
    unsigned char px[4];
    for (const auto& [x, y] : {std::pair{1, 1}, {w - 2, 1}, {1, h - 2}, {w - 2, h - 2}}) {
      ASSERT_TRUE(window.ReadPixel(x, y, px));
      EXPECT_TRUE(px[0] < 50 && px[2] > 180)
          << "backdrop at " << x << ", " << y << ": " << int(px[0]) << " " << int(px[1]) << " " << int(px[2]);
    }
    // The button sits at the same share of the picture, drawn where it is hit.
    const Rect r = rect->ScreenRect();
    const int cx = static_cast<int>(r.x + r.width / 2), cy = h - static_cast<int>(r.y + r.height / 2);
    EXPECT_NEAR(cx, w * 3 / 4, 2);
    EXPECT_NEAR(cy, h * 3 / 4, 2);
    ASSERT_TRUE(window.ReadPixel(cx, cy, px));
    EXPECT_TRUE(px[0] > 200 && px[2] < 60) << "button at " << cx << ", " << cy;
    const int before = clicks;
    window.InjectClick(cx, cy);
    for (int i = 0; i < 3; ++i) window.Frame();
    EXPECT_EQ(clicks, before + 1);
  };
  auto stepUntil = [&](auto done) {
    for (int i = 0; i < 240 && !done(); ++i) window.Frame();
    // The display server takes a few frames to hand the new size to the GL drawable.
    for (int i = 0; i < 10; ++i) window.Frame();
  };

  for (int i = 0; i < 3; ++i) window.Frame();
  check("as opened", 540, 960);

  window.InjectKey(kF11);
  stepUntil([&] { return window.fullscreen() && window.drawableWidth() != 540; });
  ASSERT_TRUE(window.fullscreen());
  check("fullscreen", window.drawableWidth(), window.drawableHeight());
  EXPECT_GT(window.drawableWidth() * window.drawableHeight(), 540 * 960) << "fullscreen is the whole screen";

  window.InjectKey(kF11);
  stepUntil([&] { return !window.fullscreen(); });
  window.SetWindowSize(720, 640);
  stepUntil([&] { return window.drawableWidth() == 720 && window.drawableHeight() == 640; });
  check("resized", 720, 640);
}

}  // namespace
