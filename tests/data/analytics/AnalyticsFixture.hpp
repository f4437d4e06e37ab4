/*
 * Sends the game's analytics log into the test's temporary directory and hands it back as parsed
 * JSON. SetUp keeps the static run and health sources so that a test may replace them, and
 * TearDown puts them back. Tests send events, then call NewLines for what was added since.
 */
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/DataDirectory.hpp"
#include "game/data/analytics/AnalyticsSources.hpp"
#include "game/data/playtime/StaticGameManager.hpp"
#include "services/Services.hpp"
#include "services/analytics/JsonLinesAnalytics.hpp"
#include "tests/data/SaveFixture.hpp"

namespace testing_analytics {

// The game's records over a temporary store, and the real analytics log in the temporary data
// directory, read back line by line.
class AnalyticsFixture : public testing_data::SaveFixture {
 protected:
  void SetUp() override {
    // The base goes first because it creates dir, which the override and LogFile need.
    SaveFixture::SetUp();
    engine::DataDirectory::SetOverride(dir);
    savedRun_ = game::AnalyticsSources::run;
    savedHealth_ = game::AnalyticsSources::gunnerHealth;
    services::Services::Reset();
    game::StaticGameManager::ResetForNewRun();
  }
  void TearDown() override {
    game::AnalyticsSources::run = savedRun_;
    game::AnalyticsSources::gunnerHealth = savedHealth_;
    game::StaticGameManager::clock = nullptr;
    game::StaticGameManager::ResetForNewRun();
    services::Services::Reset();
    // Undone before the base deletes the directory, so the override does not name a removed one.
    engine::DataDirectory::SetOverride({});
    SaveFixture::TearDown();
  }

  std::filesystem::path LogFile() const { return dir / services::JsonLinesAnalytics::kFileName; }
  // Every line written so far.
  std::vector<nlohmann::ordered_json> Lines() const {
    std::vector<nlohmann::ordered_json> out;
    std::ifstream in(LogFile());
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::ordered_json::parse(line));
    return out;
  }
  // The lines written since the last call.
  std::vector<nlohmann::ordered_json> NewLines() {
    auto all = Lines();
    // The bound by all.size() keeps the range valid if the log is now shorter; with 3 lines seen
    // and 5 present, the last 2 are returned.
    std::vector<nlohmann::ordered_json> fresh(all.begin() + static_cast<long>(std::min(seen_, all.size())), all.end());
    seen_ = all.size();
    return fresh;
  }

 private:
  std::size_t seen_ = 0;
  game::AnalyticsSources::RunSource savedRun_ = nullptr;
  game::AnalyticsSources::HealthSource savedHealth_ = nullptr;
};

}  // namespace testing_analytics
