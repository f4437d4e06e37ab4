// The UI without a window: a full layout of 1,000 elements, and the draw list of a 300-element
// screen (what the painter is handed each frame).
#include <benchmark/benchmark.h>

#include <optional>

#include "UiBenchScreens.hpp"
#include "engine/ui/UiDrawList.hpp"
#include "engine/ui/UiSystem.hpp"

using namespace engine;

namespace {

// Every rectangle is put back as built before each layout, so each one sizes and places the
// whole list again, as after a screen change (the texts keep their remembered measures).
void BM_UiLayout1000(benchmark::State& state) {
  World world;
  RectTransform* list = ui_bench::BuildLayoutList(world);
  const ui_bench::RectSnapshot built(*list);
  LayoutRebuilder::ForceRebuildLayoutImmediate(*list);
  for (auto _ : state) {
    state.PauseTiming();
    built.Restore();
    state.ResumeTiming();
    LayoutRebuilder::ForceRebuildLayoutImmediate(*list);
  }
  state.counters["height"] = list->rect().height;
}
BENCHMARK(BM_UiLayout1000)->Unit(benchmark::kMillisecond);

// The first layout of a newly built list: every text is measured for the first time too.
void BM_UiLayout1000NewScreen(benchmark::State& state) {
  float height = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::optional<World> world;
    world.emplace();
    RectTransform* list = ui_bench::BuildLayoutList(*world);
    state.ResumeTiming();
    LayoutRebuilder::ForceRebuildLayoutImmediate(*list);
    state.PauseTiming();
    height = list->rect().height;
    world.reset();
    state.ResumeTiming();
  }
  state.counters["height"] = height;
}
BENCHMARK(BM_UiLayout1000NewScreen)->Unit(benchmark::kMillisecond);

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
