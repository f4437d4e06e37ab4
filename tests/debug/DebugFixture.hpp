#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/platform/DataDirectory.hpp"
#include "engine/scene/SceneManager.hpp"
#include "game/core/Cheats.hpp"
#include "game/data/save/ProgressService.hpp"
#include "game/scenes/GameplayStage.hpp"
#include "game/stage/GameManager.hpp"
#include "game/stage/StageManager.hpp"
#include "tests/stage/StageFixture.hpp"

namespace debug_tests {

// A world over the game's assets with its own data directory; StartRun builds the "Gameplay"
// stage and waits for the snake's entrance.
class DebugFixture : public stage_tests::StageFixture {
 protected:
  void SetUp() override {
    StageFixture::SetUp();
    game::Cheats::Reset();
    engine::DataDirectory::SetOverride(dir);
    game::ProgressService::LoadAllProgress();
  }
  void TearDown() override {
    game::Cheats::Reset();
    StageFixture::TearDown();
    engine::DataDirectory::SetOverride({});
  }
  void StartRun() {
    SetSavedLevel(0);
    game::GameplayStage::Build(*world);
    game::GameManager::Instance()->levelsInGame = {1000000};  // no level-up of its own
    ASSERT_TRUE(StepUntil([&] { return game::StageManager::Instance()->SnakeEntranceDone(); }, 60 * 30));
  }
  std::string ActiveScene() { return world->scenes().GetActiveScene().name; }
};

}  // namespace debug_tests
