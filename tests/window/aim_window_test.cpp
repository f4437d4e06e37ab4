#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/backend/DesktopWindow.hpp"
#include "engine/camera/Camera.hpp"
#include "engine/core/GameObject.hpp"
#include "game/player/aim/JoystickControl.hpp"
#include "game/scenes/GameplayStage.hpp"
#include "game/stage/GameManager.hpp"
#include "game/stage/StageManager.hpp"
#include "tests/stage/StageFixture.hpp"
#include "tests/window/TestWindow.hpp"

namespace {

using engine::Vector3;

class AimWindowTest : public stage_tests::StageFixture {};

// Where the gunner's aim meets the ground 10 units ahead, in screen pixels from the left.
float AimOnScreenX(const engine::GameObject& gunner) {
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return 0;
  const Vector3 ahead = gunner.transform().position() + gunner.transform().forward() * 10.0f;
  return camera->WorldToScreenPoint(ahead).x;
}

// A mouse drag in the window, to the right of where it went down, turns the gunner so that its aim
// swings right on the screen; released, the gunner keeps facing there. COILFIRE_AIM_SHOT names a
// file to keep the picture (taken with the stick held) in.
TEST_F(AimWindowTest, AMouseDragTurnsTheGunnerTheWayTheMouseMoves) {
  std::string why;
  if (!engine::DesktopWindow::DisplayAvailable(&why)) GTEST_SKIP() << why;
  const engine::WindowOptions o = testing_window::Options();
  engine::DesktopWindow window(*world, o);
  ASSERT_TRUE(window.ok()) << window.error();
  game::ProgressService::LoadAllProgress();
  SetSavedLevel(0);
  game::GameplayStage::Build(*world);
  game::StageManager& stages = *game::StageManager::Instance();
  ASSERT_TRUE(StepUntil([&] { return stages.SnakeEntranceDone() && game::GameManager::IsStarted(); }, 60 * 30));
  engine::GameObject* gunner = world->Find("Gunner");
  ASSERT_NE(gunner, nullptr);
  window.Frame();
  const float before = AimOnScreenX(*gunner);

  // Down low on the screen, then 80 px to the right over a few frames (window pixels from the top-left).
  window.InjectMouseDown(270, 760);
  window.Frame();
  for (int x = 270; x <= 350; x += 10) {
    window.InjectMouseMove(x, 760);
    window.Frame();
  }
  for (int i = 0; i < 20; ++i) window.Frame();
  const float turned = AimOnScreenX(*gunner);
  EXPECT_GT(turned, before + 40) << "the aim swings right on the screen";
  const Vector3 f = gunner->transform().forward();
  EXPECT_GT(f.x, 0.9f) << "a stick pushed right faces the gunner right";
  EXPECT_NEAR(f.y, 0, 1e-4f);
  const char* keep = std::getenv("COILFIRE_AIM_SHOT");
  const std::filesystem::path shot =
      keep ? std::filesystem::path(keep) : std::filesystem::temp_directory_path() / "coilfire_aim_window.png";
  EXPECT_TRUE(window.SaveScreenshot(shot.string()));
  window.InjectMouseUp(350, 760);
  for (int i = 0; i < 20; ++i) window.Frame();
  EXPECT_NEAR(AimOnScreenX(*gunner), turned, 1e-2f) << "released, the gunner keeps facing there";
}

}  // namespace
