#include <gtest/gtest.h>

#include <filesystem>

#include "engine/backend/DesktopWindow.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "tests/window/TestWindow.hpp"

using namespace engine;

// The system's display and message-bus libraries keep a few hundred bytes they never free, in
// modules unloaded before the leak checker runs (so they cannot be suppressed by name). Leaks
// are checked by every other test executable; this one only checks memory errors.
extern "C" int __lsan_is_turned_off() { return 1; }

namespace {

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    if (!DesktopWindow::DisplayAvailable(&why)) GTEST_SKIP() << why;
    const engine::WindowOptions o = testing_window::Options();
    window = std::make_unique<DesktopWindow>(world, o);
    ASSERT_TRUE(window->ok()) << window->error();
  }

  World world;
  std::unique_ptr<DesktopWindow> window;
};

TEST_F(WindowTest, RealClickReachesTheButtonAndTheScreenshotShowsIt) {
  GameObject* canvasObject = world.CreateGameObject("Canvas");
  canvasObject->AddComponent<Canvas>();
  GameObject* buttonObject = world.CreateGameObject("Button", &canvasObject->transform());
  auto* rect = buttonObject->AddComponent<RectTransform>();
  rect->anchorMin = rect->anchorMax = {0.5f, 0.5f};
  rect->sizeDelta = {200, 100};
  auto* image = buttonObject->AddComponent<Image>();
  image->color = {0.9f, 0.1f, 0.1f, 1};
  auto* button = buttonObject->AddComponent<Button>();
  button->useColorTint = false;
  int clicks = 0;
  auto sub = button->onClick.Subscribe([&] { ++clicks; });

  GameObject* label = world.CreateGameObject("Label", &canvasObject->transform());
  auto* labelRect = label->AddComponent<RectTransform>();
  labelRect->anchorMin = labelRect->anchorMax = {0.5f, 0.8f};
  labelRect->sizeDelta = {400, 80};
  auto* text = label->AddComponent<Text>();
  text->text = "COILFIRE";
  text->fontSize = 48;
  text->color = Color::White();

  for (int i = 0; i < 3; ++i) window->Frame();
  window->InjectClick(270, 480);  // window pixels from the top-left: the button's centre
  for (int i = 0; i < 3; ++i) window->Frame();
  EXPECT_EQ(clicks, 1);
  window->InjectClick(20, 20);  // outside
  for (int i = 0; i < 3; ++i) window->Frame();
  EXPECT_EQ(clicks, 1);

  unsigned char px[4];
  ASSERT_TRUE(window->ReadPixel(270, 480, px));
  EXPECT_GT(px[0], 200);
  EXPECT_LT(px[1], 60);
  EXPECT_LT(px[2], 60);
  // The label's box holds bright text pixels on the dark background.
  const auto block = window->ReadPixels(70, 152, 400, 80);
  ASSERT_FALSE(block.empty());
  int bright = 0;
  for (std::size_t i = 0; i + 3 < block.size(); i += 4)
    if (block[i] > 180 && block[i + 1] > 180 && block[i + 2] > 180) ++bright;
  EXPECT_GT(bright, 200);

  const auto shot = std::filesystem::temp_directory_path() / "coilfire-window-test.png";
  ASSERT_TRUE(window->SaveScreenshot(shot.string()));
  EXPECT_GT(std::filesystem::file_size(shot), 1000u);
  std::filesystem::remove(shot);
}

}  // namespace

#include "engine/camera/Camera.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/MeshFilter.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/Shader.hpp"

namespace {

TEST_F(WindowTest, MeshesAreDrawnThroughTheMainCamera) {
  GameObject* camObj = world.CreateGameObject("Main Camera");
  camObj->SetTag("MainCamera");
  camObj->AddComponent<Camera>();
  camObj->transform().SetLocalPosition({0, 3, -6});
  camObj->transform().LookAt({0, 0, 0});
  auto red = Material::Create(Shader::Find("Standard"));
  red->SetColor(Color{0.9f, 0.1f, 0.1f, 1});
  GameObject* cube = world.CreateGameObject("cube");
  cube->AddComponent<MeshFilter>(Mesh::Box({2, 2, 2}));
  cube->AddComponent<MeshRenderer>()->SetSharedMaterial(red);
  // A blue ball behind the cube is hidden where the cube covers it.
  auto blue = Material::Create(Shader::Find("Standard"));
  blue->SetColor(Color{0.1f, 0.1f, 0.9f, 1});
  GameObject* ball = world.CreateGameObject("ball");
  ball->transform().SetLocalPosition({0, 0, 4});
  ball->AddComponent<MeshFilter>(Mesh::Sphere(1.5f));
  ball->AddComponent<MeshRenderer>()->SetSharedMaterial(blue);

  for (int i = 0; i < 2; ++i) window->Frame();
  unsigned char px[4];
  ASSERT_TRUE(window->ReadPixel(270, 480, px));
  EXPECT_GT(px[0], 100);
  EXPECT_LT(px[2], 60);
  // Above the cube the ball shows.
  ASSERT_TRUE(window->ReadPixel(270, 240, px));
  EXPECT_GT(px[2], 150);
  EXPECT_LT(px[0], 60);
}

}  // namespace
