#include <benchmark/benchmark.h>

#include "engine/core/World.hpp"
#include "engine/tween/DOTween.hpp"

using namespace engine;

namespace {

// 500 running tweens, half moves and half scales of their own objects (some under a parent, so
// world positions go through the chain): one frame's step of the tween manager.
void BM_TweenStep500(benchmark::State& state) {
  World world;
  TweenManager& tweens = world.Service<TweenManager>();
  GameObject* parent = world.CreateGameObject("parent");
  parent->transform().SetLocalPosition({1, 2, 3});
  for (int i = 0; i < 500; ++i) {
    GameObject* g = world.CreateGameObject("t", i % 4 == 0 ? &parent->transform() : nullptr);
    const float f = static_cast<float>(i);
    if (i % 2 == 0)
      DOMove(g->transform(), {f, f * 0.5f, -f}, 1.0f + f * 0.001f).SetLoops(-1, LoopType::Yoyo);
    else
      DOScale(g->transform(), 2.0f, 0.5f + f * 0.001f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
  }
  tweens.Step(World::kFixedStep, World::kFixedStep);
  for (auto _ : state) tweens.Step(World::kFixedStep, World::kFixedStep);
  state.counters["playing"] = tweens.TotalPlaying();
}
BENCHMARK(BM_TweenStep500)->Unit(benchmark::kMicrosecond);

// The same 500 tweens inside 50 sequences of ten.
void BM_SequenceStep500(benchmark::State& state) {
  World world;
  TweenManager& tweens = world.Service<TweenManager>();
  for (int s = 0; s < 50; ++s) {
    Sequence seq = DOTween::Sequence();
    for (int i = 0; i < 10; ++i) {
      GameObject* g = world.CreateGameObject("t");
      seq.Join(DOMove(g->transform(), {1, 1, 1}, 1.0f + static_cast<float>(i) * 0.1f));
    }
    seq.SetLoops(-1, LoopType::Yoyo);
  }
  tweens.Step(World::kFixedStep, World::kFixedStep);
  for (auto _ : state) tweens.Step(World::kFixedStep, World::kFixedStep);
}
BENCHMARK(BM_SequenceStep500)->Unit(benchmark::kMicrosecond);

}  // namespace
