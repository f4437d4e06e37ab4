// A frame of the desktop window drawing a 300-element screen (sliced cards, SVG icons, rich texts
// with inline icons, outlines, one mask): the UI's layout and drawing together. Needs a display:
// run it under xvfb-run.
#include <benchmark/benchmark.h>

#include "UiBenchScreens.hpp"
#include "engine/backend/DesktopWindow.hpp"
#include "engine/ui/UiSystem.hpp"

using namespace engine;

namespace {

void BM_UiWindowFrame300(benchmark::State& state) {
  std::string why;
  if (!DesktopWindow::DisplayAvailable(&why)) {
    state.SkipWithError(why.c_str());
    return;
  }
  World world;
  ui_bench::BuildShopScreen(world);
  WindowOptions o;
  o.vsync = false;
  o.fixedStep = 1.0f / 60;
  DesktopWindow window(world, o);
  if (!window.ok()) {
    state.SkipWithError(window.error().c_str());
    return;
  }
  for (int i = 0; i < 10; ++i) window.Frame();  // pictures and texts made once
  for (auto _ : state) window.Frame();
}
BENCHMARK(BM_UiWindowFrame300)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
