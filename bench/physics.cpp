#include "engine/physics/Physics.hpp"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/core/World.hpp"

using namespace engine;

namespace {

constexpr int kHitZones = 1600;
constexpr int kProjectiles = 200;
constexpr int kSnakeLayer = 9;
constexpr int kShotLayer = 10;

// Something on every hit zone and shot that listens for contacts, as the game's scripts do.
class Listener : public Behaviour {
 public:
  void OnTriggerEnter(Collider&) override { ++hits; }
  void OnTriggerStay(Collider&) override { ++stays; }
  void OnTriggerExit(Collider&) override { ++hits; }
  bool WantsUpdate() const override { return false; }
  long hits = 0;
  long stays = 0;
};

// A winding path walked at unit speed: its heading swings left and right as it goes, so the
// snake doubles back on itself like on a stage's serpentine. Sampled every 0.05 units.
class Path {
 public:
  Path() {
    Vector3 p(0, 0, -30);
    for (int i = 0; i < 40000; ++i) {
      const float s = static_cast<float>(i) * kStep;
      const float heading = std::sin(s * 0.045f) * 2.2f;
      points_.push_back(p);
      p += Vector3(std::sin(heading), 0, std::cos(heading)) * kStep;
    }
  }
  Vector3 At(float s) const {
    const auto i = static_cast<std::size_t>(std::fmod(s, static_cast<float>(points_.size() - 1) * kStep) / kStep);
    return points_[i];
  }

 private:
  static constexpr float kStep = 0.05f;
  std::vector<Vector3> points_;
};

struct Scene {
  explicit Scene(bool snakeIgnoresItself) {
    if (snakeIgnoresItself) world.Service<PhysicsWorld>().IgnoreLayerCollision(kSnakeLayer, kSnakeLayer);
    for (int i = 0; i < kHitZones; ++i) {
      GameObject* g = world.CreateGameObject("zone");
      g->SetLayer(kSnakeLayer);
      g->SetTag("Enemy");
      g->AddComponent<SphereCollider>(0.3f)->isTrigger = true;  // 0.25 apart: neighbours overlap
      g->AddComponent<Listener>();
      zones.push_back(&g->transform());
    }
    for (int i = 0; i < kProjectiles; ++i) {
      GameObject* g = world.CreateGameObject("shot");
      g->SetLayer(kShotLayer);
      g->AddComponent<SphereCollider>(0.15f)->isTrigger = true;
      g->AddComponent<Listener>();
      shots.push_back(&g->transform());
    }
    Move();
    world.Step();
  }

  // The snake crawls along its path; shots fly out from the origin in a fan.
  void Move() {
    head += 0.05f;
    for (int i = 0; i < kHitZones; ++i)
      zones[static_cast<std::size_t>(i)]->SetPosition(path.At(head + 0.25f * static_cast<float>(kHitZones - i)));
    ++frame;
    for (int i = 0; i < kProjectiles; ++i) {
      const float angle = static_cast<float>(i) * 0.0314f;
      const float dist = static_cast<float>((frame + i * 7) % 120) * 0.35f;
      shots[static_cast<std::size_t>(i)]->SetPosition(Vector3(std::cos(angle), 0, std::sin(angle)) * dist +
                                                      Vector3(0, 0, -10));
    }
  }

  World world;
  Path path;
  std::vector<Transform*> zones, shots;
  float head = 0;
  int frame = 0;
};

void RunStep(benchmark::State& state, bool snakeIgnoresItself) {
  Scene scene(snakeIgnoresItself);
  PhysicsWorld& physics = scene.world.Service<PhysicsWorld>();
  long contacts = 0, narrow = 0, steps = 0;
  for (auto _ : state) {
    state.PauseTiming();
    scene.Move();
    state.ResumeTiming();
    physics.Step();
    contacts += physics.lastStepStats().contacts;
    narrow += physics.lastStepStats().narrowTests;
    ++steps;
  }
  state.counters["contacts"] = static_cast<double>(contacts) / static_cast<double>(steps);
  state.counters["narrow"] = static_cast<double>(narrow) / static_cast<double>(steps);
  state.counters["entries"] = physics.lastStepStats().gridEntries;
  state.counters["candidates"] = physics.lastStepStats().candidatePairs;
  state.counters["cell"] = physics.lastStepStats().cellSize;
}

// One physics step: 1,600 moving hit zones along a winding line and 200 moving shots, every
// contact delivered (hit zones touching their neighbours included).
void BM_PhysicsStepSnakeAndShots(benchmark::State& state) { RunStep(state, false); }
BENCHMARK(BM_PhysicsStepSnakeAndShots)->Unit(benchmark::kMicrosecond);

// The same with the snake's layer set to ignore itself, as the game's layer matrix would.
void BM_PhysicsStepSnakeIgnoringItself(benchmark::State& state) { RunStep(state, true); }
BENCHMARK(BM_PhysicsStepSnakeIgnoringItself)->Unit(benchmark::kMicrosecond);

// An area blast query over the same scene.
void BM_OverlapSphereBlast(benchmark::State& state) {
  Scene scene(true);
  for (auto _ : state) benchmark::DoNotOptimize(Physics::OverlapSphere(scene.path.At(100), 3.0f, -271));
}
BENCHMARK(BM_OverlapSphereBlast)->Unit(benchmark::kMicrosecond);

}  // namespace
