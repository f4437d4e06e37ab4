#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "engine/core/World.hpp"
#include "engine/platform/AppSettings.hpp"
#include "engine/platform/PlayerPrefs.hpp"
#include "engine/platform/PreferenceStore.hpp"
#include "engine/platform/Random.hpp"
#include "game/data/remote/RemoteVars.hpp"
#include "game/data/save/ProgressService.hpp"
#include "game/data/save/StageData.hpp"
#include "game/stage/GameManager.hpp"

namespace stage_tests {

// A world over the game's assets with a preference store in a fresh temporary directory, and
// the run's static flags as a new process would have them.
class StageFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::AppSettings::Remove(engine::AppSettings::kSaveKey);
    std::random_device rd;
    dir = std::filesystem::temp_directory_path() / ("coilfire-stage-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(dir);
    prefs = std::make_unique<engine::ScopedPreferenceStore>(
        std::make_unique<engine::PreferenceStore>(dir / engine::PreferenceStore::kFileName));
    engine::Random::InitState(7);
    game::RemoteVars::balanceType = "standard";
    game::RemoteVars::HasBats = true;
    // A player past the first run's aiming hint, which holds the run until a touch.
    engine::PlayerPrefs::SetString("joystickTutorial", "True");
    world = std::make_unique<engine::World>();
  }
  void TearDown() override {
    world.reset();
    prefs.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  void SetSavedLevel(int level) {
    if (auto* s = game::ProgressService::GetProgress<game::StageData>()) s->stageLevel = level;
  }
  void Step(int frames = 1) { world->StepFrames(frames); }
  // Steps until the condition holds or the frames run out; answers whether it held.
  template <class F>
  bool StepUntil(F&& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      world->Step();
    }
    return done();
  }

  std::filesystem::path dir;
  std::unique_ptr<engine::ScopedPreferenceStore> prefs;
  std::unique_ptr<engine::World> world;
};

}  // namespace stage_tests
