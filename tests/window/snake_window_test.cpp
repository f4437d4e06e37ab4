/*
 * Builds a minimal scene by hand, without the stage code: a game manager, a camera high above, a
 * winding path and a snake of 30 segments. It then lets the snake crawl, damages one segment and
 * checks the distance covered and the hit point text.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/backend/DesktopWindow.hpp"
#include "engine/camera/Camera.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/render/SplineContainer.hpp"
#include "game/snake/Segment.hpp"
#include "game/snake/SnakeBuilder.hpp"
#include "game/snake/SnakeController.hpp"
#include "game/snake/SnakeSO.hpp"
#include "game/stage/GameManager.hpp"
#include "game/stage/SnakePath.hpp"
#include "tests/window/TestWindow.hpp"

using namespace engine;

namespace {

// A snake of a few dozen segments crawling along a winding path, seen from above, with its hit
// points over the segments. COILFIRE_SNAKE_SHOT names a file to keep the picture in.
TEST(SnakeWindowTest, ASnakeCrawlsAlongAWindingPathWithItsHitPoints) {
  std::string why;
  if (!DesktopWindow::DisplayAvailable(&why)) GTEST_SKIP() << why;
  // Declared before the window, which refers to it, so that the window is destroyed first.
  World world;
  const engine::WindowOptions o = testing_window::Options();
  DesktopWindow window(world, o);
  ASSERT_TRUE(window.ok()) << window.error();

  world.CreateGameObject("GameManager")->AddComponent<game::GameManager>();
  GameObject* camObj = world.CreateGameObject("Main Camera");
  camObj->SetTag("MainCamera");
  camObj->AddComponent<Camera>();
  camObj->transform().SetLocalPosition({0, 48, 4});
  camObj->transform().LookAt({0, 0, 12});

  std::vector<Vector3> points;
  // 21 points, 4 units apart in z from -30 to 50, swinging up to 6 units to either side.
  for (int i = 0; i <= 20; ++i) points.emplace_back(std::sin(i * 1.1f) * 6.0f, 0, -30.0f + i * 4.0f);
  GameObject* pathObject = world.CreateGameObject("Path");
  auto* spline = pathObject->AddComponent<SplineContainer>();
  spline->spline = Spline(points);
  auto* path = pathObject->AddComponent<game::SnakePath>();
  path->spline.Reset(spline);
  path->entranceOffset = 20;

  // CreateSnake gets a plain pointer; the test keeps ownership and holds the asset until it ends.
  auto so = std::make_unique<game::SnakeSO>();
  so->typePerSegment.values.assign(30, "Basic");
  so->speed = 3;
  // Starting at 60 % of the path's length puts the snake well along the path from the first frame.
  const float spawn = path->Path()->pathLength() * 0.6f;
  game::SnakeController* snake = game::SnakeBuilder::CreateSnake(so.get(), path, spawn);
  ASSERT_NE(snake, nullptr);
  for (int i = 0; i < 120; ++i) window.Frame();
  snake->OnlyBodySegments()[3]->ModifyHealth(-25, game::TypeFeedback::Damage);
  for (int i = 0; i < 10; ++i) window.Frame();

  // At speed 3 the first 120 frames, two seconds, cover 6 units. Asking for 90 % of that, 5.4,
  // leaves room for a slow start.
  EXPECT_GT(snake->Motor()->Distance(), spawn + 2.0f * 3 * 0.9f);
  EXPECT_FALSE(snake->OnlyBodySegments()[0]->hpText->text.empty());
  const char* keep = std::getenv("COILFIRE_SNAKE_SHOT");
  // The division binds tighter than the conditional, so the variable replaces the whole file path,
  // not just the folder.
  const std::filesystem::path shot =
      keep ? std::filesystem::path(keep) : std::filesystem::temp_directory_path() / "coilfire_snake_window.png";
  ASSERT_TRUE(window.SaveScreenshot(shot.string()));
  EXPECT_TRUE(std::filesystem::exists(shot));
}

}  // namespace
