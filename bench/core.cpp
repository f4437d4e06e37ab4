/*
 * Times three basic costs of the engine core: calling Update on 10,000 behaviours, stepping a
 * world that holds 10,000 suspended routines, and raising an event with 100 handlers. The first
 * two take one untimed step after their setup and then time whole steps; the event needs no World.
 */
#include <benchmark/benchmark.h>

#include "engine/core/World.hpp"

using namespace engine;

namespace {

class Ticker : public Behaviour {
 public:
  void Update() override { value += 1; }
  int value = 0;
};

// Update dispatch of 10,000 behaviours: one frame.
void BM_UpdateDispatch10k(benchmark::State& state) {
  World world;
  for (int i = 0; i < 10000; ++i) world.CreateGameObject("t")->AddComponent<Ticker>();
  world.Step();
  for (auto _ : state) world.Step();
}
BENCHMARK(BM_UpdateDispatch10k)->Unit(benchmark::kMillisecond);

// Carries the routines but asks for no Update, which keeps update dispatch out of the routine
// benchmark.
class Host : public Behaviour {
 public:
  bool WantsUpdate() const override { return false; }
};

Routine Waiter(int i) {
  // Waits run from 1.00 to 1.99 s (i = 250 gives 1.5), which spreads the wake-ups over many
  // frames.
  for (;;) co_await WaitForSeconds(1.0f + static_cast<float>(i % 100) * 0.01f);
}

// 10,000 routines suspended on delays: one frame of the loop.
void BM_SuspendedRoutines10k(benchmark::State& state) {
  World world;
  auto* host = world.CreateGameObject("host")->AddComponent<Host>();
  for (int i = 0; i < 10000; ++i) host->StartRoutine(Waiter(i));
  world.Step();
  for (auto _ : state) world.Step();
}
BENCHMARK(BM_SuspendedRoutines10k)->Unit(benchmark::kMillisecond);

// An event with 100 handlers: one raise.
void BM_EventRaise100(benchmark::State& state) {
  Event<int> ev;
  int sum = 0;
  // Holds the subscriptions until the benchmark ends. It is declared after sum, so it is destroyed
  // first and no handler outlasts the variable it captures.
  std::vector<Subscription> subs;
  for (int i = 0; i < 100; ++i) subs.push_back(ev.Subscribe([&sum](int v) { sum += v; }));
  for (auto _ : state) {
    ev.Raise(1);
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_EventRaise100)->Unit(benchmark::kMicrosecond);

}  // namespace
