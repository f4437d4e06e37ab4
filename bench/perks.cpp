#include <benchmark/benchmark.h>

#include "engine/core/World.hpp"
#include "engine/data/Resources.hpp"
#include "engine/platform/Random.hpp"
#include "game/data/save/ProgressService.hpp"
#include "game/player/PlayerWeapons.hpp"
#include "game/player/perks/PerksService.hpp"
#include "game/player/weapons/guns/PistolWeapon.hpp"
#include "game/scenes/GameplayStage.hpp"

using namespace game;

namespace {

// The first stage with the authored catalogue, its gunner holding a pistol.
bool BuildStageWithPistol(engine::World& world, benchmark::State& state) {
  world.Service<engine::Resources>().SetRoot(COILFIRE_SOURCE_DIR "/assets");
  ProgressService::LoadAllProgress();
  GameplayStage::Build(world);
  world.StepFrames(2);
  PlayerWeapons* weapons = world.FindObjectOfType<PlayerWeapons>();
  if (weapons && weapons->AddWeapon<PistolWeapon>()) return true;
  state.SkipWithError("no gunner with a pistol");
  return false;
}

// One level-up's draw on the first stage with the authored catalogue (76 perks) and the gunner's
// pistol asking its veto: the candidates, three rarities with their lookups, the shuffle.
void PerkDraw(benchmark::State& state) {
  engine::World world;
  if (!BuildStageWithPistol(world, state)) return;
  engine::Random::InitState(5);
  PerksService::UpdateRarityChances();
  for (auto _ : state) benchmark::DoNotOptimize(PerksService::RandomizePerks(PerksService::OFFER_SIZE, false));
}
BENCHMARK(PerkDraw)->Unit(benchmark::kMicrosecond);

// The whole offer of a level-up: scripted table, draw, top-up and shuffle.
void PerkOffer(benchmark::State& state) {
  engine::World world;
  if (!BuildStageWithPistol(world, state)) return;
  PerksService::UpdateRarityChances();
  for (auto _ : state) benchmark::DoNotOptimize(PerksService::GenerateOffer(false));
}
BENCHMARK(PerkOffer)->Unit(benchmark::kMicrosecond);

}  // namespace
