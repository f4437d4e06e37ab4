// Frame time of the desktop window with 300 UI elements over a 3D scene of about 2,000
// triangles. Needs a display: run it under xvfb-run.
#include <benchmark/benchmark.h>

#include "engine/backend/DesktopWindow.hpp"
#include "engine/camera/Camera.hpp"
#include "engine/core/World.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/MeshFilter.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/Shader.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Graphic.hpp"

using namespace engine;

namespace {

void BuildScene(World& world) {
  GameObject* camObj = world.CreateGameObject("Main Camera");
  camObj->SetTag("MainCamera");
  camObj->AddComponent<Camera>();
  camObj->transform().localPosition = {0, 8, -10};
  camObj->transform().SetEulerAngles({35, 0, 0});
  auto material = Material::Create(Shader::Find("Standard"));
  material->SetColor(Color{0.3f, 0.7f, 0.4f, 1});
  auto mesh = Mesh::Sphere(0.5f, 12, 8);  // 12 * 8 * 2 - 24 = about 170 triangles
  for (int i = 0; i < 12; ++i) {
    GameObject* g = world.CreateGameObject("ball");
    g->transform().localPosition = {static_cast<float>(i % 4) * 2 - 3, 0, static_cast<float>(i / 4) * 2};
    g->AddComponent<MeshFilter>(mesh);
    g->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
  }
  GameObject* canvasObj = world.CreateGameObject("Canvas");
  canvasObj->AddComponent<Canvas>();
  for (int i = 0; i < 300; ++i) {
    GameObject* g = world.CreateGameObject("ui", &canvasObj->transform());
    auto* r = g->AddComponent<RectTransform>();
    r->anchorMin = r->anchorMax = {0, 0};
    r->anchoredPosition = {20.0f + static_cast<float>(i % 15) * 34, 20.0f + static_cast<float>(i / 15) * 44};
    r->sizeDelta = {30, 40};
    if (i % 3 == 0) {
      auto* t = g->AddComponent<Text>();
      t->text = std::to_string(i);
      t->fontSize = 16;
    } else {
      g->AddComponent<Image>()->color = {0.2f, 0.3f, 0.9f, 0.8f};
    }
  }
}

void BM_WindowFrame(benchmark::State& state) {
  std::string why;
  if (!DesktopWindow::DisplayAvailable(&why)) {
    state.SkipWithError(why.c_str());
    return;
  }
  World world;
  BuildScene(world);
  WindowOptions o;
  o.vsync = false;
  o.fixedStep = 1.0f / 60;
  DesktopWindow window(world, o);
  if (!window.ok()) {
    state.SkipWithError(window.error().c_str());
    return;
  }
  for (int i = 0; i < 5; ++i) window.Frame();
  for (auto _ : state) window.Frame();
}
BENCHMARK(BM_WindowFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
