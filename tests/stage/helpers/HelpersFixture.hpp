#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/platform/PlayerPrefs.hpp"
#include "game/data/save/ProgressService.hpp"
#include "game/data/save/StageData.hpp"
#include "game/snake/Segment.hpp"
#include "game/snake/SnakeAudio.hpp"
#include "game/stage/helpers/WinStreakConfig.hpp"
#include "tests/stage/StageFixture.hpp"

namespace helpers_tests {

// The game's assets over a store in a temporary directory, every record loaded as the boot does,
// and the snake's sounds recorded.
class HelpersFixture : public stage_tests::StageFixture {
 protected:
  void SetUp() override {
    StageFixture::SetUp();
    game::ProgressService::LoadAllProgress();
    game::SnakeAudio::playSfx = [this](int type, float) { played.push_back(type); };
    game::SnakeAudio::soundAllowed = [] { return true; };
    game::SnakeAudio::sfxAudible = [] { return true; };
  }
  void TearDown() override {
    game::SnakeAudio::Reset();
    StageFixture::TearDown();
  }

  // A new run over the same store: a fresh world and freshly loaded records.
  void NewRun() {
    world.reset();
    prefs.reset();
    prefs = std::make_unique<engine::ScopedPreferenceStore>(
        std::make_unique<engine::PreferenceStore>(dir / engine::PreferenceStore::kFileName));
    world = std::make_unique<engine::World>();
    game::ProgressService::LoadAllProgress();
  }

  game::WinStreakConfig& streak() {
    game::WinStreakConfig* c = game::WinStreakConfig::Instance();
    if (!c) throw std::runtime_error("no WinStreakConfig in the asset hub");
    return *c;
  }
  game::StageData& stageRecord() {
    game::StageData* s = game::ProgressService::GetProgress<game::StageData>();
    if (!s) throw std::runtime_error("no stage record");
    return *s;
  }

  std::vector<int> played;
};

}  // namespace helpers_tests
