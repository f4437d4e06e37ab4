/*
 * Times World::Step alone, with no window, for a snake fight held at a constant load. Both
 * benchmarks share one body and differ only in the speed the snake is given. Bullets come from a
 * pool, and before each step the ones no longer in flight are replaced while the timer is stopped.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "bench/BenchField.hpp"
#include "engine/camera/Camera.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/data/Resources.hpp"
#include "engine/data/TemplateRegistry.hpp"
#include "engine/platform/Random.hpp"
#include "engine/render/SplineContainer.hpp"
#include "game/core/GameLayers.hpp"
#include "game/player/weapons/ShotRows.hpp"
#include "game/player/weapons/projectiles/ProjectileBase.hpp"
#include "game/snake/Segment.hpp"
#include "game/snake/SnakeBuilder.hpp"
#include "game/snake/SnakeController.hpp"
#include "game/snake/SnakeSO.hpp"
#include "game/stage/GameManager.hpp"
#include "game/stage/SnakePath.hpp"
#include "game/stage/StageManager.hpp"
#include "game/toolkit/pool/QueuePool.hpp"

using namespace game;
using engine::Vector3;

namespace {

// One frame of the fight: a 100-body snake (800 scales) in front of the gunner and 200 bullets in
// flight, each hit bullet fired again from the gunner at once. `crawl` lets the snake move too.
void FightFrame(benchmark::State& state, bool crawl) {
  engine::World world;
  bench_field::Prepare(world);
  std::unique_ptr<SnakeSO> so;
  bench_field::Snake(world, so, crawl ? 0.05f : 0);

  QueuePool<ProjectileBase> pool(engine::TemplateRef("Projectile_Bullet"), 220, nullptr);
  pool.Init();
  std::vector<engine::Ref<ProjectileBase>> live;
  // The fixed seed gives the same series of shot angles in each run, so results can be compared.
  engine::RandomGenerator random(7);
  auto topUp = [&] {
    // Clears out destroyed and landed bullets first; otherwise the list would stay at 200 and
    // nothing would be fired again.
    std::erase_if(live, [](const engine::Ref<ProjectileBase>& r) { return !r || !r->InFlight(); });
    while (live.size() < 200) {
      ProjectileBase* p = pool.Get();
      p->transform().SetPosition({0, 0.2f, 0.5f});
      p->ShotSetup(1, ShotRows::Rot(random.Range(-60.0f, 60.0f), {0, 0, 1}), false, true, false, 0, 0,
                   TypeDamage::Default);
      live.emplace_back(p);
    }
  };
  // All of the first 200 bullets start at one point. Thirty untimed steps let them fan out before
  // measuring.
  for (int i = 0; i < 30; ++i) {
    topUp();
    world.Step();
  }
  for (auto _ : state) {
    state.PauseTiming();
    topUp();
    state.ResumeTiming();
    world.Step();
  }
  // Fixed labels for the report, not measured values.
  state.counters["projectiles"] = 200;
  state.counters["scales"] = 800;
}

void BM_FightFrame200ProjectilesStoppedSnake(benchmark::State& state) { FightFrame(state, false); }
void BM_FightFrame200ProjectilesCrawlingSnake(benchmark::State& state) { FightFrame(state, true); }
BENCHMARK(BM_FightFrame200ProjectilesStoppedSnake)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FightFrame200ProjectilesCrawlingSnake)->Unit(benchmark::kMicrosecond);

}  // namespace
