/*
 * Times three per-frame costs: stepping many animators that share one controller, projecting
 * points through a camera, and starting one-shot sounds. Each benchmark builds a World of its own
 * and fills it before the timed loop, so creating the objects is not measured. The animator and
 * sound benchmarks time a whole world step along with the calls that feed it, while the projection
 * benchmark calls the camera directly and never steps.
 */
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/camera/Camera.hpp"
#include "engine/core/World.hpp"

using namespace engine;

namespace {

// A segment-like animator: a looping move state with an event, a hit reaction on a trigger and a
// bool that stops it.
std::shared_ptr<AnimatorController> SegmentController() {
  // The trigger "Hit" and the event function "Step" are repeated as plain strings in
  // BM_AnimatorsFrame, so renaming either here means renaming it there. That benchmark leaves
  // IsMoving at its default of true and never sets Death, so its animators only go between Move
  // and Hit.
  return AnimatorController::FromJson(nlohmann::json::parse(R"({
    "parameters": [{"name": "IsMoving", "type": "bool", "default": true}, {"name": "Hit", "type": "trigger"},
                   {"name": "Death", "type": "trigger"}],
    "states": [{"name": "Move", "length": 0.8, "loop": true, "events": [{"time": 0.4, "function": "Step"}]},
               {"name": "Idle", "length": 1, "loop": true}, {"name": "Hit", "length": 0.3}, {"name": "Death", "length": 1}],
    "defaultState": "Move",
    "transitions": [{"from": "Any", "to": "Death", "conditions": [{"trigger": "Death"}], "canTransitionToSelf": false},
                    {"from": "Move", "to": "Idle", "conditions": [{"bool": "IsMoving", "value": false}]},
                    {"from": "Idle", "to": "Move", "conditions": [{"bool": "IsMoving"}]},
                    {"from": "Move", "to": "Hit", "conditions": [{"trigger": "Hit"}], "duration": 0.05},
                    {"from": "Hit", "to": "Move", "exitTime": 1, "duration": 0.1}]
  })"));
}

// One frame of a whole snake's animators (one per segment), a few hit each frame.
void BM_AnimatorsFrame(benchmark::State& state) {
  World world;
  const auto controller = SegmentController();
  std::vector<Animator*> animators;
  for (int i = 0; i < state.range(0); ++i) {
    auto* a = world.CreateGameObject("Segment")->AddComponent<Animator>();
    a->SetRuntimeAnimatorController(controller);
    Subscription s = a->AddEventHandler("Step", [](int) {});
    // The handler has to outlive s, which leaves scope at the end of this pass.
    s.Release();
    animators.push_back(a);
  }
  // One untimed step, so that first-frame work stays out of the measurement.
  world.Step();
  std::size_t next = 0;
  for (auto _ : state) {
    // The index carries over between frames, so the hits travel round the snake: with 100
    // animators the first frame hits 0 to 3, the next 4 to 7, and the round starts again after 25
    // frames. The modulo needs at least one animator.
    for (int k = 0; k < 4; ++k) animators[next++ % animators.size()]->SetTrigger("Hit");
    world.Step();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AnimatorsFrame)->Arg(100)->Arg(500)->Unit(benchmark::kMicrosecond);

// The snake's in-view test: every segment projected through the main camera once a frame.
void BM_WorldToViewport1000(benchmark::State& state) {
  World world;
  auto* camera = world.CreateGameObject("Camera")->AddComponent<Camera>();
  camera->transform().SetPosition({0, 20, -15});
  camera->transform().SetRotation(Euler({50, 0, 0}));
  std::vector<Vector3> points;
  // A grid of 25 rows of 40 points: x runs from -20 to 19 and the integer division gives z from 0
  // to 24. Point 45, for example, lies at x = -15, z = 1.
  for (int i = 0; i < 1000; ++i) points.push_back({static_cast<float>(i % 40) - 20, 0, static_cast<float>(i / 40)});
  for (auto _ : state) {
    int inView = 0;
    for (const Vector3& p : points) {
      const Vector3 v = camera->WorldToViewportPoint(p);
      // The test on z drops points behind the camera, whose x and y could still fall between 0 and
      // 1.
      inView += v.z >= 0 && v.x > 0 && v.x < 1 && v.y > 0 && v.y < 1;
    }
    // Without a use of the count the compiler could drop the whole projection loop.
    benchmark::DoNotOptimize(inView);
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_WorldToViewport1000)->Unit(benchmark::kMicrosecond);

// Hit sounds: many one-shots a frame on one effect source.
void BM_OneShotsFrame(benchmark::State& state) {
  World world;
  auto* source = world.CreateGameObject("Sfx")->AddComponent<AudioSource>();
  source->playOnAwake = false;
  // Made once and shared by every shot, so the loop does not pay for building clips.
  auto clip = std::make_shared<const AudioClip>(AudioClip{"Hit", 0.2f, std::nullopt, {}});
  for (auto _ : state) {
    for (int i = 0; i < 20; ++i) source->PlayOneShot(clip, 0.3f);
    world.Step();
  }
}
BENCHMARK(BM_OneShotsFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
