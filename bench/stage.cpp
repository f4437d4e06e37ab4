// Building a stage: the template with its three substages, paths and obstacles, the themed
// scenery and the first snake, as the "Gameplay" scene does when it starts.
#include "game/stage/Stage.hpp"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "engine/core/World.hpp"
#include "engine/platform/PlayerPrefs.hpp"
#include "engine/platform/PreferenceStore.hpp"
#include "engine/platform/Random.hpp"
#include "game/scenes/GameplayStage.hpp"
#include "game/stage/StageManager.hpp"

namespace {

void BM_CreateStageThreeSubstages(benchmark::State& state) {
  const auto dir = std::filesystem::temp_directory_path() / "coilfire-bench-stage";
  std::filesystem::create_directories(dir);
  {
    engine::ScopedPreferenceStore prefs(
        std::make_unique<engine::PreferenceStore>(dir / engine::PreferenceStore::kFileName));
    engine::Random::InitState(3);
    engine::World world;
    game::GameplayStage::Build(world);
    world.Step();
    game::StageManager* stages = game::StageManager::Instance();
    constexpr int kThreeSubstageLevel = 6;  // Stage_07
    for (auto _ : state) {
      stages->CreateStage(kThreeSubstageLevel);
      world.Step();  // the scenery, the first snake and its start
      benchmark::DoNotOptimize(stages->Snake());
    }
    if (!stages->stage() || stages->stage()->Substages().size() != 3) state.SkipWithError("not a three-substage stage");
  }
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_CreateStageThreeSubstages)->Unit(benchmark::kMillisecond);

}  // namespace
