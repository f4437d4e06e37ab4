// A running stage as the player sees it, headless: the first stage fought by the starting pistol.
// Reports the frame time and the process's resident memory once the fight is on, and the frame of
// the same fight paused.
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
#include "game/scenes/GameplayStage.hpp"
#include "game/screens/perks/UIPerkSelection.hpp"
#include "game/stage/GameManager.hpp"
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

// A fresh first stage fought until the snake is in range and segments break; `paused` then pauses
// the run as the pause button does and measures the paused frame instead.
void StageFrame(benchmark::State& state, bool paused) {
  const auto dir = std::filesystem::temp_directory_path() / "coilfire-bench-fight";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  {
    engine::ScopedPreferenceStore prefs(
        std::make_unique<engine::PreferenceStore>(dir / engine::PreferenceStore::kFileName));
    engine::Random::InitState(3);
    std::unique_ptr<engine::World> world;
    auto start = [&] {
      world.reset();
      world = std::make_unique<engine::World>();
      game::ProgressService::LoadAllProgress();
      game::GameplayStage::Build(*world);
      game::GameManager::Instance()->levelsInGame = {1000000};  // no perk choice pauses the fight
      game::StageManager* stages = game::StageManager::Instance();
      for (int i = 0; i < 60 * 30 && !stages->SnakeEntranceDone(); ++i) world->Step();
      world->StepFrames(60 * 40);
      if (paused) game::GameManager::Instance()->PauseGame();
    };
    start();
    for (auto _ : state) {
      if (game::GameManager::IsGameOver() || game::GameManager::IsPaused() != paused) {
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

void BM_RunningStageFrame(benchmark::State& state) { StageFrame(state, false); }
void BM_PausedStageFrame(benchmark::State& state) { StageFrame(state, true); }
BENCHMARK(BM_RunningStageFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PausedStageFrame)->Unit(benchmark::kMicrosecond);

// Three minutes of the first stage (10,800 frames at the fixed step), headless, taking the first
// offered perk at each level-up so that the run never waits on the choice. The stage's building is
// left out of the time.
void BM_HeadlessThreeMinuteStage(benchmark::State& state) {
  const auto dir = std::filesystem::temp_directory_path() / "coilfire-bench-three-minutes";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  int levelUps = 0, ended = 0;
  {
    engine::ScopedPreferenceStore prefs(
        std::make_unique<engine::PreferenceStore>(dir / engine::PreferenceStore::kFileName));
    for (auto _ : state) {
      state.PauseTiming();
      engine::Random::InitState(3);
      auto world = std::make_unique<engine::World>();
      game::ProgressService::LoadAllProgress();
      game::GameplayStage::Build(*world);
      state.ResumeTiming();
      for (int frame = 0; frame < 60 * 180; ++frame) {
        world->Step();
        if (game::UIPerkSelection* panel = game::UIPerkSelection::Instance(); panel && panel->IsOpen()) {
          panel->Pick(0);
          ++levelUps;
        }
      }
      state.PauseTiming();
      ended += game::GameManager::IsGameOver() ? 1 : 0;
      world.reset();
      state.ResumeTiming();
    }
  }
  state.counters["level_ups"] = benchmark::Counter(levelUps, benchmark::Counter::kAvgIterations);
  state.counters["runs_ended"] = benchmark::Counter(ended, benchmark::Counter::kAvgIterations);
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_HeadlessThreeMinuteStage)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
