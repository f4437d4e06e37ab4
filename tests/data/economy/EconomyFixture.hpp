#pragma once

#include "game/data/save/CurrenciesData.hpp"
#include "game/data/save/GunsData.hpp"
#include "game/data/save/StageData.hpp"
#include "game/data/save/UpgradesData.hpp"
#include "tests/data/SaveFixture.hpp"

namespace testing_economy {

// The game's assets over a preference store in a temporary directory, with shortcuts to the
// records the economy reads.
class EconomyFixture : public testing_data::SaveFixture {
 protected:
  // Every record loaded, as the boot does.
  void SetUp() override {
    SaveFixture::SetUp();
    game::ProgressService::LoadAllProgress();
  }
  // A new run over the same store, its records loaded.
  void NewRun() {
    SaveFixture::NewRun();
    game::ProgressService::LoadAllProgress();
  }

  game::CurrenciesData& currencies() { return record<game::CurrenciesData>(); }
  game::UpgradesData& upgrades() { return record<game::UpgradesData>(); }
  game::GunsData& guns() { return record<game::GunsData>(); }
  void SetStageLevel(int level) { record<game::StageData>().stageLevel = level; }
};

}  // namespace testing_economy
