#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>

#include "engine/backend/DesktopWindow.hpp"
#include "engine/core/GameObject.hpp"
#include "game/core/CameraController.hpp"
#include "game/scenes/GameplayStage.hpp"
#include "game/snake/Segment.hpp"
#include "game/snake/SnakeController.hpp"
#include "game/stage/GameManager.hpp"
#include "game/stage/StageManager.hpp"
#include "tests/stage/StageFixture.hpp"
#include "tests/window/TestWindow.hpp"

namespace {

struct StageShot {
  const char* name;
  int level;
  friend void PrintTo(const StageShot& c, std::ostream* os) { *os << c.name; }
};

class StageWindowTest : public stage_tests::StageFixture, public ::testing::WithParamInterface<StageShot> {};

// A newcomer's second and third stages in the portrait window, as they play out: at 10, 30 and 60
// seconds the snake is on the screen. COILFIRE_STAGE_SHOTS names a folder to keep the pictures in.
TEST_P(StageWindowTest, TheSnakeStaysOnTheScreenWhileItCrawlsDownThePath) {
  std::string why;
  if (!engine::DesktopWindow::DisplayAvailable(&why)) GTEST_SKIP() << why;
  const StageShot& c = GetParam();
  engine::DesktopWindow window(*world, testing_window::Options());
  ASSERT_TRUE(window.ok()) << window.error();
  game::ProgressService::LoadAllProgress();
  SetSavedLevel(c.level);
  game::GameplayStage::Build(*world);
  game::GameManager::Instance()->levelsInGame = {1000000};  // no perk panel in this run
  game::StageManager& stages = *game::StageManager::Instance();

  const char* keep = std::getenv("COILFIRE_STAGE_SHOTS");
  const std::filesystem::path folder = keep ? std::filesystem::path(keep) : std::filesystem::temp_directory_path();
  int frame = 0;
  for (const int seconds : {10, 30, 60}) {
    // Played without drawing up to the last frames before the moment, which the window draws.
    for (; frame < seconds * 60 - 10; ++frame) world->Step();
    for (; frame < seconds * 60; ++frame) window.Frame();
    game::SnakeController* snake = stages.Snake();
    ASSERT_NE(snake, nullptr) << seconds << " s";
    int parts = 0, inView = 0;
    for (game::Segment* part : snake->Segments()) {
      if (part->IsDead()) continue;
      ++parts;
      if (game::CameraController::IsObjectInView(part->transform().position(), 0)) ++inView;
    }
    EXPECT_GT(parts, 0) << seconds << " s";
    EXPECT_EQ(inView, parts) << c.name << " at " << seconds << " s: " << parts - inView << " of " << parts
                             << " living parts are off the screen";
    const std::filesystem::path shot =
        folder / (std::string("coilfire_") + c.name + "_" + std::to_string(seconds) + "s.png");
    ASSERT_TRUE(window.SaveScreenshot(shot.string()));
  }

  // The end of the stage: the snake dies whole, the close-up of its head, then the end-of-game view
  // with the whole gunner on the screen and no stick over it.
  game::SnakeController* snake = stages.Snake();
  while (!stages.IsLastSubstage()) {
    snake->KillSnake();
    ASSERT_TRUE(StepUntil([&] { return stages.Snake() != snake && stages.SnakeEntranceDone(); }, 60 * 30));
    snake = stages.Snake();
  }
  snake->KillSnake();
  for (int i = 0; i < 40; ++i) window.Frame();
  ASSERT_TRUE(window.SaveScreenshot((folder / (std::string("coilfire_") + c.name + "_closeup.png")).string()));
  for (int i = 0; i < 60 * 4; ++i) window.Frame();
  ASSERT_TRUE(window.SaveScreenshot((folder / (std::string("coilfire_") + c.name + "_end.png")).string()));
  engine::GameObject* gunner = world->FindWithTag("Player");
  ASSERT_NE(gunner, nullptr);
  for (const float height : {0.0f, 1.6f})
    EXPECT_TRUE(
        game::CameraController::IsObjectInView(gunner->transform().position() + engine::Vector3(0, height, 0), -0.02f))
        << "the gunner is cut off at " << height << " above its feet";
}

INSTANTIATE_TEST_SUITE_P(Stages, StageWindowTest, ::testing::Values(StageShot{"stage2", 1}, StageShot{"stage3", 2}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
