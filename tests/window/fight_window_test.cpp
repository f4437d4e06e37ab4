#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/backend/DesktopWindow.hpp"
#include "engine/core/GameObject.hpp"
#include "game/scenes/GameplayStage.hpp"
#include "game/snake/Segment.hpp"
#include "game/snake/SnakeController.hpp"
#include "game/stage/GameManager.hpp"
#include "game/stage/StageManager.hpp"
#include "game/stage/XPSpawner.hpp"
#include "game/toolkit/vfx/VFXFeedback.hpp"
#include "tests/stage/StageFixture.hpp"
#include "tests/window/TestWindow.hpp"

namespace {

using game::GameManager;

class FightWindowTest : public stage_tests::StageFixture {};

// The first stage in the window: the pistol fires at the crawling snake, hit numbers rise, segments
// break and their orbs fly to the gunner. COILFIRE_FIGHT_SHOT names a file to keep the picture in.
TEST_F(FightWindowTest, ThePistolBreaksSegmentsWhoseOrbsFlyToTheGunner) {
  std::string why;
  if (!engine::DesktopWindow::DisplayAvailable(&why)) GTEST_SKIP() << why;
  const engine::WindowOptions o = testing_window::Options();
  engine::DesktopWindow window(*world, o);
  ASSERT_TRUE(window.ok()) << window.error();
  game::ProgressService::LoadAllProgress();
  SetSavedLevel(0);
  game::GameplayStage::Build(*world);
  GameManager::Instance()->levelsInGame = {1000000};  // no perk panel in this run

  // Fast-forward without drawing until the fight is on, then watch it in the window.
  game::StageManager& stages = *game::StageManager::Instance();
  ASSERT_TRUE(StepUntil([&] { return stages.SnakeEntranceDone(); }, 60 * 30));
  // Dead segments leave the snake's list; count them on the list as it was at the entrance.
  const std::vector<game::Segment*> parts = stages.Snake()->Segments();
  auto deadSegments = [&] {
    int dead = 0;
    for (game::Segment* s : parts)
      if (!s->IsEdge() && s->IsDead()) ++dead;
    return dead;
  };
  auto active = [&]<class T>() {
    int n = 0;
    for (T* t : world->FindObjectsOfType<T>()) (void)t, ++n;
    return n;
  };
  ASSERT_TRUE(StepUntil([&] { return deadSegments() >= 1; }, 60 * 120));
  int numbers = 0, orbs = 0;
  for (int i = 0; i < 90; ++i) {
    window.Frame();
    numbers = std::max(numbers, active.operator()<game::VFXFeedback>());
    orbs = std::max(orbs, active.operator()<game::XPOrb>());
  }
  EXPECT_GT(numbers, 0) << "hit numbers rise over the segments";
  EXPECT_GE(deadSegments(), 1);
  EXPECT_GT(orbs, 0) << "orbs fly to the gunner";

  const char* keep = std::getenv("COILFIRE_FIGHT_SHOT");
  const std::filesystem::path shot =
      keep ? std::filesystem::path(keep) : std::filesystem::temp_directory_path() / "coilfire_fight_window.png";
  ASSERT_TRUE(window.SaveScreenshot(shot.string()));
  EXPECT_TRUE(std::filesystem::exists(shot));
}

}  // namespace
