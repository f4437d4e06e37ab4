/*
 * Builds sequences from tweens, gaps, callbacks and other sequences, and checks which value each
 * one shows at a given time. The fixture supplies three floats and a tween maker for each, and its
 * World is stepped by hand until Now reaches the moment under test. Other tests cover loops,
 * restart and kill, and the changes a sequence refuses once it or the tween has started. Refusals
 * are observed through captured warnings and an unchanged duration.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/tween/DOTween.hpp"

using namespace engine;

namespace {

// Steps of 1/8 s are exact in binary, so sample times land on the timeline's edges.
constexpr float kDt = 0.125f;

class SequenceTest : public ::testing::Test {
 protected:
  float x = 0, y = 0, z = 0;
  World world;
  // This reference is initialised from world, so it has to be declared after it.
  TweenManager& tweens = world.Service<TweenManager>();

  Tween TweenX(float to, float duration) {
    return DOTween::To<float>([this] { return x; }, [this](float v) { x = v; }, to, duration).SetEase(Ease::Linear);
  }
  Tween TweenY(float to, float duration) {
    return DOTween::To<float>([this] { return y; }, [this](float v) { y = v; }, to, duration).SetEase(Ease::Linear);
  }
  Tween TweenZ(float to, float duration) {
    return DOTween::To<float>([this] { return z; }, [this](float v) { z = v; }, to, duration).SetEase(Ease::Linear);
  }
  double Now() const { return world.time().time; }
};

struct Sample {
  double time;
  float x, y, z;
};

// Before the prepended gap, x runs over 0 to 1 s and 1.5 to 2.5 s, y over 0 to 0.5 s and z over
// 0.25 to 0.75 s, with callbacks at 1.5 and 2 s. PrependInterval then moves everything already
// placed by 0.5 s, including what was inserted at a fixed time.
TEST_F(SequenceTest, TimelineOfAppendJoinInsertIntervalsAndCallbacks) {
  std::vector<double> callbackTimes;
  int completed = 0;
  Sequence s = DOTween::Sequence();
  s.Append(TweenX(1, 1))                                              // x 0 -> 1
      .Join(TweenY(2, 0.5f))                                          // y with it, shorter
      .AppendInterval(0.5f)                                           // a gap after x
      .AppendCallback([&] { callbackTimes.push_back(Now()); })        // after the gap
      .Append(TweenX(3, 1))                                           // x on from where it got to
      .Insert(0.25f, TweenZ(1, 0.5f))                                 // z at a fixed time
      .InsertCallback(2.0f, [&] { callbackTimes.push_back(Now()); })  // a callback mid-tween
      .PrependInterval(0.5f)                                          // everything 0.5 s later
      .OnComplete([&] { ++completed; });
  // The sum is 1 for x, 0.5 for the gap, 1 for x again and 0.5 prepended. Joined and inserted
  // tweens end earlier and add nothing.
  EXPECT_FLOAT_EQ(s.Duration(), 3.0f);

  // The second x tween runs from 2 to 3 s and starts at the 1 left by the first, so a quarter of
  // the way, at 2.25 s, x is 1 + 0.25 * 2 = 1.5.
  const std::vector<Sample> expected = {
      {0.25, 0, 0, 0}, {0.5, 0, 0, 0}, {0.75, 0.25f, 1, 0}, {1.0, 0.5f, 2, 0.5f}, {1.25, 0.75f, 2, 1}, {1.5, 1, 2, 1},
      {1.75, 1, 2, 1}, {2.0, 1, 2, 1}, {2.25, 1.5f, 2, 1},  {2.5, 2, 2, 1},       {2.75, 2.5f, 2, 1},  {3.0, 3, 2, 1},
  };
  for (const Sample& sample : expected) {
    while (Now() < sample.time) world.Step(kDt);
    SCOPED_TRACE("t = " + std::to_string(sample.time));
    EXPECT_FLOAT_EQ(x, sample.x);
    EXPECT_FLOAT_EQ(y, sample.y);
    EXPECT_FLOAT_EQ(z, sample.z);
  }
  EXPECT_EQ(callbackTimes, (std::vector<double>{2.0, 2.5}));
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(s.IsActive());
  // Further frames after completion must not run the callbacks again.
  world.StepFrames(4, kDt);
  EXPECT_EQ(callbackTimes.size(), 2u);
}

TEST_F(SequenceTest, JoinAfterAnIntervalStartsWithTheInterval) {
  Sequence s = DOTween::Sequence();
  // Join lines up with the last thing appended, here the gap that begins at 1 s. So y runs from 1
  // to 1.5 s and is half done at 1.25 s, while the gap still sets the total of 2 s.
  s.Append(TweenX(1, 1)).AppendInterval(1).Join(TweenY(1, 0.5f));
  EXPECT_FLOAT_EQ(s.Duration(), 2.0f);
  while (Now() < 1.25) world.Step(kDt);
  EXPECT_FLOAT_EQ(y, 0.5f);
}

TEST_F(SequenceTest, NestedDelayBecomesAGap) {
  Sequence s = DOTween::Sequence();
  // The delay pushes y's start from 0.5 to 0.75 s and lengthens the sequence: 0.5 + 0.25 + 0.5 =
  // 1.25 s.
  s.Append(TweenX(1, 0.5f)).Append(TweenY(1, 0.5f).SetDelay(0.25f));
  EXPECT_FLOAT_EQ(s.Duration(), 1.25f);
  while (Now() < 0.75) world.Step(kDt);
  EXPECT_FLOAT_EQ(y, 0);
  while (Now() < 1.0) world.Step(kDt);
  EXPECT_FLOAT_EQ(y, 0.5f);
}

// One loop type with the x values expected at eight half-second marks, four for each two-second
// loop.
struct LoopCase {
  LoopType type;
  std::vector<float> xs;  // at 0.5, 1.0, ..., 4.0 s
};

class SequenceLoops : public SequenceTest, public ::testing::WithParamInterface<LoopCase> {};

// Two tweens of the same value, one after the other, looped twice.
TEST_P(SequenceLoops, HandOverBetweenChildrenAcrossLoops) {
  int steps = 0;
  Sequence s = DOTween::Sequence();
  // The second tween must take its start, 1, from where the first one ended and keep it: Restart
  // jumps back to 0 and climbs again, while Yoyo passes 1 on the way down and returns to 0.
  s.Append(TweenX(1, 1)).Append(TweenX(3, 1)).SetLoops(2, GetParam().type).OnStepComplete([&] { ++steps; });
  std::vector<float> got;
  for (int i = 1; i <= 8; ++i) {
    while (Now() < 0.5 * i) world.Step(kDt);
    got.push_back(x);
  }
  EXPECT_EQ(got, GetParam().xs);
  // The step callback runs once per loop, the last one included.
  EXPECT_EQ(steps, 2);
  EXPECT_FALSE(s.IsActive());
}

INSTANTIATE_TEST_SUITE_P(Types, SequenceLoops,
                         ::testing::Values(LoopCase{LoopType::Restart, {0.5f, 1, 2, 3, 0.5f, 1, 2, 3}},
                                           LoopCase{LoopType::Yoyo, {0.5f, 1, 2, 3, 2, 1, 0.5f, 0}}));

TEST_F(SequenceTest, RestartRunsFromTheBeginningAgain) {
  std::vector<double> starts;
  int completed = 0;
  Sequence s = DOTween::Sequence();
  s.AppendCallback([&] { starts.push_back(Now()); })
      .Append(TweenX(0.4f, 0.25f))
      .Append(TweenX(0, 0.25f))
      .OnComplete([&] { ++completed; });
  world.StepFrames(3, kDt);  // 0.375 s: on the way back
  // The first tween ended at 0.25 s with x at 0.4, and the second is halfway from there to 0.
  EXPECT_FLOAT_EQ(x, 0.2f);
  s.Restart();
  // Restart puts x back straight away, without waiting for the next step.
  EXPECT_FLOAT_EQ(x, 0);
  world.Step(kDt);
  EXPECT_FLOAT_EQ(x, 0.2f);
  world.StepFrames(4, kDt);
  EXPECT_FLOAT_EQ(x, 0);
  // A callback at time zero runs in the first step that plays the sequence: at 0.125 s, and again
  // at 0.375 + 0.125 = 0.5 s after the restart. The interrupted first run never counts as
  // completed.
  EXPECT_EQ(starts, (std::vector<double>{0.125, 0.5}));
  EXPECT_EQ(completed, 1);
}

TEST_F(SequenceTest, KillWithCompleteMovesEveryChildToItsEnd) {
  int kills = 0;
  Tween inner = TweenY(5, 1).OnKill([&] { ++kills; });
  Sequence s = DOTween::Sequence();
  s.Append(TweenX(1, 1)).Append(inner);
  world.Step(kDt);
  // The second tween has not begun at this point, yet completing must still move y to 5, and
  // killing the sequence must run the nested tween's own kill callback once.
  s.Kill(true);
  EXPECT_FLOAT_EQ(x, 1);
  EXPECT_FLOAT_EQ(y, 5);
  EXPECT_EQ(kills, 1);
  EXPECT_FALSE(inner.IsActive());
}

TEST_F(SequenceTest, NestedTweensAreControlledByTheirSequence) {
  LogCapture log;
  Tween inner = TweenX(1, 1);
  Sequence s = DOTween::Sequence();
  s.Append(inner);
  // Neither call may reach a tween that a sequence owns. They only log a warning, and x still
  // arrives at 0.5 after four steps.
  inner.Kill();
  inner.Pause();
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Sequence"));
  EXPECT_TRUE(inner.IsActive());
  EXPECT_EQ(tweens.TotalActive(), 1);  // only the sequence at the top
  world.StepFrames(4, kDt);
  EXPECT_FLOAT_EQ(x, 0.5f);
}

TEST_F(SequenceTest, ABuiltSequenceRefusesChanges) {
  LogCapture log;
  Sequence s = DOTween::Sequence();
  s.Append(TweenX(1, 1));
  world.Step(kDt);
  s.Append(TweenY(1, 1));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "already started"));
  // The refused append leaves the length at 1 s.
  EXPECT_FLOAT_EQ(s.Duration(), 1.0f);

  // A playing tween cannot be moved into a sequence either.
  Tween running = TweenZ(1, 1);
  world.Step(kDt);
  Sequence other = DOTween::Sequence();
  other.Append(running);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "already playing"));
  EXPECT_FLOAT_EQ(other.Duration(), 0.0f);

  // A sequence cannot hold itself, nor the same tween twice.
  Sequence self = DOTween::Sequence();
  self.Append(self);
  Tween once = TweenY(1, 1);
  self.Append(once).Append(once);
  // Appending the sequence to itself adds nothing, and the second append of the same tween is
  // ignored, so the length is 1 and not 2.
  EXPECT_FLOAT_EQ(self.Duration(), 1.0f);
}

TEST_F(SequenceTest, EmptyAndCallbackOnlySequencesCompleteOnTheirFirstFrame) {
  int calls = 0, completed = 0;
  Sequence s = DOTween::Sequence();
  s.AppendCallback([&] { ++calls; }).PrependCallback([&] { ++calls; }).OnComplete([&] { ++completed; });
  // With nothing that takes time, one step has to run both callbacks and then complete.
  world.Step(kDt);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, SequencesNest) {
  Sequence inner = DOTween::Sequence();
  inner.Append(TweenX(1, 0.5f)).Append(TweenY(1, 0.5f));
  Sequence outer = DOTween::Sequence();
  outer.AppendInterval(0.5f).Append(inner).Append(TweenZ(1, 0.5f));
  // The inner sequence fills 0.5 to 1.5 s of the outer one: x until 1 s, y after it, then z from
  // 1.5 to 2 s. At 1.25 s y is therefore half done and z untouched.
  EXPECT_FLOAT_EQ(outer.Duration(), 2.0f);
  while (Now() < 1.25) world.Step(kDt);
  EXPECT_FLOAT_EQ(x, 1);
  EXPECT_FLOAT_EQ(y, 0.5f);
  EXPECT_FLOAT_EQ(z, 0);
  while (Now() < 2.0) world.Step(kDt);
  EXPECT_FLOAT_EQ(z, 1);
  EXPECT_FALSE(inner.IsActive());
}

}  // namespace
