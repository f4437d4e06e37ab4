// A running stage as the player sees it, headless: the first stage fought by the starting pistol.
// Reports the frame time and the process's resident memory once the fight is on.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/World.hpp"
#include "engine/platform/PlayerPrefs.hpp"
#include "engine/platform/PreferenceStore.hpp"
#include "engine/platform/Random.hpp"
#include "game/data/save/ProgressService.hpp"
#include "game/stage/GameManager.hpp"
#include "game/scenes/GameplayStage.hpp"
#include "game/stage/StageManager.hpp"

namespace {

double ResidentMegabytes() {
  std::ifstream status("/proc/self/status");
  std::string key;
  while (status >> key) {
    if (key == "VmRSS:") {
      double kb = 0;
      status >> kb;
      return kb / 1024.0;
    }
    std::getline(status, key);
  }
  return 0;
}

void BM_RunningStageFrame(benchmark::State& state) {
  const auto dir = std::filesystem::temp_directory_path() / "coilfire-bench-fight";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  {
    engine::ScopedPreferenceStore prefs(std::make_unique<engine::PreferenceStore>(dir / engine::PreferenceStore::kFileName));
    engine::Random::InitState(3);
    std::unique_ptr<engine::World> world;
    // A fresh scene fought until the snake is in range and segments break.
    auto start = [&] {
      world.reset();
      game::GameManager::isPaused = false;
      game::GameManager::SetIsGameOver(false);
      world = std::make_unique<engine::World>();
      game::ProgressService::LoadAllProgress();
      game::GameplayStage::Build(*world);
      game::GameManager::Instance()->levelsInGame = {1000000};  // no perk choice pauses the fight
      game::StageManager* stages = game::StageManager::Instance();
      for (int i = 0; i < 60 * 30 && !stages->SnakeEntranceDone(); ++i) world->Step();
      world->StepFrames(60 * 40);
    };
    start();
    for (auto _ : state) {
      if (game::GameManager::IsGameOver() || game::GameManager::IsPaused()) {
        state.PauseTiming();
        start();
        state.ResumeTiming();
      }
      world->Step();
    }
    state.counters["resident_MB"] = ResidentMegabytes();
    world.reset();
  }
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_RunningStageFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
