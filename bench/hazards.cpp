/*
 * Measures two stage hazards on a field built by hand: a frame with 60 bats in flight, and the
 * search for targets in a blast over a full snake. Field's constructor sets up the world, the
 * camera and the gunner; the snake is a separate call, as only the blast benchmark needs it. That
 * benchmark does not step the world while timing, so every pass searches the same layout.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/camera/Camera.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/data/Resources.hpp"
#include "engine/data/TemplateRegistry.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/render/SplineContainer.hpp"
#include "game/core/GameLayers.hpp"
#include "game/player/PlayerHealth.hpp"
#include "game/snake/SnakeBuilder.hpp"
#include "game/snake/SnakeController.hpp"
#include "game/snake/SnakeSO.hpp"
#include "game/stage/GameManager.hpp"
#include "game/stage/SnakePath.hpp"
#include "game/stage/enemies/EnemyBehaviour.hpp"
#include "game/stage/enemies/MovementBehaviour.hpp"
#include "game/stage/hazards/ExplosiveBarrel.hpp"
#include "tests/support/Arena.hpp"

using namespace game;
using engine::Vector3;

namespace {

struct Field {
  engine::World world;
  SnakeController* snake = nullptr;

  Field() {
    world.Service<engine::Resources>().SetRoot(COILFIRE_SOURCE_DIR "/assets");
    GameLayers::Configure();
    arena::Manager(world);
    arena::Camera(world);
    engine::GameObject* gunner = world.CreateGameObject("Gunner");
    gunner->SetTag("Player");
    gunner->AddComponent<PlayerHealth>();
    gunner->AddComponent<engine::SphereCollider>(0.8f)->isTrigger = true;
  }
  // A 100-body snake (800 scales) laid in rows across the field.
  void Snake() {
    std::vector<Vector3> points;
    bool right = true;
    // Gives eleven rows, from z = 19 down to z = 4. The direction alternates so that each row
    // starts at the side where the last one ended: eleven rows of 20 units and ten joins of 1.5
    // make 235 units.
    for (float z = 19; z >= 3; z -= 1.5f) {
      points.emplace_back(right ? -10.0f : 10.0f, 0, z);
      points.emplace_back(right ? 10.0f : -10.0f, 0, z);
      right = !right;
    }
    SnakePath* path = arena::Path(world, points);
    // Static because the builder is handed its address, and it must outlive the snake. It is
    // shared by all calls, so the values are assigned afresh rather than appended.
    static SnakeSO so;
    so.typePerSegment.values.assign(100, "Basic");
    so.speed = 0;
    snake = SnakeBuilder::CreateSnake(&so, path, 232);
    world.Step();
    snake->SetStop(true);
  }
};

// One frame with 60 bats wobbling in from the far end of the field, none near the gunner yet.
void BM_FrameWithSixtyBatsFlying(benchmark::State& state) {
  Field f;
  auto& templates = f.world.Service<engine::TemplateRegistry>();
  for (int i = 0; i < 60; ++i) {
    // Spreads the bats over x from -15 to 14.5 and z from 40 to 44.
    engine::GameObject* g = templates.Instantiate(
        engine::TemplateRef("Bat"), {-15.0f + 0.5f * i, 1.5f, 40.0f + (i % 5)}, engine::Quaternion(1, 0, 0, 0));
    // Nearly still, so that the bats remain far from the gunner however many frames the benchmark
    // library runs.
    g->GetComponent<MovementBehaviour>()->speed = 0.01f;
  }
  f.world.Step();
  for (auto _ : state) f.world.Step();
  state.counters["bats"] = 60;
}
BENCHMARK(BM_FrameWithSixtyBatsFlying)->Unit(benchmark::kMicrosecond);

// What one barrel's blast collects over a 100-body snake: every scale in a radius of 6.
void BM_BlastGathersTargetsOverAFullSnake(benchmark::State& state) {
  Field f;
  f.Snake();
  std::size_t found = 0;
  for (auto _ : state) {
    // A radius of 6 around z = 11 spans z from 5 to 17, which takes in eight of the path's eleven
    // rows, 16 down to 5.5.
    const game::BlastTargets hit = ExplosiveBarrel::GetObjectsInArea({0, 0, 11}, 6);
    found = hit.segments.size();
    benchmark::DoNotOptimize(found);
  }
  state.counters["segments"] = static_cast<double>(found);
}
BENCHMARK(BM_BlastGathersTargetsOverAFullSnake)->Unit(benchmark::kMicrosecond);

}  // namespace
