/*
 * Times three small operations that game code can repeat many times a frame: reading a scene
 * singleton, reading a singleton asset, and cycling an object through a pool. Each benchmark
 * builds its own world and does its setup before the loop, so only the repeated call is timed. The
 * Bench types carry no behaviour of their own, which leaves the cost of the toolkit templates
 * themselves.
 */
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/World.hpp"
#include "engine/data/ClassRegistry.hpp"
#include "engine/data/Resources.hpp"
#include "engine/data/TemplateRegistry.hpp"
#include "game/toolkit/pool/QueuePool.hpp"
#include "game/toolkit/singletons/AssetHubService.hpp"
#include "game/toolkit/singletons/Singleton.hpp"
#include "game/toolkit/singletons/SingletonSO.hpp"

namespace {

class BenchManager : public game::Singleton<BenchManager> {};

class BenchTable : public game::SingletonSO<BenchTable> {};
COILFIRE_REGISTER_CLASS(BenchTable, engine::Asset);

class BenchOrb : public engine::Behaviour {
 public:
  bool WantsUpdate() const override { return false; }
};

// A cached read: the slot holds a live manager.
void BM_SingletonInstance(benchmark::State& state) {
  engine::World world;
  world.CreateGameObject("Manager")->AddComponent<BenchManager>();
  for (auto _ : state) benchmark::DoNotOptimize(BenchManager::Instance());
}
BENCHMARK(BM_SingletonInstance);

// A cached read of a tuning table found in the hub.
void BM_SingletonSOInstance(benchmark::State& state) {
  engine::World world;
  auto& resources = world.Service<engine::Resources>();
  auto* table = resources.Add("BenchTable", std::make_unique<BenchTable>());
  auto* hub = resources.Add("AssetHubConfig", std::make_unique<game::AssetHubConfig>());
  hub->assetDataList.push_back({"BenchTable", table});
  // This first read happens before timing and proves that the hub entry leads to the very object
  // added above, not another instance.
  if (BenchTable::Instance() != table) state.SkipWithError("the hub did not find the table");
  for (auto _ : state) benchmark::DoNotOptimize(BenchTable::Instance());
}
BENCHMARK(BM_SingletonSOInstance);

// One projectile's life in the pool: taken, placed, switched on, then handed back.
void BM_PoolGetRelease(benchmark::State& state) {
  engine::World world;
  // Registered under the same name the pool's TemplateRef carries, and before Init.
  world.Service<engine::TemplateRegistry>().Register("BenchOrb", [](engine::TemplateBuilder& b) {
    engine::GameObject* root = b.CreateRoot("BenchOrb");
    root->AddComponent<BenchOrb>();
    return root;
  });
  engine::GameObject* holder = world.CreateGameObject("Pool");
  game::QueuePool<BenchOrb> pool(engine::TemplateRef("BenchOrb"), 16, &holder->transform());
  pool.Init();
  const engine::Vector3 at(1, 2, 3);
  const engine::Quaternion facing(1, 0, 0, 0);
  // Each orb goes back before the next is taken, so no more than one is ever out and the pool's 16
  // are never used up.
  for (auto _ : state) {
    BenchOrb* orb = pool.Get(at, facing);
    benchmark::DoNotOptimize(orb);
    pool.Release(orb);
  }
}
BENCHMARK(BM_PoolGetRelease);

}  // namespace
