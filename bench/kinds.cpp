#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/data/Resources.hpp"
#include "engine/render/SplineContainer.hpp"
#include "game/snake/Segment.hpp"
#include "game/snake/SegmentTag.hpp"
#include "game/snake/SnakeAudio.hpp"
#include "game/snake/SnakeBuilder.hpp"
#include "game/snake/SnakeController.hpp"
#include "game/snake/SnakeSO.hpp"
#include "game/snake/kinds/SegmentExplosive.hpp"
#include "game/stage/GameManager.hpp"
#include "game/stage/SnakePath.hpp"
#include "game/stage/StageManager.hpp"
#include "tests/support/Arena.hpp"

using namespace game;
using engine::Vector3;

namespace {

const std::vector<std::string> kKinds = {"Basic",     "Armored", "Shielded", "Layer",       "Invulnerable",
                                         "Explosive", "Furious", "Healer",   "Regenerator", "Basic"};

struct Scene {
  engine::World world;
  SnakePath* path = nullptr;
  std::unique_ptr<SnakeSO> so = std::make_unique<SnakeSO>();
  std::vector<std::string> seen;

  Scene() {
    SegmentTag::seenSegments = [this] { return &seen; };
    SegmentTag::saveAllProgress = [] {};
    SnakeAudio::playSfx = [](int, float) {};
    world.Service<engine::Resources>().SetRoot(COILFIRE_SOURCE_DIR "/assets");
    arena::Manager(world);
    // The scene's stage manager, found once and kept as in the game (no stage is built here).
    world.CreateGameObject("StageManager")->AddComponent<StageManager>();
    std::vector<Vector3> points;
    for (int i = 0; i <= 60; ++i) points.emplace_back(std::sin(i * 0.7f) * 6.0f, 0, i * 10.0f);
    path = arena::Path(world, points);
    for (int i = 0; i < 100; ++i)
      so->typePerSegment.values.push_back(kKinds[static_cast<std::size_t>(i) % kKinds.size()]);
    so->speed = 2;
  }
  ~Scene() {
    SegmentTag::seenSegments = nullptr;
    SegmentTag::saveAllProgress = nullptr;
    SnakeAudio::Reset();
  }
  SnakeController* Build() {
    SnakeController* s = SnakeBuilder::CreateSnake(so.get(), path, 250);
    world.Step();
    return s;
  }
};

// A 100-body snake of every kind (800 scales) crawling, its kinds' frame steps included, with a
// hit on a few segments every frame (healers and regenerators then have work).
void BM_MixedKindsCrawl(benchmark::State& state) {
  Scene scene;
  SnakeController* snake = scene.Build();
  int frame = 0;
  for (auto _ : state) {
    if (snake->Motor()->Distance() > 550) {
      state.PauseTiming();
      scene.world.DestroyImmediate(&snake->gameObject());
      snake = scene.Build();
      state.ResumeTiming();
    }
    auto bodies = snake->OnlyBodySegments();
    bodies[static_cast<std::size_t>(++frame) % bodies.size()]->ModifyHealth(-1, TypeFeedback::Damage);
    scene.world.Step();
  }
  state.counters["scales"] = 800;
}
BENCHMARK(BM_MixedKindsCrawl)->Unit(benchmark::kMicrosecond);

// What one explosive's blast reaches in the middle of a full snake: the one sphere query and the
// sorting of its colliders into distinct segments and damageables.
void BM_ExplosiveBlastTargets(benchmark::State& state) {
  Scene scene;
  SnakeController* snake = scene.Build();
  SegmentExplosive* bomb = nullptr;
  for (Segment* s : snake->OnlyBodySegments())
    if ((bomb = dynamic_cast<SegmentExplosive*>(s))) break;
  std::size_t found = 0;
  for (auto _ : state) {
    const auto targets = SegmentExplosive::GetObjectsInArea(bomb->transform().position(), bomb->areaRange);
    found = targets.segments.size();
    benchmark::DoNotOptimize(found);
  }
  state.counters["segments"] = static_cast<double>(found);
}
BENCHMARK(BM_ExplosiveBlastTargets)->Unit(benchmark::kMicrosecond);

}  // namespace
