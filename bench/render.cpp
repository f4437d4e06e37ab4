#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/core/World.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshFilter.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/Spline.hpp"

using namespace engine;

namespace {

// A winding path of 12 knots, about 120 units long.
Spline WindingPath() {
  std::vector<Vector3> points;
  for (int i = 0; i < 12; ++i)
    points.push_back({std::sin(static_cast<float>(i) * 0.8f) * 6.0f, 0, static_cast<float>(i) * 10.0f});
  return Spline(points);
}

// Sampling a path into dots every 0.1 units, as the game does once per path.
void BM_SplineSampleDots(benchmark::State& state) {
  const Spline path = WindingPath();
  const float step = 0.1f / path.GetLength();
  for (auto _ : state) {
    Vector3 p, tangent, up, sum(0);
    for (float f = 0; f < 1; f += step) {
      path.Evaluate(f, p, tangent, up);
      sum += p + tangent + up;
    }
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_SplineSampleDots)->Unit(benchmark::kMicrosecond);

// Building the arc-length table after an edit.
void BM_SplineRebuildTable(benchmark::State& state) {
  Spline path = WindingPath();
  for (auto _ : state) {
    path.SetClosed(false);  // marks the table stale
    benchmark::DoNotOptimize(path.GetLength());
  }
}
BENCHMARK(BM_SplineRebuildTable)->Unit(benchmark::kMicrosecond);

// 800 sub-segment materials each getting the eleven look values, by id, once a frame.
void BM_MaterialSetFloats800(benchmark::State& state) {
  Shader* shader = Shader::Register("Bench/Segments", {});
  const char* names[] = {"_Damage_Opacity",       "_Damage_Vertex_Opacity", "_Heal_Opacity",   "_Saturation_Slider",
                         "_Rotate_Amplitude",     "_Breaking_Opacity",      "_Segment_Shield", "_Segment_Furious",
                         "_Invulnerable_Opacity", "_Explosive_Amount",      "_Segment_Info"};
  int ids[11];
  for (int i = 0; i < 11; ++i) ids[i] = Shader::PropertyToID(names[i]);
  std::vector<MaterialPtr> materials;
  for (int i = 0; i < 800; ++i) materials.push_back(Material::Create(shader));
  float v = 0;
  for (auto _ : state) {
    v += 0.01f;
    for (auto& m : materials)
      for (int id : ids) m->SetFloat(id, v);
  }
}
BENCHMARK(BM_MaterialSetFloats800)->Unit(benchmark::kMicrosecond);

// One frame of 50 playing systems holding about 100 particles each.
void BM_ParticleFrame50Systems(benchmark::State& state) {
  World world;
  for (int i = 0; i < 50; ++i) {
    auto* ps = world.CreateGameObject("fx")->AddComponent<ParticleSystem>();
    ps->main.startLifetime = 1;
    ps->emission.rateOverTime = 100;
    ps->main.gravityModifier = 1;
    ps->colorOverLifetime.enabled = true;
  }
  world.StepFrames(90);
  for (auto _ : state) world.Step();
}
BENCHMARK(BM_ParticleFrame50Systems)->Unit(benchmark::kMicrosecond);

}  // namespace
