#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/data/Resources.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/render/SplineContainer.hpp"
#include "game/core/Cheats.hpp"
#include "game/core/GameLayers.hpp"
#include "game/snake/Segment.hpp"
#include "game/snake/SnakeBuilder.hpp"
#include "game/snake/SnakeController.hpp"
#include "game/snake/SnakeSO.hpp"
#include "game/stage/GameManager.hpp"
#include "game/stage/SnakePath.hpp"
#include "tests/support/Arena.hpp"

using namespace game;
using engine::Vector3;

namespace {

// A winding path of about 600 units per hundred bodies.
std::vector<Vector3> Winding(int bodies) {
  std::vector<Vector3> points;
  const int dots = 60 * std::max(1, bodies / 100);
  for (int i = 0; i <= dots; ++i) points.emplace_back(std::sin(i * 0.7f) * 6.0f, 0, i * 10.0f);
  return points;
}

// A snake of `bodies` bodies (eight scales each; 100 bodies make 800 scales) crawling, with a body
// segment killed every 20 frames per hundred bodies so that gaps are nearly always closing. Kills
// keep pace with the length, so every size goes through the same phases (from whole to 60 % alive
// in 800 frames) and the sizes compare like with like. With `gameLayers` the
// physics layers are set as the game sets them (the snake's scales do not touch one another);
// without, every pair of neighbouring scales is a contact delivered each frame.
void SnakeCrawl(benchmark::State& state, bool gameLayers) {
  const int bodies = static_cast<int>(state.range(0));
  engine::World world;
  if (gameLayers) GameLayers::Configure();
  world.Service<engine::Resources>().SetRoot(COILFIRE_SOURCE_DIR "/assets");
  arena::Manager(world);
  SnakePath* path = arena::Path(world, Winding(bodies));
  auto so = std::make_unique<SnakeSO>();
  so->typePerSegment.values.assign(static_cast<std::size_t>(bodies), "Basic");
  so->speed = 2;
  Cheats::numbers = true;

  SnakeController* snake = nullptr;
  int frame = 0;
  auto rebuild = [&] {
    if (snake) world.DestroyImmediate(&snake->gameObject());
    snake = SnakeBuilder::CreateSnake(so.get(), path, 2.5f * static_cast<float>(std::max(bodies, 100)));
    world.Step();
  };
  rebuild();
  const int killEvery = std::max(1, 2000 / bodies);
  for (auto _ : state) {
    if (++frame % killEvery == 0) {
      auto alive = snake->OnlyBodySegments();
      if (alive.size() * 10 < static_cast<std::size_t>(bodies) * 6 ||
          snake->Motor()->Distance() > 550.0f * static_cast<float>(std::max(1, bodies / 100))) {
        state.PauseTiming();
        rebuild();
        state.ResumeTiming();
      } else {
        alive[alive.size() / 2]->ModifyHealth(-1e9f, TypeFeedback::Damage);
      }
    }
    world.Step();
  }
  state.counters["scales"] = 8 * bodies;
  // The last step's broad phase, to tell growth in work from growth in cost.
  const auto& stats = world.Service<engine::PhysicsWorld>().lastStepStats();
  state.counters["entries"] = stats.gridEntries;
  state.counters["candidates"] = stats.candidatePairs;
  state.counters["contacts"] = stats.contacts;
}
// Linear growth: 400 bodies should cost no more than four times 100.
void BM_SnakeCrawlWithGaps(benchmark::State& state) { SnakeCrawl(state, false); }
void BM_SnakeCrawlWithGapsGameLayers(benchmark::State& state) { SnakeCrawl(state, true); }
BENCHMARK(BM_SnakeCrawlWithGaps)->Arg(25)->Arg(100)->Arg(400)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SnakeCrawlWithGapsGameLayers)->Arg(25)->Arg(100)->Arg(400)->Unit(benchmark::kMicrosecond);

}  // namespace
