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
#include "game/data/save/ProgressConfig.hpp"
#include "game/data/save/ProgressService.hpp"

namespace testing_data {

// A fresh temporary data directory per test.
inline std::filesystem::path MakeTempDir(const std::string& prefix) {
  std::random_device rd;
  auto dir = std::filesystem::temp_directory_path() / (prefix + "-" + std::to_string(rd()) + std::to_string(rd()));
  std::filesystem::create_directories(dir);
  return dir;
}

// A world over the game's assets and a preference store in a temporary file.
class SaveFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::AppSettings::Remove(engine::AppSettings::kSaveKey);
    dir = MakeTempDir("coilfire-save");
    Reopen();
  }
  void TearDown() override {
    world.reset();
    prefs.reset();
    engine::AppSettings::Remove(engine::AppSettings::kSaveKey);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }

  // Closes the store and opens its file again, as a new run would (records stay as they are).
  void Reopen(engine::PreferenceStore::Options options = {}) {
    prefs.reset();
    prefs = std::make_unique<engine::ScopedPreferenceStore>(
        std::make_unique<engine::PreferenceStore>(dir / engine::PreferenceStore::kFileName, std::move(options)));
  }
  // A new run: a new world (fresh record assets) over the same store file.
  void NewRun() {
    world.reset();
    Reopen();
    world = std::make_unique<engine::World>();
  }

  game::ProgressConfig& config() {
    game::ProgressConfig* c = game::ProgressService::config();
    if (!c) throw std::runtime_error("no ProgressConfig");
    return *c;
  }
  template <class T>
  T& record() {
    T* r = game::ProgressService::GetProgress<T>();
    if (!r) throw std::runtime_error("no record");
    return *r;
  }

  std::filesystem::path dir;
  std::unique_ptr<engine::ScopedPreferenceStore> prefs;
  std::unique_ptr<engine::World> world = std::make_unique<engine::World>();
};

}  // namespace testing_data
