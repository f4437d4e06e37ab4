/*
 * Plays tweens inside sequences, and tweens watched by coroutines, through a World stepped in
 * eighths of a second. The tests share the fixture's x as the animated value and its log as a
 * record of the order in which callbacks and awaiters ran. Each test builds its tweens, advances
 * the clock and then reads x, so what it sees is the state after whole frames.
 */
#include <gtest/gtest.h>

#include <coroutine>
#include <exception>
#include <string>
#include <vector>

#include "engine/core/World.hpp"
#include "engine/tween/DOTween.hpp"

using namespace engine;

namespace {

constexpr float kDt = 0.125f;

class TweenNesting : public ::testing::Test {
 protected:
  float x = 0;
  std::vector<std::string> log;
  World world;

  Tween TweenX(float to, float duration) {
    // The linear ease makes x proportional to elapsed time, so expected values can be read
    // straight off the timeline.
    return DOTween::To<float>([this] { return x; }, [this](float v) { x = v; }, to, duration).SetEase(Ease::Linear);
  }
  void Advance(float seconds) {
    // The microsecond taken off the target keeps rounding in the accumulated time from causing one
    // step too many.
    const double end = world.time().time + seconds - 1e-6;
    while (world.time().time < end) world.Step(kDt);
  }
};

// A yoyo sequence passes its callbacks on the way back too; an incremental one restarts.
TEST_F(TweenNesting, SequenceCallbacksAcrossYoyoAndIncrementalLoops) {
  std::vector<double> times;
  Sequence yoyo = DOTween::Sequence();
  yoyo.Append(TweenX(1, 1))
      .InsertCallback(0.5f, [&] { times.push_back(world.time().time); })
      .SetLoops(2, LoopType::Yoyo);
  Advance(2);
  // The way back starts at 1 s and mirrors the timeline, so the callback at 0.5 s comes round
  // again at 2 - 0.5 = 1.5 s.
  EXPECT_EQ(times, (std::vector<double>{0.5, 1.5}));
  EXPECT_FLOAT_EQ(x, 0);

  x = 0;
  Sequence inc = DOTween::Sequence();
  inc.Append(TweenX(1, 1)).SetLoops(2, LoopType::Incremental);
  Advance(1.5f);
  // Halfway through the second loop x is 0.5. Had the loop added its distance to the first one, x
  // would be 1.5.
  EXPECT_FLOAT_EQ(x, 0.5f);
}

TEST_F(TweenNesting, ALinkedSequenceDiesWithItsObjectAndResumesNestedAwaiters) {
  GameObject* owner = world.CreateGameObject("owner");
  Tween inner = TweenX(1, 1);
  Sequence s = DOTween::Sequence();
  s.Append(inner).SetLink(*owner).OnKill([&] { log.push_back("sequence killed"); });
  // The smallest coroutine type that can await a tween: it runs at once up to its first co_await,
  // and its frame frees itself on finishing because final_suspend does not suspend.
  struct Waiter {
    struct promise_type {
      Waiter get_return_object() { return {}; }
      std::suspend_never initial_suspend() noexcept { return {}; }
      std::suspend_never final_suspend() noexcept { return {}; }
      void return_void() {}
      void unhandled_exception() { std::terminate(); }
    };
  };
  auto wait = [](Tween t, std::vector<std::string>& out) -> Waiter {
    out.push_back(co_await t.WaitForCompletion() ? "inner completed" : "inner killed");
  };
  wait(inner, log);
  Advance(0.25f);
  world.DestroyImmediate(owner);
  // The step after the destruction lets the link take effect. The nested awaiter must resume with
  // false before the sequence reports its own kill, and x stays where the last frame left it.
  world.Step(kDt);
  EXPECT_EQ(log, (std::vector<std::string>{"inner killed", "sequence killed"}));
  EXPECT_FLOAT_EQ(x, 0.25f);
  EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenNesting, NestedLoopsPlayInsideTheSequence) {
  Sequence s = DOTween::Sequence();
  s.Append(TweenX(1, 0.5f).SetLoops(2, LoopType::Yoyo)).AppendCallback([&] { log.push_back("after"); });
  // Two loops of 0.5 s count in full towards the sequence, so the callback waits for 1 s and not
  // for the end of the first loop.
  EXPECT_FLOAT_EQ(s.Duration(), 1.0f);
  Advance(0.5f);
  EXPECT_FLOAT_EQ(x, 1);
  Advance(0.25f);
  EXPECT_FLOAT_EQ(x, 0.5f);
  EXPECT_TRUE(log.empty());
  Advance(0.25f);
  EXPECT_FLOAT_EQ(x, 0);
  EXPECT_EQ(log, (std::vector<std::string>{"after"}));
}

TEST_F(TweenNesting, RoutinesCanWaitForAKill) {
  class Host : public Behaviour {
   public:
    Tween tween;
    bool done = false;
    Routine Wait() {
      co_await WaitForKillRoutine(tween);
      done = true;
    }
  };
  auto* host = world.CreateGameObject("host")->AddComponent<Host>();
  // Without auto-kill the finished tween stays active, which lets the test tell waiting for a kill
  // from waiting for completion.
  host->tween = TweenX(1, 0.25f).SetAutoKill(false);
  host->StartRoutine(host->Wait());
  Advance(1);
  EXPECT_FALSE(host->done);  // complete but kept
  host->tween.Kill();
  world.Step(kDt);
  EXPECT_TRUE(host->done);
}

TEST_F(TweenNesting, RewindingAFromTweenShowsTheFromValue) {
  x = 4;
  // From makes 0 the start and the current x, 4, the end. Rewinding therefore shows 0 and not the
  // 4 that x held before the tween.
  Tween t = TweenX(0, 1).From().SetAutoKill(false);
  Advance(1);
  EXPECT_FLOAT_EQ(x, 4);
  t.Rewind();
  EXPECT_FLOAT_EQ(x, 0);
}

}  // namespace
