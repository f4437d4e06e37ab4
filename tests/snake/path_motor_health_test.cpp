/*
 * Checks the pieces a snake is laid out and moved with, from the bottom up. A DotsPath turns a
 * polyline into dots and answers poses for fractions of its length; a MovablePathElement turns
 * distance along that path into a place for its object; a SnakeMotor orders such elements and
 * shifts, rewinds or boosts them together. Movement takes its time from the world, so tests step
 * the world first and then call Advance or the rewind themselves. The last tests cover segment
 * health numbers and a clamped float table, which need no world.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "game/snake/SnakeHealthConfig.hpp"
#include "game/snake/SnakeMotor.hpp"
#include "game/snake/path/DotsPath.hpp"
#include "game/snake/path/PathElement.hpp"
#include "game/stage/presets/FloatCollectionPreset.hpp"
#include "game/toolkit/helpers/Helpers.hpp"

using namespace game;
using engine::Vector3;

namespace {

// A straight path along +Z from z=1 to z=11 (10 units), away from the origin.
std::shared_ptr<DotsPath> StraightPath(float gap = 0.1f) {
  return std::make_shared<DotsPath>(std::vector<Vector3>{{2, 0, 1}, {2, 0, 11}}, gap);
}

// Compares axis by axis, so a failure names the coordinate that is off. The tolerance absorbs
// float error from interpolating between dots.
void ExpectNear(const Vector3& a, const Vector3& b, float tol = 2e-3f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

TEST(DotsPathTest, SamplesEqualStepsFromZeroToJustBelowOne) {
  auto path = StraightPath();
  ASSERT_TRUE(path->usable());
  EXPECT_NEAR(path->pathLength(), 10, 1e-3);
  EXPECT_EQ(path->distancesMarks().front(), 0.0f);
  EXPECT_LT(path->distancesMarks().back(), 1.0f);
  // 0.01 summed in floats stays just short of 1 after 100 steps, so there are 101 dots.
  EXPECT_EQ(path->dotCount(), 101);
  // Long paths are held to the smallest step: about 1000 intervals.
  DotsPath longPath(std::vector<Vector3>{{2, 0, 1}, {2, 0, 201}}, 0.1f);
  // At a gap of 0.1 these 200 units would take 2000 intervals. The smallest step wins instead, so
  // the dots of this path lie about 0.2 units apart, wider than the gap asked for.
  EXPECT_EQ(longPath.dotCount(), 1001);
  EXPECT_GT(longPath.distancesMarks().back(), 0.9999f);
}

// perc is a fraction of the path's length, not per cent: on the 10-unit path 0.505 is 5.05 units
// from z=1, hence 6.05, and 1.5 gives 1 + 15 = 16. Behind the start the count runs from the second
// dot at 1.1, so -0.5 gives 1.1 - 5 = -3.9. The name becomes part of the test's name, so it must
// be unique and hold no spaces.
struct PoseCase {
  const char* name;
  float perc;
  Vector3 expected;
};

class DotsPathPoseTest : public ::testing::TestWithParam<PoseCase> {};

TEST_P(DotsPathPoseTest, PositionInsideAndBeyond) {
  auto path = StraightPath();
  ExpectNear(path->EvaluatePositionBeyondPath(GetParam().perc), GetParam().expected);
}

// The last dot sits a hair below 1 (at z just under 11); beyond the ends the pose runs on straight.
INSTANTIATE_TEST_SUITE_P(Cases, DotsPathPoseTest,
                         ::testing::Values(PoseCase{"start", 0, {2, 0, 1}}, PoseCase{"middle", 0.505f, {2, 0, 6.05f}},
                                           PoseCase{"atOne", 1, {2, 0, 11}},
                                           PoseCase{"betweenLastAndOne", 0.9999999f, {2, 0, 11}},
                                           PoseCase{"beyondEnd", 1.5f, {2, 0, 16}},
                                           // behind the start, measured from the second dot
                                           PoseCase{"behindStart", -0.5f, {2, 0, 1.1f - 5}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The pose a rider asks for in one call is exactly the position and rotation asked for apart,
// wherever its search starts: on dots and between them, near the end, on a path that passes
// through the origin and on one whose dots are unrotated.
TEST(DotsPathTest, OneCallPoseEqualsPositionAndRotationAskedApart) {
  const struct {
    const char* name;
    std::vector<Vector3> points;
  } paths[] = {
      {"winding", {{2, 0, 1}, {5, 0, 4}, {1, 0, 8}, {4, 0, 12}}},
      {"through the origin", {{-3, 0, -3}, {0, 0, 0}, {3, 0, 3}}},
      {"straight along +Z (unrotated)", {{2, 0, 1}, {2, 0, 11}}},
  };
  for (const auto& p : paths) {
    SCOPED_TRACE(p.name);
    const DotsPath path(p.points, 0.5f);
    ASSERT_TRUE(path.usable());
    // The path's own marks come first, so the search is asked for fractions that fall exactly on a
    // dot as well as between two.
    std::vector<float> fractions = path.distancesMarks();
    for (int i = 0; i <= 400; ++i) fractions.push_back(static_cast<float>(i) / 400);
    // The largest float below 1 lies past the last dot yet is still short of the end, the narrow
    // stretch where a search could run off the list.
    fractions.push_back(std::nextafter(1.0f, 0.0f));
    // dotCount() is one past the last dot, so a cursor that is out of range on entry must be coped
    // with too.
    for (int start : {0, path.dotCount() / 2, path.dotCount()}) {
      // The cursor is carried from one fraction to the next, as a rider would do. After the marks
      // have climbed almost to 1 the list starts again at 0, so the search has to find its way
      // backwards as well.
      int cursor = start;
      for (float f : fractions) {
        Vector3 position;
        engine::Quaternion rotation;
        path.EvaluatePoseBeyondPath(f, cursor, position, rotation);
        const Vector3 apart = path.EvaluatePositionBeyondPath(f);
        const engine::Quaternion turned = path.EvaluateRotationBeyondPath(f);
        EXPECT_TRUE(position == apart && rotation == turned) << "at " << f;
      }
    }
  }
}

// The first path is 0.05 long, less than one gap of 0.1, and the second has no length at all. Both
// must still answer queries: DistanceToPerc gives 0 where dividing by the length would have no
// result. The capture is set up before the paths are built, and two errors in all are expected,
// one path each.
TEST(DotsPathTest, TooShortOrEmptyPathIsUnusableAndAnswersTheOrigin) {
  engine::LogCapture capture;
  DotsPath shorter(std::vector<Vector3>{{1, 0, 1}, {1, 0, 1.05f}}, 0.1f);
  EXPECT_FALSE(shorter.usable());
  ExpectNear(shorter.EvaluatePositionBeyondPath(-0.5f), {0, 0, 0});
  DotsPath zero(std::vector<Vector3>{{1, 0, 1}, {1, 0, 1}}, 0.1f);
  EXPECT_FALSE(zero.usable());
  ExpectNear(zero.EvaluatePositionBeyondPath(2), {0, 0, 0});
  EXPECT_EQ(zero.DistanceToPerc(5), 0.0f);
  EXPECT_EQ(capture.Count(engine::LogLevel::Error), 2);
}

TEST(PathElementTest, KeepsHeightAndIgnoresRepeatsOfTheSamePlace) {
  engine::World world;
  auto path = StraightPath();
  engine::GameObject* g = world.CreateGameObject("part");
  g->transform().SetLocalPosition({0, 0.2f, 0});
  MovablePathElement e(path, g);
  e.SetPercInPath(-1);  // equals the initial "last place": nothing happens
  ExpectNear(g->transform().position(), {0, 0.2f, 0});
  // Distance 5 on a path that starts at z=1 puts the object at z=6, with its own height of 0.2
  // instead of the path's 0.
  e.SetDistanceInPath(5);
  ExpectNear(g->transform().position(), {2, 0.2f, 6});
  g->transform().SetLocalPosition({9, 9, 9});
  e.SetDistanceInPath(5);  // same place again: the object is not re-posed
  ExpectNear(g->transform().position(), {9, 9, 9});
  // A negative speed is kept as its magnitude, so an element cannot be made to run backwards this
  // way.
  e.SetSpeed(-3);
  EXPECT_EQ(e.Speed(), 3);
  // Advance uses the frame time of the last step: 5 + 3 × 0.5 = 6.5. The height comes out as 9,
  // not 0.2, because it is taken from where the object stands now.
  world.Step(0.5f);
  e.Advance();
  EXPECT_NEAR(e.DistanceInPath(), 6.5f, 1e-4);
  EXPECT_NEAR(g->transform().position().y, 9, 1e-5);
}

// Gives each test a 40-unit path and elements on it. The world is declared first and therefore
// destroyed last, after the elements that point to its objects. The pointers Add returns stay
// valid while the vector grows, since it holds shared pointers.
class MotorTest : public ::testing::Test {
 protected:
  MovablePathElement* Add(float distance) {
    engine::GameObject* g = world.CreateGameObject("e");
    elements.push_back(std::make_shared<MovablePathElement>(path, g));
    elements.back()->SetDistanceInPath(distance);
    return elements.back().get();
  }
  engine::World world;
  std::shared_ptr<DotsPath> path = std::make_shared<DotsPath>(std::vector<Vector3>{{1, 0, 1}, {1, 0, 41}}, 0.1f);
  std::vector<std::shared_ptr<MovablePathElement>> elements;
};

// The elements are handed over out of order and must come out by falling distance. Moving the head
// from 10 to 30 shifts all by 20, so the last goes from 9.5 to 29.5.
TEST_F(MotorTest, OrdersHeadFirstAndShiftsTheWholeSnake) {
  Add(9.5f);
  Add(10);
  Add(9.625f);
  Add(9.75f);
  SnakeMotor motor({elements[0], elements[1], elements[2], elements[3]});
  std::vector<float> order;
  for (const auto& m : motor.movables) order.push_back(m->DistanceInPath());
  EXPECT_EQ(order, (std::vector<float>{10, 9.75f, 9.625f, 9.5f}));
  motor.SetDistance(30);
  EXPECT_NEAR(motor.movables.front()->DistanceInPath(), 30, 1e-3);
  EXPECT_NEAR(motor.movables.back()->DistanceInPath(), 29.5f, 1e-3);
  motor.speed = 3;
  // The boosted speed is held as a multiple of speed, 12 / 3 = 4, so speed has to be set before
  // it.
  motor.SetBoostedSpeed(12);
  EXPECT_FLOAT_EQ(motor.boostMultiplier, 4);
  EXPECT_FLOAT_EQ(motor.BoostedSpeed(), 12);
}

// Neighbours are 0.25 apart except between 9.5 and 7.25, a gap of 2.25. EvaluateGap reports the
// element ahead of the gap, the one from which the rewind must start.
TEST_F(MotorTest, FindsAndClosesGaps) {
  for (float d : {10.0f, 9.75f, 9.5f, 7.25f, 7.0f}) Add(d);
  SnakeMotor motor(elements);
  MovablePathElement* front = nullptr;
  ASSERT_TRUE(motor.EvaluateGap(0.35f, front));
  EXPECT_NEAR(front->DistanceInPath(), 9.5f, 1e-4);
  EXPECT_FALSE(motor.EvaluateGap(elements.back().get(), 0.25f));  // last entry
  // Added after the motor was built, so the motor does not know it and must report no gap for it.
  MovablePathElement* stranger = Add(3);
  EXPECT_FALSE(motor.EvaluateGap(stranger, 0.25f));
  // Pull the front back until the gap is closed; the rear stays.
  world.Step(0.1f);
  // The cap turns a rewind that makes no headway into a failure instead of an endless loop.
  int frames = 0;
  while (motor.EvaluateGap(front, 0.25f) && frames++ < 100) motor.RewindAllFromSegment(front, 5.0f);
  EXPECT_LT(frames, 100);
  EXPECT_NEAR(motor.movables[3]->DistanceInPath(), 7.25f, 1e-4);
  EXPECT_LE(motor.movables[2]->DistanceInPath() - 7.25f, 0.25f + 1e-4);
  EXPECT_FALSE(motor.EvaluateGap(0.35f, front));
}

TEST_F(MotorTest, BoostEndsAtOnceWhenTheConditionHoldsElseMultipliesMoves) {
  Add(10);
  Add(9.75f);
  SnakeMotor motor({elements[0], elements[1]});
  motor.speed = 1;
  auto done = motor.BoostUntil([] { return true; });
  EXPECT_TRUE(done.IsCompleted());
  EXPECT_FALSE(motor.isBoosting);

  bool arrived = false;
  auto boost = motor.BoostUntil([&] { return arrived; });
  EXPECT_TRUE(motor.isBoosting);
  world.Step(0.5f);
  motor.Advance();  // 1 × 5 × 0.5
  EXPECT_NEAR(motor.Distance(), 12.5f, 1e-3);
  arrived = true;
  // The flag is set first, and this step gives the pending boost the chance to notice it.
  world.Step(0.5f);
  EXPECT_TRUE(boost.IsCompleted());
  EXPECT_FALSE(motor.isBoosting);
}

TEST_F(MotorTest, BoostOutlivingItsMotorDoesNothing) {
  Add(10);
  // The condition is never true, so the boost is still pending when the motor is freed, and the
  // frames that follow give it the chance to resume.
  auto motor = std::make_unique<SnakeMotor>(std::vector<std::shared_ptr<MovablePathElement>>{elements[0]});
  motor->BoostUntil([] { return false; }).Forget();
  motor.reset();
  world.StepFrames(3);  // ASan would catch a touch of the freed motor
}

// result is the formula's value before rounding, baseHp the whole number made from it.
struct HealthCase {
  int total, order;
  float speed, distance;
  SegmentType kind;
  float result;
  int baseHp;
};

class HealthFormulaTest : public ::testing::TestWithParam<HealthCase> {};

TEST_P(HealthFormulaTest, DefaultTable) {
  const HealthCase& c = GetParam();
  SnakeHealthConfig config;
  const float r = config.Calc(c.total, c.order, c.speed, c.distance, c.kind);
  EXPECT_NEAR(r, c.result, 0.05f);
  // Rounding goes to the nearest whole number: 119.6 becomes 120, while 44.44 becomes 44.
  EXPECT_EQ(Brightforge::Helpers::Helpers::RoundToInt(r), c.baseHp);
}

// The first row is the reference and the later ones mostly change one input. Armored equals 80 /
// 1.8 and explosive 80 / 0.55; twice the speed lowers health, twice the distance raises it. Order
// 50 lies beyond the total of 20 and still grows, so the order is not clamped to the total.
INSTANTIATE_TEST_SUITE_P(Cases, HealthFormulaTest,
                         ::testing::Values(HealthCase{20, 0, 0.85f, 35, SegmentType::BODY_BASIC, 80, 80},
                                           HealthCase{20, 10, 0.85f, 35, SegmentType::BODY_BASIC, 340, 340},
                                           HealthCase{20, 50, 0.85f, 35, SegmentType::BODY_BASIC, 1610, 1610},
                                           HealthCase{20, 0, 0.85f, 35, SegmentType::BODY_ARMORED, 44.44f, 44},
                                           HealthCase{20, 0, 0.85f, 35, SegmentType::BODY_EXPLOSIVE, 145.45f, 145},
                                           HealthCase{20, 0, 0.85f, 70, SegmentType::BODY_BASIC, 119.6f, 120},
                                           HealthCase{10, 0, 0.85f, 35, SegmentType::BODY_BASIC, 101.2f, 101},
                                           HealthCase{20, 0, 1.7f, 35, SegmentType::BODY_BASIC, 46, 46}));

TEST(HealthFormulaTest, HeadAndTailDivideByOne) {
  SnakeHealthConfig config;
  EXPECT_EQ(config.Divisor(SegmentType::HEAD), 1.0f);
  EXPECT_EQ(config.Divisor(SegmentType::TAIL), 1.0f);
}

// With three entries, index 7 gives the last and -3 the first. An empty collection has nothing to
// clamp to, so it answers 0.
TEST(FloatCollectionPresetTest, IndexIsClampedAndEmptyGivesZero) {
  FloatCollectionPreset preset;
  EXPECT_EQ(preset[0], 0.0f);
  preset.collection = {1, 1.2f, 1.5f};
  EXPECT_FLOAT_EQ(preset[7], 1.5f);
  EXPECT_FLOAT_EQ(preset[-3], 1.0f);
  EXPECT_FLOAT_EQ(preset[1], 1.2f);
}

}  // namespace
