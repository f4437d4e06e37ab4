// Escape with no panel open pauses a run under way and, pressed again, resumes it; it leaves a
// pause it did not make alone.
#include <gtest/gtest.h>

#include "engine/input/Input.hpp"
#include "engine/ui/ScreenStack.hpp"
#include "game/data/save/ProgressService.hpp"
#include "game/scenes/GameplayStage.hpp"
#include "game/stage/GameManager.hpp"
#include "game/stage/StageManager.hpp"
#include "tests/stage/StageFixture.hpp"

namespace {

using game::GameManager;

class PauseOnBackTest : public stage_tests::StageFixture {
 protected:
  void Escape() {
    auto& input = world->Service<engine::InputSystem>();
    input.FeedKeyDown(engine::KeyCode::Escape);
    world->Step();
    input.FeedKeyUp(engine::KeyCode::Escape);
    world->Step();
  }
};

TEST_F(PauseOnBackTest, EscapePausesTheRunAndResumesOnlyItsOwnPause) {
  game::ProgressService::LoadAllProgress();
  game::GameplayStage::Build(*world);
  GameManager::Instance()->levelsInGame = {1000000};  // no level-up pause in this run
  // Before the snake's entrance there is no pause button, and Escape does nothing.
  Escape();
  EXPECT_FALSE(GameManager::IsPaused());
  game::StageManager& stages = *game::StageManager::Instance();
  ASSERT_TRUE(StepUntil([&] { return stages.SnakeEntranceDone(); }, 60 * 30));

  int pauses = 0;
  auto sub = GameManager::OnPauseGame().Subscribe([&] { ++pauses; });
  Escape();
  EXPECT_TRUE(GameManager::IsPaused());
  EXPECT_EQ(pauses, 1) << "the pause goes through PauseGame, as the pause button's does";
  Escape();
  EXPECT_FALSE(GameManager::IsPaused());

  // A pause screen on the stack takes Escape first.
  engine::GameObject* panel = world->CreateGameObject("PausePanel");
  Escape();
  world->Service<engine::ScreenStack>().Open(*panel);
  Escape();
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_TRUE(GameManager::IsPaused());

  // A pause ended elsewhere and made again by someone else (an advert) is not Escape's to end.
  GameManager::Instance()->ReturnGame();
  GameManager::SetIsPaused(true);
  Escape();
  EXPECT_TRUE(GameManager::IsPaused());
}

}  // namespace
