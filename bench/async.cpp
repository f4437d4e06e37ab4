#include "engine/async/Async.hpp"

#include <benchmark/benchmark.h>

#include "engine/core/World.hpp"

using namespace engine;

namespace {

constexpr int kTasks = 10000;

Task<> Repeating(int i) {
  for (;;) co_await Delay(1.0 + static_cast<double>(i % 100) * 0.01);
}

// 10,000 tasks suspended on delays of 1-2 s (about a hundred are due each frame): one frame.
void BM_TaskDelays10k(benchmark::State& state) {
  World world;
  world.Step();
  for (int i = 0; i < kTasks; ++i) Repeating(i).Forget();
  world.Step();
  for (auto _ : state) world.Step();
}
BENCHMARK(BM_TaskDelays10k)->Unit(benchmark::kMicrosecond);

// The same number waiting on delays that are not due: the cost of merely being suspended.
void BM_TaskLongDelays10k(benchmark::State& state) {
  World world;
  world.Step();
  for (int i = 0; i < kTasks; ++i) Delay(1e9 + i).Forget();
  world.Step();
  for (auto _ : state) world.Step();
}
BENCHMARK(BM_TaskLongDelays10k)->Unit(benchmark::kMicrosecond);

Task<> EveryFrame() {
  for (;;) co_await Yield();
}

// Worst case: every task resumes every frame.
void BM_TaskYield10k(benchmark::State& state) {
  World world;
  world.Step();
  for (int i = 0; i < kTasks; ++i) EveryFrame().Forget();
  world.Step();
  for (auto _ : state) world.Step();
}
BENCHMARK(BM_TaskYield10k)->Unit(benchmark::kMicrosecond);

// 10,000 predicates polled each frame.
void BM_TaskWaitUntil10k(benchmark::State& state) {
  World world;
  world.Step();
  bool never = false;
  for (int i = 0; i < kTasks; ++i) WaitUntil([&never] { return never; }, {}).Forget();
  world.Step();
  for (auto _ : state) world.Step();
}
BENCHMARK(BM_TaskWaitUntil10k)->Unit(benchmark::kMicrosecond);

}  // namespace
