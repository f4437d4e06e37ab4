/*
 * Tests the controls on a tween: loops, kill, complete, pause, seeking, delay, and the calls that
 * act on tweens by target. The fixture's Make builds a linear tween that writes value and logs its
 * callbacks, so a test can compare both the number reached and the order of events. Advance moves
 * the world on in frames of 0.125 s. Tweens that capture a test's locals must not be stepped after
 * its body ends, because the world is a fixture member and outlives those locals.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/tween/DOTween.hpp"

using namespace engine;

namespace {

constexpr float kDt = 0.125f;
using Calls = std::vector<std::string>;

class TweenControl : public ::testing::Test {
 protected:
  // Declared before the world: its end kills the tweens, whose callbacks write here.
  float value = 0;
  std::vector<std::string> calls;
  World world;
  // Has to stay below world, which its initialiser uses; members are built in declaration order.
  TweenManager& tweens = world.Service<TweenManager>();

  // value 0 -> 1 over one second, linear, with every callback logged.
  Tween Make(float to = 1, float duration = 1) {
    return DOTween::To<float>([this] { return value; }, [this](float v) { value = v; }, to, duration)
        .SetEase(Ease::Linear)
        .OnStart([this] { calls.push_back("start"); })
        .OnStepComplete([this] { calls.push_back("step"); })
        .OnComplete([this] { calls.push_back("complete"); })
        .OnKill([this] { calls.push_back("kill"); });
  }
  void Advance(float seconds) {
    // Whole frames are stepped until the asked time is reached, so 0.5 takes four. The small
    // margin stops a rounding error in the clock from adding a frame.
    const double end = world.time().time + seconds - 1e-6;
    while (world.time().time < end) world.Step(kDt);
  }
};

struct LoopCase {
  LoopType type;
  const char* name;
  std::vector<float> values;  // every 0.5 s up to 3 s
};

TEST_F(TweenControl, LoopsRestartYoyoIncremental) {
  const std::vector<LoopCase> cases = {
      {LoopType::Restart, "Restart", {0.5f, 1, 0.5f, 1, 0.5f, 1}},
      {LoopType::Yoyo, "Yoyo", {0.5f, 1, 0.5f, 0, 0.5f, 1}},
      {LoopType::Incremental, "Incremental", {0.5f, 1, 1.5f, 2, 2.5f, 3}},
  };
  for (const LoopCase& c : cases) {
    SCOPED_TRACE(c.name);
    value = 0;
    calls.clear();
    // Samples fall at half loops and at loop ends. At a loop end the end value is seen, so Restart
    // shows 1 and not 0. The third Yoyo loop goes forward again and ends on 1. Incremental starts
    // a loop where the last one ended, so it reaches 3.
    Tween t = Make().SetLoops(3, c.type);
    std::vector<float> got;
    for (int i = 0; i < 6; ++i) {
      Advance(0.5f);
      got.push_back(value);
    }
    EXPECT_EQ(got, c.values);
    EXPECT_EQ(calls, (Calls{"start", "step", "step", "step", "complete", "kill"}));
    EXPECT_FALSE(t.IsActive());
  }
}

TEST_F(TweenControl, EndlessLoopsKeepGoing) {
  Tween t = Make().SetLoops(-1, LoopType::Yoyo);
  Advance(10.5f);
  EXPECT_TRUE(t.IsPlaying());
  // Ten loops are done and the next, number 10 counting from 0, is half way. Even loops run
  // forward, so the Complete below ends on 1 rather than 0.
  EXPECT_FLOAT_EQ(value, 0.5f);
  EXPECT_EQ(t.CompletedLoops(), 10);
  EXPECT_TRUE(std::isinf(t.Duration()));
  EXPECT_FLOAT_EQ(t.Duration(false), 1);
  // Completing an endless tween ends the loop in progress (loop 10 goes forward).
  t.Complete();
  EXPECT_FLOAT_EQ(value, 1);
  EXPECT_FALSE(t.IsActive());
  EXPECT_EQ(calls.back(), "kill");
}

struct KillCase {
  bool complete;
  float value;
  Calls calls;
};

TEST_F(TweenControl, KillAndKillWithComplete) {
  const std::vector<KillCase> cases = {
      {false, 0.5f, {"start", "kill"}},
      {true, 1, {"start", "complete", "kill"}},
  };
  for (const KillCase& c : cases) {
    SCOPED_TRACE(c.complete);
    value = 0;
    calls.clear();
    Tween t = Make();
    Advance(0.5f);
    // Completing through Kill logs no step callback, unlike a tween that runs to its end by
    // itself.
    t.Kill(c.complete);
    EXPECT_FLOAT_EQ(value, c.value);
    EXPECT_EQ(calls, c.calls);
    EXPECT_FALSE(t.IsActive());
    // Everything on a dead handle does nothing.
    t.Kill(true);
    t.Complete();
    t.Restart();
    t.SetLoops(3).OnComplete([this] { calls.push_back("late"); });
    Advance(1);
    EXPECT_FLOAT_EQ(value, c.value);
    EXPECT_EQ(calls, c.calls);
  }
}

TEST_F(TweenControl, CompleteBeforeTheFirstFrameAndWithoutAutoKill) {
  Tween t = Make().SetAutoKill(false);
  t.Complete();
  EXPECT_FLOAT_EQ(value, 1);
  // The tween never got a frame, so neither start nor step is logged; start comes later, in the
  // replay after Restart.
  EXPECT_EQ(calls, (Calls{"complete"}));
  EXPECT_TRUE(t.IsActive());
  EXPECT_TRUE(t.IsComplete());
  EXPECT_FALSE(t.IsPlaying());
  // A kept tween can play again.
  t.Restart();
  EXPECT_FLOAT_EQ(value, 0);
  Advance(1);
  EXPECT_FLOAT_EQ(value, 1);
  EXPECT_EQ(calls, (Calls{"complete", "start", "step", "complete"}));
  t.Rewind();
  EXPECT_FLOAT_EQ(value, 0);
  EXPECT_FALSE(t.IsPlaying());
  Advance(1);
  EXPECT_FLOAT_EQ(value, 0);
}

TEST_F(TweenControl, PausePlayElapsedAndGoto) {
  Tween t = Make(1, 2);
  Advance(0.5f);
  t.Pause();
  EXPECT_FALSE(t.IsPlaying());
  EXPECT_EQ(tweens.TotalPlaying(), 0);
  Advance(1);
  EXPECT_FLOAT_EQ(value, 0.25f);
  EXPECT_FLOAT_EQ(t.Elapsed(), 0.5f);
  t.Play();
  Advance(0.5f);
  EXPECT_FLOAT_EQ(value, 0.5f);
  // Goto takes a time, not a fraction: 1.5 s of 2 s is 0.75. It also leaves the tween paused, so
  // TogglePause is needed to run the last 0.5 s.
  t.Goto(1.5f);
  EXPECT_FLOAT_EQ(value, 0.75f);
  EXPECT_FALSE(t.IsPlaying());
  t.TogglePause();
  Advance(0.5f);
  EXPECT_FLOAT_EQ(value, 1);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenControl, DelayRelativeAndFrom) {
  Tween delayed = Make().SetDelay(0.5f);
  Advance(0.375f);
  EXPECT_FLOAT_EQ(value, 0);
  EXPECT_TRUE(calls.empty());
  // One second in total, less the delay of 0.5 s, leaves 0.5 s of tweening. The start callback
  // waits for the delay to pass.
  Advance(0.625f);
  EXPECT_FLOAT_EQ(value, 0.5f);
  EXPECT_EQ(calls, (Calls{"start"}));
  delayed.Kill();

  float r = 2;
  DOTween::To<float>([&] { return r; }, [&](float v) { r = v; }, 3, 1).SetEase(Ease::Linear).SetRelative();
  Advance(1);
  EXPECT_FLOAT_EQ(r, 5);

  // From: jumps to the given value at once and tweens back to where it was.
  float f = 1;
  DOTween::To<float>([&] { return f; }, [&](float v) { f = v; }, 9, 1).SetEase(Ease::Linear).From();
  EXPECT_FLOAT_EQ(f, 9);
  Advance(0.5f);
  EXPECT_FLOAT_EQ(f, 5);
  Advance(0.5f);
  EXPECT_FLOAT_EQ(f, 1);
}

TEST_F(TweenControl, UnscaledTweensUseRealTime) {
  float scaled = 0, real = 0;
  DOTween::To<float>([&] { return scaled; }, [&](float v) { scaled = v; }, 1, 1).SetEase(Ease::Linear);
  DOTween::To<float>([&] { return real; }, [&](float v) { real = v; }, 1, 1).SetEase(Ease::Linear).SetUpdate(true);
  // Stepping the manager directly lets scaled and real time differ. SetUpdate(true) makes a tween
  // follow the second argument.
  tweens.Step(0.1f, 0.5f);
  EXPECT_FLOAT_EQ(scaled, 0.1f);
  EXPECT_FLOAT_EQ(real, 0.5f);
}

TEST_F(TweenControl, ManagerWideControlByTarget) {
  // These two serve as tags: their addresses are the targets, and their values are not read.
  int a = 0, b = 0;
  float va = 0, vb = 0, vc = 0;
  auto make = [&](float& v, const void* target) {
    return DOTween::To<float>([&v] { return v; }, [&v](float x) { v = x; }, 1, 1)
        .SetEase(Ease::Linear)
        .SetTarget(target);
  };
  make(va, &a);
  make(vb, &a);
  make(vc, &b);
  EXPECT_EQ(tweens.TotalPlaying(), 3);
  Advance(0.5f);
  EXPECT_EQ(DOTween::Pause(&a), 2);
  EXPECT_EQ(DOTween::Pause(&a), 0);  // already paused
  EXPECT_FALSE(DOTween::IsTweening(&a));
  EXPECT_TRUE(DOTween::IsTweening(&b));
  EXPECT_EQ(DOTween::Play(&a), 2);
  EXPECT_EQ(DOTween::Rewind(&a), 2);
  EXPECT_FLOAT_EQ(va, 0);
  EXPECT_EQ(DOTween::Kill(&b, true), 1);
  EXPECT_FLOAT_EQ(vc, 1);
  EXPECT_EQ(tweens.TotalActive(), 2);
  EXPECT_EQ(DOTween::TotalPlaying(), 0);  // rewound tweens are paused
  EXPECT_EQ(DOTween::KillAll(), 2);
  EXPECT_EQ(tweens.TotalActive(), 0);
}

TEST_F(TweenControl, CallbacksMayKillRestartOrMakeTweens) {
  // Declared before the tween is made, because the callback reaches its own tween through this
  // handle. Killing in the second update ends it without a complete callback.
  Tween self;
  int updates = 0;
  self = Make().OnUpdate([&] {
    if (++updates == 2) self.Kill();
  });
  Advance(1);
  EXPECT_EQ(updates, 2);
  EXPECT_EQ(calls, (Calls{"start", "kill"}));

  // Restarting from OnComplete keeps the tween alive.
  calls.clear();
  int rounds = 0;
  Tween again;
  again = Make().OnComplete([&] {
    // Restarting here saves the tween from its automatic kill. The third call does not restart it,
    // so it then dies; three rounds of one second fit in the 3.5 s.
    if (++rounds < 3) again.Restart();
  });
  Advance(3.5f);
  EXPECT_EQ(rounds, 3);
  EXPECT_FALSE(again.IsActive());

  // A tween made in a callback starts in the next frame.
  float chained = 0;
  Make(1, 0.25f).OnComplete([&] {
    DOTween::To<float>([&] { return chained; }, [&](float v) { chained = v; }, 1, 0.25f).SetEase(Ease::Linear);
  });
  Advance(0.25f);
  EXPECT_FLOAT_EQ(chained, 0);
  // One frame is half of a 0.25 s tween. Had the new tween also been stepped in the frame that
  // made it, it would already be at 1 here.
  Advance(0.125f);
  EXPECT_FLOAT_EQ(chained, 0.5f);
}

TEST_F(TweenControl, AThrowingCallbackIsLoggedAndOthersGoOn) {
  LogCapture log;
  float other = 0;
  // This one throws in the first frame while the other needs two, so the other reaching 1 shows
  // that stepping went on. The final count of 0 means the tween that threw was removed as well.
  Make(1, 0.125f).OnComplete([] { throw std::runtime_error("boom"); });
  DOTween::To<float>([&] { return other; }, [&](float v) { other = v; }, 1, 0.25f).SetEase(Ease::Linear);
  Advance(0.25f);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "boom"));
  EXPECT_FLOAT_EQ(other, 1);
  EXPECT_EQ(tweens.TotalActive(), 0);
}

TEST_F(TweenControl, ValueKindsAndVirtualHelpers) {
  Color color = Color::Black();
  Vector2 v2{0, 0};
  int count = 0;
  DOTween::To<Color>([&] { return color; }, [&](Color c) { color = c; }, Color{1, 0.5f, 0, 0}, 1).SetEase(Ease::Linear);
  DOTween::To<Vector2>([&] { return v2; }, [&](Vector2 v) { v2 = v; }, Vector2(2, -2), 1).SetEase(Ease::Linear);
  DOTween::To<int>([&] { return count; }, [&](int v) { count = v; }, 10, 1).SetEase(Ease::Linear);
  std::vector<float> seen;
  // Four frames give four calls, at 12.5, 15, 17.5 and 20; the start value 10 is not reported.
  DOVirtual::Float(10, 20, 0.5f, [&](float v) { seen.push_back(v); }).SetEase(Ease::Linear);
  int delayed = 0;
  Tween call = DOVirtual::DelayedCall(0.75f, [&] { ++delayed; });
  // The 100 would show in the count if a plain Kill ran the call. Kill(true) on a delayed call
  // does run it, as the last check shows.
  Tween cancelled = DOVirtual::DelayedCall(0.5f, [&] { delayed += 100; });
  cancelled.Kill();
  Advance(0.5f);
  EXPECT_EQ(color, (Color{0.5f, 0.25f, 0, 0.5f}));
  EXPECT_EQ(v2, Vector2(1, -1));
  EXPECT_EQ(count, 5);
  EXPECT_EQ(seen, (std::vector<float>{12.5f, 15, 17.5f, 20}));
  EXPECT_EQ(delayed, 0);
  Advance(0.25f);
  EXPECT_EQ(delayed, 1);
  EXPECT_FALSE(call.IsActive());
  // InQuad squares the progress: 0.5 × 0.5 = 0.25, and a quarter of the way from 0 to 4 is 1.
  EXPECT_FLOAT_EQ(DOVirtual::EasedValue(0, 4, 0.5f, Ease::InQuad), 1);
  // Completing a delayed call early still calls it.
  DOVirtual::DelayedCall(5, [&] { delayed += 10; }).Kill(true);
  EXPECT_EQ(delayed, 11);
}

TEST_F(TweenControl, WorldTeardownKillsEveryTween) {
  int kills = 0;
  {
    // The tween made in this block belongs to the inner world, whose end must kill it and run
    // OnKill. The counter sits outside the block because that callback writes to it during the
    // teardown.
    World other;
    DOTween::To<float>([] { return 0.0f; }, [](float) {}, 1, 1).OnKill([&] { ++kills; });
    other.Step();
  }
  EXPECT_EQ(kills, 1);
  // This world's manager is untouched by the other world's end.
  Tween t = Make();
  Advance(0.5f);
  EXPECT_FLOAT_EQ(value, 0.5f);
  EXPECT_TRUE(t.IsActive());
}

}  // namespace
