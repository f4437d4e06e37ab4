/*
 * Covers the ready-made tweens for transforms: rotation modes, jumps, shakes, punches, and moves
 * along single axes or in world space. Each test starts tweens on the fixture's object, or on
 * plain vectors through getters and setters, then steps the World and compares poses partway and
 * at the end. Rotations go through SameRotation, because Euler angles and quaternion signs are not
 * unique. Shakes and punches have no simple expected path, so the tests check bounds and trends
 * and that the value returns exactly to its origin.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/World.hpp"
#include "engine/tween/DOTween.hpp"

using namespace engine;

namespace {

constexpr float kDt = 0.125f;

// Same rotation (q and -q are one rotation).
::testing::AssertionResult SameRotation(const Quaternion& a, const Quaternion& b) {
  const float d = std::abs(glm::dot(glm::normalize(a), glm::normalize(b)));
  // A dot product of 0.99999 corresponds to a difference of about half a degree between the two
  // rotations.
  if (d > 0.99999f) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "rotations differ, |dot| = " << d << ", euler " << ToEuler(a).x << ","
                                       << ToEuler(a).y << "," << ToEuler(a).z << " vs " << ToEuler(b).x << ","
                                       << ToEuler(b).y << "," << ToEuler(b).z;
}

class TweenShapes : public ::testing::Test {
 protected:
  World world;
  // The members build on one another in this order: the world creates the object, and the object
  // owns the transform.
  GameObject* go = world.CreateGameObject("shape");
  Transform& tr = go->transform();
};

struct RotateCase {
  const char* name;
  Vector3 from, to;
  RotateMode mode;
  Vector3 atQuarter;  // the angles a quarter of the way
};

TEST_F(TweenShapes, RotateTakesTheShortestWayPerAxis) {
  // For the long way round, 350 to 10 is a turn of -340 degrees, so a quarter of it is -85 and the
  // angle there is 265. The local case adds 360 degrees of roll to a start already turned by 90
  // about y.
  const std::vector<RotateCase> cases = {
      {"350 to 10 goes +20", {0, 350, 0}, {0, 10, 0}, RotateMode::Fast, {0, 355, 0}},
      {"10 to 350 goes -20", {0, 10, 0}, {0, 350, 0}, RotateMode::Fast, {0, 5, 0}},
      {"roll the short way", {0, 0, 340}, {0, 0, 20}, RotateMode::Fast, {0, 0, 350}},
      {"beyond 360 goes the long way", {0, 350, 0}, {0, 10, 0}, RotateMode::FastBeyond360, {0, 265, 0}},
      {"local axis add", {0, 90, 0}, {0, 0, 360}, RotateMode::LocalAxisAdd, {0, 90, 90}},
  };
  for (const RotateCase& c : cases) {
    SCOPED_TRACE(c.name);
    tr.SetLocalRotation(Euler(c.from));
    Tween t = DORotate(tr, c.to, 1, c.mode).SetEase(Ease::Linear);
    // Two steps are a quarter of the one-second tween, and the six after that finish it.
    world.StepFrames(2, kDt);
    EXPECT_TRUE(SameRotation(tr.rotation(), Euler(c.atQuarter)));
    world.StepFrames(6, kDt);
    // A full added turn ends where it began, so that mode is compared with the start and the
    // others with the target.
    EXPECT_TRUE(SameRotation(tr.rotation(), c.mode == RotateMode::LocalAxisAdd ? Euler(c.from) : Euler(c.to)));
    EXPECT_FALSE(t.IsActive());
  }
}

TEST_F(TweenShapes, RotateInWorldSpaceUnderARotatedParent) {
  GameObject* parent = world.CreateGameObject("parent");
  parent->transform().SetLocalRotation(Euler({0, 90, 0}));
  tr.SetParent(&parent->transform(), false);
  DORotate(tr, {0, 180, 0}, 0.5f);
  // The parent is held at 90 degrees while the child aims for 180 in world space, which leaves 90
  // for the child's local rotation.
  DOLocalRotate(parent->transform(), {0, 90, 0}, 0.5f);  // already there
  world.StepFrames(4, kDt);
  EXPECT_TRUE(SameRotation(tr.rotation(), Euler({0, 180, 0})));
  EXPECT_TRUE(SameRotation(tr.localRotation(), Euler({0, 90, 0})));
}

TEST_F(TweenShapes, QuaternionRotationSlerps) {
  DORotateQuaternion(tr, Euler({0, 0, 90}), 1).SetEase(Ease::Linear);
  world.StepFrames(4, kDt);
  EXPECT_TRUE(SameRotation(tr.rotation(), Euler({0, 0, 45})));
}

TEST_F(TweenShapes, JumpHopsAboveTheLineAndLands) {
  tr.SetPosition({0, 1, 0});
  // The arguments after the end point are a hop height of 2, 2 hops and 1 s. At the first frame
  // the first hop is a quarter done, so the parabola adds 4 * 2 * 0.25 * 0.75 = 1.5 to the line at
  // y = 1.
  DOJump(tr, {4, 1, 0}, 2, 2, 1).SetEase(Ease::Linear);
  struct Sample {
    int frames;
    Vector3 position;
  };
  // Two hops of height 2: tops at a quarter and three quarters, down on the line at the middle.
  const std::vector<Sample> samples = {
      {1, {0.5f, 2.5f, 0}}, {2, {1, 3, 0}}, {4, {2, 1, 0}}, {6, {3, 3, 0}}, {8, {4, 1, 0}}};
  int done = 0;
  for (const Sample& s : samples) {
    // Sample frames count from the start of the jump, so only the difference from the previous
    // sample is stepped.
    world.StepFrames(s.frames - done, kDt);
    done = s.frames;
    SCOPED_TRACE(s.frames);
    EXPECT_NEAR(tr.position().x, s.position.x, 1e-5f);
    EXPECT_NEAR(tr.position().y, s.position.y, 1e-5f);
  }
}

TEST_F(TweenShapes, ShakeFadesOutAndReturnsToItsOrigin) {
  const Vector3 origin{1, 2, 3};
  // The fixed seed makes the random offsets repeatable, and the peak comparisons below depend on
  // that.
  world.Service<TweenManager>().SetRandomSeed(7);
  auto run = [&](bool fadeOut) {
    tr.SetLocalPosition(origin);
    DOShakePosition(tr, 1, 2, 10, 90, false, fadeOut);
    std::vector<float> offsets;
    for (int i = 0; i < 60; ++i) {
      world.Step(1.0f / 60);
      const Vector3 d = tr.localPosition() - origin;
      // The strength of 2 bounds each axis separately, so the length of the offset may be larger
      // than 2.
      EXPECT_LE(std::abs(d.x), 2.0001f);
      EXPECT_LE(std::abs(d.y), 2.0001f);
      EXPECT_LE(std::abs(d.z), 2.0001f);
      offsets.push_back(glm::length(d));
    }
    // This is an exact comparison: the last frame has to write the origin itself and not a small
    // leftover offset.
    EXPECT_EQ(tr.localPosition(), origin);
    return offsets;
  };
  // The largest offset among frames from up to but not including to. A single frame could lie near
  // the origin by chance, so whole windows are compared.
  auto peak = [](const std::vector<float>& o, int from, int to) {
    return *std::max_element(o.begin() + from, o.begin() + to);
  };
  const auto faded = run(true);
  EXPECT_GT(peak(faded, 0, 20), 0.5f);
  EXPECT_LT(peak(faded, 40, 60), peak(faded, 0, 20) * 0.6f);
  EXPECT_LT(peak(faded, 54, 60), 0.5f);
  const auto steady = run(false);
  // Late in the run the steady shake must still swing wider than the faded one, which shows that
  // the flag makes a difference.
  EXPECT_GT(peak(steady, 40, 54), peak(faded, 40, 54));
}

TEST_F(TweenShapes, ShakeIsGenericOverVector2) {
  Vector2 anchored{10, 20};
  Tween t = DOTween::Shake<Vector2>([&] { return anchored; }, [&](Vector2 v) { anchored = v; }, 0.5f, 1.0f);
  float widest = 0;
  // 29 frames at 60 per second stay just inside the 0.5 s shake, and the two after them go past
  // its end.
  for (int i = 0; i < 29; ++i) {
    world.Step(1.0f / 60);
    widest = std::max(widest, glm::length(anchored - Vector2(10, 20)));
  }
  EXPECT_GT(widest, 0.2f);
  world.StepFrames(2, 1.0f / 60);
  EXPECT_EQ(anchored, Vector2(10, 20));
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenShapes, PunchSwingsAndSettles) {
  struct Case {
    float elasticity;
    bool swingsBack;
  };
  // Elasticity decides whether the punch swings to the other side: with 1 it must pass -0.5, and
  // with 0 it must never go below the start.
  for (const Case c : {Case{1, true}, Case{0, false}}) {
    SCOPED_TRACE(c.elasticity);
    Vector2 p{0, 0};
    DOTween::Punch<Vector2>([&] { return p; }, [&](Vector2 v) { p = v; }, Vector2(0, 1), 1, 10, c.elasticity);
    float highest = 0, lowest = 0;
    for (int i = 0; i < 60; ++i) {
      world.Step(1.0f / 60);
      highest = std::max(highest, p.y);
      lowest = std::min(lowest, p.y);
      EXPECT_FLOAT_EQ(p.x, 0);
    }
    EXPECT_GT(highest, 0.8f);
    EXPECT_LE(highest, 1.0f);
    if (c.swingsBack)
      EXPECT_LT(lowest, -0.5f);
    else
      EXPECT_GE(lowest, 0.0f);
    EXPECT_EQ(p, Vector2(0, 0));
  }
}

TEST_F(TweenShapes, PunchAndShakeTransformsComeBack) {
  tr.SetLocalScale(Vector3(1));
  tr.SetLocalRotation(Euler({0, 30, 0}));
  DOPunchScale(tr, Vector3(0.5f), 0.5f, 5, 1);
  DOPunchRotation(tr, {0, 0, 30}, 0.5f, 3, 1);
  DOShakeRotation(tr, 0.25f, 20);
  // Ten frames are about 0.17 s, with all three tweens still running. 25 more reach about 0.58 s,
  // past the longest of them.
  world.StepFrames(10, 1.0f / 60);
  EXPECT_NE(tr.localScale(), Vector3(1));
  world.StepFrames(25, 1.0f / 60);
  EXPECT_EQ(tr.localScale(), Vector3(1));
  EXPECT_TRUE(SameRotation(tr.localRotation(), Euler({0, 30, 0})));
}

TEST_F(TweenShapes, MovesScalesAndAxes) {
  GameObject* parent = world.CreateGameObject("parent");
  parent->transform().SetLocalPosition({10, 0, 0});
  tr.SetParent(&parent->transform(), false);
  // The child starts at the parent's world position (10, 0, 0). Halfway to (12, 4, 0) it is at
  // (11, 2, 0) in world space, which is (1, 2, 0) under the parent.
  DOMove(tr, {12, 4, 0}, 1).SetEase(Ease::Linear);
  DOScale(tr, 3, 1).SetEase(Ease::Linear);
  GameObject* other = world.CreateGameObject("other");
  // Two single-axis tweens run on one transform at once. Each has to leave the other axes alone,
  // or one of them would undo the other's progress.
  DOLocalMoveY(other->transform(), 2, 1).SetEase(Ease::Linear);
  DOMoveZ(other->transform(), -4, 1).SetEase(Ease::Linear);
  world.StepFrames(4, kDt);
  EXPECT_EQ(tr.position(), Vector3(11, 2, 0));
  EXPECT_EQ(tr.localPosition(), Vector3(1, 2, 0));
  EXPECT_EQ(tr.localScale(), Vector3(2));
  EXPECT_EQ(other->transform().localPosition(), Vector3(0, 1, -2));
}

}  // namespace
