#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/data/Resources.hpp"
#include "engine/render/SplineContainer.hpp"
#include "game/snake/Segment.hpp"
#include "game/snake/SnakeBuilder.hpp"
#include "game/snake/SnakeController.hpp"
#include "game/snake/SnakeSO.hpp"
#include "game/stage/GameManager.hpp"
#include "game/stage/SnakePath.hpp"

using namespace game;
using engine::Vector3;

namespace {

// A winding path of about 600 units.
std::vector<Vector3> Winding() {
  std::vector<Vector3> points;
  for (int i = 0; i <= 60; ++i) points.emplace_back(std::sin(i * 0.7f) * 6.0f, 0, i * 10.0f);
  return points;
}

// A 100-body snake (800 scales) crawling, with a body segment killed every 20 frames so that a
// gap is nearly always closing.
void BM_SnakeCrawlWithGaps(benchmark::State& state) {
  engine::World world;
  world.Service<engine::Resources>().SetRoot(COILFIRE_SOURCE_DIR "/assets");
  world.CreateGameObject("GameManager")->AddComponent<GameManager>();
  engine::GameObject* pathObject = world.CreateGameObject("Path");
  auto* spline = pathObject->AddComponent<engine::SplineContainer>();
  spline->spline = engine::Spline(Winding());
  auto* path = pathObject->AddComponent<SnakePath>();
  path->spline.Reset(spline);
  auto so = std::make_unique<SnakeSO>();
  so->typePerSegment.values.assign(100, "Basic");
  so->speed = 2;
  SnakeBuilder::numbers = true;

  SnakeController* snake = nullptr;
  int frame = 0;
  auto rebuild = [&] {
    if (snake) world.DestroyImmediate(&snake->gameObject());
    snake = SnakeBuilder::CreateSnake(so.get(), path, 250);
    world.Step();
  };
  rebuild();
  for (auto _ : state) {
    if (++frame % 20 == 0) {
      auto bodies = snake->OnlyBodySegments();
      if (bodies.size() < 60 || snake->Motor()->Distance() > 550) {
        state.PauseTiming();
        rebuild();
        state.ResumeTiming();
      } else {
        bodies[bodies.size() / 2]->ModifyHealth(-1e9f, TypeFeedback::Damage);
      }
    }
    world.Step();
  }
  state.counters["scales"] = 800;
}
BENCHMARK(BM_SnakeCrawlWithGaps)->Unit(benchmark::kMicrosecond);

}  // namespace
