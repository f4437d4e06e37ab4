// The UI without a window: a full layout of 1,000 elements, and the draw list of a 300-element
// screen (what the painter is handed each frame).
#include <benchmark/benchmark.h>

#include "UiBenchScreens.hpp"
#include "engine/ui/UiDrawList.hpp"
#include "engine/ui/UiSystem.hpp"

using namespace engine;

namespace {

void BM_UiLayout1000(benchmark::State& state) {
  World world;
  RectTransform* list = ui_bench::BuildLayoutList(world);
  LayoutRebuilder::ForceRebuildLayoutImmediate(*list);
  for (auto _ : state) LayoutRebuilder::ForceRebuildLayoutImmediate(*list);
  state.counters["height"] = list->rect().height;
}
BENCHMARK(BM_UiLayout1000)->Unit(benchmark::kMillisecond);

void BM_UiDrawList300(benchmark::State& state) {
  World world;
  ui_bench::BuildShopScreen(world);
  world.Service<UiSystem>().LayoutAll();
  UiDrawList list;
  for (auto _ : state) {
    list.Build(world, 540, 960);
    benchmark::DoNotOptimize(list.batches().data());
  }
  state.counters["batches"] = static_cast<double>(list.batches().size());
  state.counters["graphics"] = list.graphics();
}
BENCHMARK(BM_UiDrawList300)->Unit(benchmark::kMillisecond);

}  // namespace
