/*
 * Checks the easing functions at fixed points and by symmetry, then checks AnimationCurve by
 * evaluating it, adding keys to it and reading it from JSON. The ease tests walk tables and call
 * EaseValue directly, with no World involved. One test joins the two halves: it steps a World so
 * that running tweens go through a named ease, the default ease, a lambda and a curve. The
 * expected numbers are small closed-form results, so a failing value can be worked out again by
 * hand.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/World.hpp"
#include "engine/data/FieldReader.hpp"
#include "engine/tween/AnimationCurve.hpp"
#include "engine/tween/DOTween.hpp"

using namespace engine;

namespace {

struct EaseCase {
  Ease ease;
  const char* name;
  float mid;  // value at 0.5
};

// Midpoints worked out by hand from the curves' definitions.
const std::vector<EaseCase> kEases = {
    {Ease::Linear, "Linear", 0.5f},
    {Ease::InSine, "InSine", 0.29289322f},
    {Ease::OutSine, "OutSine", 0.70710678f},
    {Ease::InOutSine, "InOutSine", 0.5f},
    {Ease::InQuad, "InQuad", 0.25f},
    {Ease::OutQuad, "OutQuad", 0.75f},
    {Ease::InOutQuad, "InOutQuad", 0.5f},
    {Ease::InCubic, "InCubic", 0.125f},
    {Ease::OutCubic, "OutCubic", 0.875f},
    {Ease::InOutCubic, "InOutCubic", 0.5f},
    {Ease::InQuart, "InQuart", 0.0625f},
    {Ease::OutQuart, "OutQuart", 0.9375f},
    {Ease::InOutQuart, "InOutQuart", 0.5f},
    {Ease::InQuint, "InQuint", 0.03125f},
    {Ease::OutQuint, "OutQuint", 0.96875f},
    {Ease::InOutQuint, "InOutQuint", 0.5f},
    {Ease::InExpo, "InExpo", 0.03125f},
    {Ease::OutExpo, "OutExpo", 0.96875f},
    {Ease::InOutExpo, "InOutExpo", 0.5f},
    {Ease::InCirc, "InCirc", 0.13397460f},
    {Ease::OutCirc, "OutCirc", 0.86602540f},
    {Ease::InOutCirc, "InOutCirc", 0.5f},
    {Ease::InBack, "InBack", -0.08769750f},
    {Ease::OutBack, "OutBack", 1.08769750f},
    {Ease::InOutBack, "InOutBack", 0.5f},
    {Ease::InElastic, "InElastic", -0.05288374f},
    {Ease::OutElastic, "OutElastic", 0.97836626f},
    {Ease::InOutElastic, "InOutElastic", 0.5f},
    {Ease::InBounce, "InBounce", 0.234375f},
    {Ease::OutBounce, "OutBounce", 0.765625f},
    {Ease::InOutBounce, "InOutBounce", 0.5f},
};

TEST(TweenEase, EndpointsAndMidpoints) {
  for (const EaseCase& c : kEases) {
    SCOPED_TRACE(c.name);
    // The ends must match to within float rounding, because a tween that finishes off its target
    // would leave a visible error. Only the midpoint gets the wider 1e-6 tolerance, which absorbs
    // rounding in the curves built on sines, roots and powers.
    EXPECT_FLOAT_EQ(EaseValue(c.ease, 0), 0);
    EXPECT_FLOAT_EQ(EaseValue(c.ease, 1), 1);
    EXPECT_NEAR(EaseValue(c.ease, 0.5f), c.mid, 1e-6f);
  }
  // Unset is a request for the default, not a curve of its own, so it has to follow kDefaultEase
  // if that constant changes.
  EXPECT_FLOAT_EQ(EaseValue(Ease::Unset, 0.5f), EaseValue(kDefaultEase, 0.5f));
  // Out of range progress holds the ends.
  EXPECT_FLOAT_EQ(EaseValue(Ease::OutBack, -1), 0);
  // The limit applies to progress and not to the result: InBack still returns about -0.088 at 0.5,
  // yet progress 2 is treated as 1 and gives exactly the end value.
  EXPECT_FLOAT_EQ(EaseValue(Ease::InBack, 2), 1);
}

struct Family {
  Ease in, out, inOut;
  const char* name;
};

// Out is In mirrored, and InOut is In squeezed into the first half: wrong signs or constants in
// any one of the three break these.
TEST(TweenEase, FamiliesMirrorEachOther) {
  const std::vector<Family> families = {
      {Ease::InSine, Ease::OutSine, Ease::InOutSine, "Sine"},
      {Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, "Quad"},
      {Ease::InCubic, Ease::OutCubic, Ease::InOutCubic, "Cubic"},
      {Ease::InQuart, Ease::OutQuart, Ease::InOutQuart, "Quart"},
      {Ease::InQuint, Ease::OutQuint, Ease::InOutQuint, "Quint"},
      {Ease::InExpo, Ease::OutExpo, Ease::InOutExpo, "Expo"},
      {Ease::InCirc, Ease::OutCirc, Ease::InOutCirc, "Circ"},
      {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce, "Bounce"},
  };
  for (const Family& f : families) {
    SCOPED_TRACE(f.name);
    // Samples fall at 0.05, 0.15 and so on up to 0.95, so none lands on 0.5, where the two halves
    // of an InOut curve meet.
    for (float t = 0.05f; t < 1; t += 0.1f) {
      EXPECT_NEAR(EaseValue(f.out, t), 1 - EaseValue(f.in, 1 - t), 1e-5f) << t;
      // With Quad at t = 0.25 this is 0.5 * InQuad(0.5) = 0.125, and at t = 0.75 it is 0.5 + 0.5 *
      // OutQuad(0.5) = 0.875.
      const float expected = t < 0.5f ? 0.5f * EaseValue(f.in, 2 * t) : 0.5f + 0.5f * EaseValue(f.out, 2 * t - 1);
      EXPECT_NEAR(EaseValue(f.inOut, t), expected, 1e-5f) << t;
    }
  }
  // Back and Elastic mirror with their default shapes too (Elastic at amplitude 1).
  for (float t = 0.05f; t < 1; t += 0.1f) {
    EXPECT_NEAR(EaseValue(Ease::OutBack, t), 1 - EaseValue(Ease::InBack, 1 - t), 1e-5f);
    EXPECT_NEAR(EaseValue(Ease::OutElastic, t, 1), 1 - EaseValue(Ease::InElastic, 1 - t, 1), 1e-5f);
  }
}

TEST(TweenEase, OvershootShapesBack) {
  // The third argument is the overshoot. The usual Back formula is t * t * ((s + 1) * t - s): s =
  // 0 leaves 0.5 cubed, and s = 3 gives 0.25 * (2 - 3) = -0.25, which is below the -0.088 of the
  // default shape.
  EXPECT_FLOAT_EQ(EaseValue(Ease::InBack, 0.5f, 0), 0.125f);  // no overshoot: a cubic
  EXPECT_LT(EaseValue(Ease::InBack, 0.5f, 3), EaseValue(Ease::InBack, 0.5f));
}

TEST(TweenEase, TweensUseTheirEaseAndCustomCurves) {
  World world;
  float a = 0, b = 0, c = 0, d = 0;
  // The tweens here run from 0 to 1 over one second, so the value written is the eased progress
  // itself.
  DOTween::To<float>([&] { return a; }, [&](float v) { a = v; }, 1, 1).SetEase(Ease::InQuad);
  DOTween::To<float>([&] { return b; }, [&](float v) { b = v; }, 1, 1);  // the default ease
  DOTween::To<float>([&] { return c; }, [&](float v) { c = v; }, 1, 1).SetEase([](float t) { return t * t * t; });
  DOTween::To<float>([&] { return d; }, [&](float v) { d = v; }, 1, 1)
      .SetEase(AnimationCurve({{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 1, 0, 0}}));
  // Four steps of 0.125 s stop halfway, where InQuad gives 0.25, the cubic lambda 0.125, and the
  // curve is on its middle key, whose value is 1.
  world.StepFrames(4, 0.125f);
  EXPECT_FLOAT_EQ(a, 0.25f);
  EXPECT_FLOAT_EQ(b, EaseValue(kDefaultEase, 0.5f));
  EXPECT_FLOAT_EQ(c, 0.125f);
  EXPECT_FLOAT_EQ(d, 1);
}

// --- curves ---

TEST(AnimationCurve, EvaluatesHermiteAndLinearSegmentsAndHoldsTheEnds) {
  const AnimationCurve line = AnimationCurve::Linear(0, 0, 2, 4);
  const AnimationCurve smooth = AnimationCurve::EaseInOut(0, 0, 1, 1);
  AnimationCurve bent({{0, 0, 0, 0}, {1, 1, 0, 0}});
  // Both keys have flat tangents, so Hermite evaluation would give 0.15625 at 0.25, as the smooth
  // curve does. The flag must make the tangents count for nothing, hence the 0.25 expected below.
  bent.linear = true;
  struct Case {
    const AnimationCurve* curve;
    float time, value;
  };
  const std::vector<Case> cases = {
      {&line, -1, 0},
      {&line, 0.5f, 1},
      {&line, 1, 2},
      {&line, 3, 4},
      {&smooth, 0.25f, 0.15625f},
      {&smooth, 0.5f, 0.5f},
      {&smooth, 0.75f, 0.84375f},
      {&bent, 0.25f, 0.25f},
  };
  for (const Case& c : cases) EXPECT_NEAR(c.curve->Evaluate(c.time), c.value, 1e-6f) << c.time;
  // A curve without keys has no end to hold and evaluates to 0.
  EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(0.5f), 0);
  EXPECT_FLOAT_EQ(AnimationCurve::Constant(0, 1, 3).Evaluate(0.3f), 3);
}

TEST(AnimationCurve, KeysAddInTimeOrder) {
  AnimationCurve c;
  c.AddKey(1, 10);
  c.AddKey(0, 0);
  // AddKey returns the index where the key landed after sorting: 0.5 goes between the keys at 0
  // and 1, so the answer is 1 although it was added last.
  EXPECT_EQ(c.AddKey(0.5f, 20), 1);
  ASSERT_EQ(c.length(), 3);
  EXPECT_FLOAT_EQ(c.keys[0].time, 0);
  EXPECT_FLOAT_EQ(c.keys[2].time, 1);
  EXPECT_FLOAT_EQ(c.Evaluate(0.5f), 20);
}

// The macro lists the members that FieldReader fills. The defaults differ from the names in the
// JSON below, so a field that was skipped would show up.
struct CurveHolder {
  AnimationCurve curve;
  Ease ease = Ease::Linear;
  LoopType loop = LoopType::Restart;
  COILFIRE_FIELDS(CurveHolder, curve, ease, loop)
};

TEST(AnimationCurve, ReadsFromDataWithEaseAndLoopNames) {
  const auto json = nlohmann::json::parse(R"({
    "curve": {"keys": [{"time": 0, "value": 0, "outTangent": 2}, {"time": 1, "value": 2, "inTangent": 2}]},
    "ease": "InOutSine", "loop": "Yoyo"})");
  CurveHolder h;
  FieldReader reader("test.json");
  reader.ReadObject(json, h);
  ASSERT_EQ(h.curve.length(), 2);
  // The slope between the keys is 2 and so are both tangents. If just one tangent were read, the
  // midpoint would shift by 0.125 * 2 to 1.25 or 0.75.
  EXPECT_NEAR(h.curve.Evaluate(0.5f), 1, 1e-6f);  // tangents of a straight line
  EXPECT_EQ(h.ease, Ease::InOutSine);
  EXPECT_EQ(h.loop, LoopType::Yoyo);
}

}  // namespace
