// The gunner's turning by the on-screen stick: the slow start, the angle-scaled speed and when it
// turns at all.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Joystick.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/core/DebugOptions.hpp"
#include "game/player/aim/JoystickControl.hpp"
#include "game/player/aim/JoystickHazelnut.hpp"
#include "game/stage/GameManager.hpp"

namespace {

using engine::Vector3;
using game::DebugOptions;
using game::GameManager;
using game::JoystickControl;

// Sticks whose values the test sets, as if a finger held them there.
template <class Base>
struct HeldStick : Base {
  // The base is a template parameter, so this-> is needed for the compiler to look the inherited
  // member up there. The value stays until the next Hold() unless the stick itself changes it.
  void Hold(float h, float v) { this->input_ = {h, v}; }
};
using FloatingStick = HeldStick<engine::FloatingJoystick>;
using DynamicStick = HeldStick<engine::DynamicJoystick>;

// The gunner's yaw in degrees, -180..180, 0 facing +z and positive towards +x.
float Yaw(const engine::Transform& t) {
  const Vector3 f = t.forward();
  return glm::degrees(std::atan2(f.x, f.z));
}
// A stick direction at yaw degrees from +z.
glm::vec2 StickAt(float yaw) { return {std::sin(glm::radians(yaw)), std::cos(glm::radians(yaw))}; }

// A gunner at the origin facing +z with a floating and a dynamic stick, in a started run.
class JoystickControlTest : public ::testing::Test {
 protected:
  // The run flags and the debug options are static and outlive the test's world. The run is
  // therefore started before each test, and the tuning is put back after it so that it can't leak
  // into the next one.
  void SetUp() override { GameManager::SetIsStarted(true); }
  void TearDown() override { DebugOptions::ResetDefaults(); }
  // Builds the hierarchy a stick expects: a stretched touch area holding the stick component, a
  // Background under it and a Handle under that, each with its own Image. The hiding tests rely on
  // the three images being separate.
  template <class T>
  T* MakeStick(const char* name) {
    engine::GameObject* area = world.CreateGameObject(name, &canvas->transform());
    area->AddComponent<engine::RectTransform>()->Stretch();
    area->AddComponent<engine::Image>();
    engine::GameObject* bg = world.CreateGameObject("Background", &area->transform());
    auto* bgRect = bg->AddComponent<engine::RectTransform>();
    bg->AddComponent<engine::Image>();
    engine::GameObject* knob = world.CreateGameObject("Handle", &bg->transform());
    auto* knobRect = knob->AddComponent<engine::RectTransform>();
    knob->AddComponent<engine::Image>();
    auto* stick = area->AddComponent<T>();
    // The two references are wired by hand before the first world step, because the control scales
    // and hides these parts when it starts.
    stick->background.Reset(bgRect);
    stick->handle.Reset(knobRect);
    return stick;
  }
  // Builds the gunner; debug tuning set before this call reaches it.
  void Build() {
    // The canvas comes first since MakeStick() parents each touch area to it.
    canvas = world.CreateGameObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    floating = MakeStick<FloatingStick>("Floating");
    dynamic = MakeStick<DynamicStick>("Dynamic");
    gunner = world.CreateGameObject("Gunner");
    finger = gunner->AddComponent<game::JoystickHazelnut>();
    // The finger aim starts switched off, so a test that finds it on knows that the control did
    // it.
    finger->SetEnabled(false);
    // The list order is not the stick's ID: SetJoystickID(1) picks the floating stick, which
    // stands first here, and the default choice is the dynamic one.
    control = gunner->AddComponent<JoystickControl>(std::vector<engine::Ref<engine::Joystick>>{
        engine::Ref<engine::Joystick>(floating), engine::Ref<engine::Joystick>(dynamic)});
    // One step with no finger down lets the control start up and read the debug options. Options
    // changed after this are too late for the tests that check tuning.
    world.Step();
  }
  engine::InputSystem& input() { return world.Service<engine::InputSystem>(); }
  // The pointer position doesn't matter to these tests: a press only tells the control that a
  // finger is down, while the direction comes from Hold().
  void Press() { input().FeedPointerDown({100, 100}); }
  void Release() { input().FeedPointerUp({100, 100}); }
  // Degrees the gunner turns in one frame when it starts the frame facing +z and the stick
  // points at yaw.
  float TurnFromFront(float yaw) {
    // The identity quaternion, w first, faces +z. Resetting it each time keeps the angle to the
    // stick equal to yaw, where otherwise it would shrink from frame to frame and change the speed
    // factor.
    gunner->transform().SetRotation(engine::Quaternion(1, 0, 0, 0));
    const glm::vec2 s = StickAt(yaw);
    dynamic->Hold(s.x, s.y);
    world.Step();
    return Yaw(gunner->transform());
  }

  // The world owns every object below; the raw pointers are good only as long as it lives.
  engine::World world;
  engine::GameObject* canvas = nullptr;
  engine::GameObject* gunner = nullptr;
  FloatingStick* floating = nullptr;
  DynamicStick* dynamic = nullptr;
  game::JoystickHazelnut* finger = nullptr;
  JoystickControl* control = nullptr;
};

// The length of one frame in seconds, 1/60: the ramp table's third frame, 405, is 400 plus one
// frame's share of the 300 between the two speeds.
constexpr float kDt = engine::World::kFixedStep;

struct RemapCase {
  const char* name;
  // The source range is a to b and the target range c to d. Either may run downwards or be empty.
  float value, a, b, c, d;
  bool clamp;
  float expected;
};

class RemapTest : public ::testing::TestWithParam<RemapCase> {};

TEST_P(RemapTest, MapsOneRangeOntoAnother) {
  const RemapCase& c = GetParam();
  // For 77 in 4..150 the share is 73 / 146 = 0.5, so 2..2.2 gives 2.1. Unclamped, 223 has a share
  // of 1.5 and gives 2.3. With the falling target 1..0, a share of 2 would give -1 and is clamped
  // to 0, so the clamp has to order the target's ends first. An empty source range has no share to
  // compute: a value below it gives c and one above it gives d.
  EXPECT_NEAR(JoystickControl::Remap(c.value, c.a, c.b, c.c, c.d, c.clamp), c.expected, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Cases, RemapTest,
                         ::testing::Values(RemapCase{"midway", 77, 4, 150, 2, 2.2f, true, 2.1f},
                                           RemapCase{"belowClamped", 0, 4, 150, 2, 2.2f, true, 2},
                                           RemapCase{"aboveClamped", 200, 4, 150, 2, 2.2f, true, 2.2f},
                                           RemapCase{"aboveUnclamped", 223, 4, 150, 2, 2.2f, false, 2.3f},
                                           RemapCase{"belowUnclamped", -5, 0, 10, 1, 2, false, 0.5f},
                                           RemapCase{"fallingTargetClampsToTheSmallerEnd", 20, 0, 10, 1, 0, true, 0},
                                           RemapCase{"fallingTargetAboveItsStart", -10, 0, 10, 1, 0, true, 1},
                                           RemapCase{"fallingTargetUnclamped", -5, 0, 10, 1, 0, false, 1.5f},
                                           RemapCase{"emptySourceRangeBelow", 3, 5, 5, 1, 2, false, 1},
                                           RemapCase{"emptySourceRangeAbove", 7, 5, 5, 1, 2, false, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(JoystickControlTest, EnablingTakesTheDynamicStickAndTheDebugTuning) {
  // The negative values check that the control takes the absolute value of these three. All the
  // options must be set before Build(), whose step hands them to the control and both sticks.
  DebugOptions::deadzone = -0.1f;
  DebugOptions::handleRange = -1.5f;
  DebugOptions::moveThreshold = -0.7f;
  DebugOptions::backgroundSize = 0.6f;
  DebugOptions::handleSize = 0.9f;
  DebugOptions::lerpSpeedSlow = 300;
  DebugOptions::lerpSpeed = 900;
  DebugOptions::slowDuration = 2;
  Build();
  EXPECT_EQ(control->joystick.Get(), dynamic);
  EXPECT_TRUE(dynamic->gameObject().activeSelf());
  EXPECT_FALSE(floating->gameObject().activeSelf());
  // The casts give both elements one type, which the braced list needs. The tuning goes to the
  // inactive stick as well, so a later switch of sticks finds it already tuned.
  for (engine::Joystick* j : {static_cast<engine::Joystick*>(floating), static_cast<engine::Joystick*>(dynamic)}) {
    EXPECT_FLOAT_EQ(j->deadZone, 0.1f) << "absolute values";
    EXPECT_FLOAT_EQ(j->handleRange, 1.5f);
    EXPECT_EQ(j->background->transform().localScale(), Vector3(0.6f));
    EXPECT_EQ(j->handle->transform().localScale(), Vector3(0.9f));
  }
  EXPECT_FLOAT_EQ(dynamic->moveThreshold, 0.7f);
  EXPECT_FLOAT_EQ(control->speedRotationSlow, 300);
  EXPECT_FLOAT_EQ(control->speedRotationBase, 900);
  ASSERT_TRUE(control->startTouchTimer.has_value());
  EXPECT_FLOAT_EQ(control->startTouchTimer->duration, 2);
  EXPECT_TRUE(control->startTouchTimer->IsPaused()) << "until the first touch";

  // Switching sticks activates the chosen one and deactivates the other, so two touch areas are
  // never live together.
  control->SetJoystickID(1);
  EXPECT_EQ(control->joystick.Get(), floating);
  EXPECT_TRUE(floating->gameObject().activeSelf());
  EXPECT_FALSE(dynamic->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(control->MoveThreshold(), 0) << "the floating stick has none";
  // The setter takes the absolute value too, and acts on the stick chosen just above.
  control->SetDeadZone(-0.3f);
  EXPECT_FLOAT_EQ(floating->deadZone, 0.3f);
}

TEST_F(JoystickControlTest, HiddenImagesKeepTheTouchArea) {
  DebugOptions::joystick = false;
  Build();
  // The area's image must stay enabled although the joystick is hidden: only the images of the
  // background and the handle are switched off.
  auto* area = dynamic->gameObject().GetComponent<engine::Image>();
  EXPECT_TRUE(area->enabled());
  EXPECT_FALSE(dynamic->background->gameObject().GetComponent<engine::Image>()->enabled());
  EXPECT_FALSE(dynamic->handle->gameObject().GetComponent<engine::Image>()->enabled());
  control->EnableJoystick(true);
  EXPECT_TRUE(dynamic->handle->gameObject().GetComponent<engine::Image>()->enabled());
}

TEST_F(JoystickControlTest, WithJoystickAimingOffTheFingerAimTakesOver) {
  // The control reads this as it starts, disables itself and enables the finger aim in its place,
  // so it has to be set before Build().
  DebugOptions::AimJoystickEnable = false;
  Build();
  EXPECT_FALSE(control->enabled());
  EXPECT_TRUE(finger->enabled());
  EXPECT_FALSE(dynamic->background->gameObject().GetComponent<engine::Image>()->enabled());
  Press();
  // Full right for 30 frames would bring the gunner to 90 degrees if the control were still
  // running, as the "running" case of the flags test shows.
  dynamic->Hold(1, 0);
  world.StepFrames(30);
  EXPECT_NEAR(Yaw(gunner->transform()), 0, 1e-3f) << "the stick no longer turns the gunner";
}

// The slow start: the speed a frame turns at, by frames held since the touch-down. A touch turns
// at the slow speed and reaches the base speed after slowDuration; each frame uses the ramp's
// progress up to the frame before it.
struct RampCase {
  const char* name;
  int framesBefore;  // held frames before the measured one (the touch-down frame is the first)
  float expectedSpeed;
};

class JoystickRampTest : public JoystickControlTest, public ::testing::WithParamInterface<RampCase> {};

TEST_P(JoystickRampTest, SpeedRisesFromSlowToBaseOverTheSlowDuration) {
  const RampCase& c = GetParam();
  Build();  // default tuning: 400 to 700 over 1 s, factor 2..2.2 over 4..150 degrees
  Press();
  // Each warm-up frame starts from the front again, so the measured frame still has the full 90
  // degrees to go and only the ramp differs between cases.
  for (int i = 0; i < c.framesBefore; ++i) TurnFromFront(90);
  // At 90 degrees the factor is 2 + 0.2 x 86 / 146, about 2.118. The touch-down frame then turns
  // 2.118 x 400 / 60, about 14.1 degrees, far short of the stick, so the speed isn't hidden by the
  // stop at the target.
  const float factor = JoystickControl::Remap(90, 4, 150, 2, 2.2f, true);
  EXPECT_NEAR(TurnFromFront(90), factor * c.expectedSpeed * kDt, 1e-3f);
}

// With n frames before it, a frame has n - 1 frames of ramp behind it: n = 2 gives 400 + 300 / 60
// = 405, n = 31 gives 550 and n = 61 the full 700. Both n = 0 and n = 1 still turn at 400.
INSTANTIATE_TEST_SUITE_P(Cases, JoystickRampTest,
                         ::testing::Values(RampCase{"touchDownFrame", 0, 400}, RampCase{"secondFrame", 1, 400},
                                           RampCase{"thirdFrame", 2, 405},
                                           RampCase{"halfWay", 31, 400 + 300 * 30 * kDt}, RampCase{"atTheEnd", 61, 700},
                                           RampCase{"longAfter", 240, 700}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(JoystickControlTest, EachTouchDownRestartsTheRamp) {
  Build();
  Press();
  // The ramp runs on touch time alone: the stick was never held away from its centre here, yet two
  // seconds bring the full speed.
  world.StepFrames(120);
  EXPECT_FLOAT_EQ(control->speedRotation, 700);
  Release();
  // The release gets a frame of its own, so that the control sees a new touch-down after it and
  // not one long touch.
  world.Step();
  Press();
  world.Step();
  EXPECT_FLOAT_EQ(control->speedRotation, 400);
}

TEST_F(JoystickControlTest, AFingerAlreadyDownWhenTheRunStartsStaysSlow) {
  // The touch-down frame must fall before the start of the run. The control doesn't begin the ramp
  // there, and the finger staying down gives it no second chance.
  GameManager::SetIsStarted(false);
  Build();
  Press();
  world.Step();
  GameManager::SetIsStarted(true);
  world.StepFrames(120);
  // 120 frames are twice the default slow duration, so a ramp begun at the start of the run would
  // be at 700 by now instead of 400.
  EXPECT_NEAR(TurnFromFront(90), JoystickControl::Remap(90, 4, 150, 2, 2.2f, true) * 400 * kDt, 1e-3f);
  Release();
  world.Step();
  Press();
  world.StepFrames(120);
  EXPECT_FLOAT_EQ(control->speedRotation, 700) << "a fresh touch ramps";
}

// The angle factor: after the ramp (base speed 700), a frame turns factor x 700 x dt degrees,
// the factor growing from 2 at 4 degrees to 2.2 at 150 degrees; a turn never passes the stick.
struct AngleCase {
  // The stick yaw is also the angle to turn, because the measured frame starts facing +z; negative
  // values lie to the left.
  const char* name;
  float stickYaw;
  float expectedTurn;
};

class JoystickAngleTest : public JoystickControlTest, public ::testing::WithParamInterface<AngleCase> {};

TEST_P(JoystickAngleTest, TurnsFasterTheFartherTheStickPoints) {
  const AngleCase& c = GetParam();
  Build();
  Press();
  // The ramp ends 61 frames after the touch-down, so 90 frames leave the speed at its base value
  // and only the angle factor varies.
  world.StepFrames(90);
  const float turned = TurnFromFront(c.stickYaw);
  EXPECT_NEAR(turned, c.expectedTurn, 2e-3f);
  EXPECT_NEAR(gunner->transform().forward().y, 0, 1e-5f) << "turns about the up axis only";
}

// The smallest full step is 2 x 700 / 60, about 23.3 degrees. The cases at 3 and 4 degrees are
// below it and end exactly on the stick; the others fall short of the stick and show the whole
// step.
constexpr float Step(float factor) { return factor * 700 * kDt; }

// At 30 degrees the factor is 2 + 0.2 x 26 / 146, about 2.036, and the step about 23.7 degrees.
// Above 150 the factor stays at 2.2, so 170 turns no faster. At -179 the gunner turns left, the
// shorter way round.
INSTANTIATE_TEST_SUITE_P(
    Cases, JoystickAngleTest,
    ::testing::Values(AngleCase{"smallCorrectionReachedExactly", 3, 3}, AngleCase{"atMinAngleReachedExactly", 4, 4},
                      AngleCase{"thirtyDegrees", 30, Step(2 + 0.2f * 26 / 146)}, AngleCase{"midBand", 77, Step(2.1f)},
                      AngleCase{"leftward", -77, -Step(2.1f)}, AngleCase{"atMaxAngle", 150, Step(2.2f)},
                      AngleCase{"beyondMaxAngle", 170, Step(2.2f)}, AngleCase{"nearlyBehind", -179, -Step(2.2f)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(JoystickControlTest, HoldingTheStickEndsFacingItWithoutPassingIt) {
  Build();
  Press();
  // Even at the slow speed a full step is at least 2 x 400 / 60 = 13.3 degrees, so 120 degrees
  // take nine frames at the most. The rest of the 60 frames show that the gunner stays there and
  // doesn't swing back and forth.
  dynamic->Hold(StickAt(120).x, StickAt(120).y);
  float previous = 0;
  for (int i = 0; i < 60; ++i) {
    world.Step();
    const float yaw = Yaw(gunner->transform());
    EXPECT_LE(yaw, 120 + 1e-3f) << "frame " << i;
    EXPECT_GE(yaw, previous - 1e-3f) << "frame " << i;
    previous = yaw;
  }
  EXPECT_NEAR(previous, 120, 1e-3f);
}

// Run flags: the gunner turns only in a started run that is not paused.
struct FlagsCase {
  const char* name;
  bool started, paused, turns;
};

class JoystickFlagsTest : public JoystickControlTest, public ::testing::WithParamInterface<FlagsCase> {};

TEST_P(JoystickFlagsTest, TurnsOnlyInARunningRun) {
  const FlagsCase& c = GetParam();
  Build();
  // The flags are set after Build(), so the control has started up in a running run in every case
  // and only the turning depends on them.
  GameManager::SetIsStarted(c.started);
  GameManager::SetIsPaused(c.paused);
  Press();
  dynamic->Hold(1, 0);
  world.StepFrames(30);
  if (c.turns)
    EXPECT_NEAR(Yaw(gunner->transform()), 90, 1e-3f);
  else
    EXPECT_NEAR(Yaw(gunner->transform()), 0, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Cases, JoystickFlagsTest,
                         ::testing::Values(FlagsCase{"running", true, false, true},
                                           FlagsCase{"paused", true, true, false},
                                           FlagsCase{"notStarted", false, false, false},
                                           FlagsCase{"pausedNotStarted", false, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(JoystickControlTest, WithoutAFingerTheStickTurnsNothing) {
  Build();
  // The stick has a direction but no press was fed: a finger has to be down as well for the
  // control to turn the gunner.
  dynamic->Hold(1, 0);
  world.StepFrames(30);
  EXPECT_NEAR(Yaw(gunner->transform()), 0, 1e-5f);
}

TEST_F(JoystickControlTest, ACentredStickKeepsTheRotationAndTheLastDirection) {
  Build();
  Press();
  dynamic->Hold(0.4f, 0);
  world.StepFrames(5);
  const float turnedTo = Yaw(gunner->transform());
  // The gunner must be caught part of the way to 90 degrees. Had it already arrived, the still
  // frames that follow would prove nothing.
  EXPECT_GT(turnedTo, 20);
  EXPECT_LT(turnedTo, 90);
  dynamic->Hold(0, 0);  // back to the centre, the finger still down
  world.StepFrames(30);
  EXPECT_NEAR(Yaw(gunner->transform()), turnedTo, 1e-4f);
  EXPECT_NEAR(glm::distance(control->lastDirection, Vector3(1, 0, 0)), 0, 1e-5f);
  // An exact zero stops the turning, but this value isn't zero, so the control goes on and falls
  // back on lastDirection, still +x. Normalising it carelessly would give a useless direction;
  // instead the gunner finishes its turn to 90.
  dynamic->Hold(1e-7f, 0);  // a direction too short to normalise
  world.StepFrames(30);
  EXPECT_NEAR(Yaw(gunner->transform()), 90, 1e-3f) << "turns on towards the last direction";
}

TEST_F(JoystickControlTest, TheStickDirectionMapsOntoTheGround) {
  Build();
  Press();
  // A direction of length 1, behind and to the left, so its parts can be compared with the forward
  // vector directly: stick x becomes world x and stick y becomes world z.
  dynamic->Hold(-0.6f, -0.8f);
  world.StepFrames(60);
  const Vector3 f = gunner->transform().forward();
  EXPECT_NEAR(f.x, -0.6f, 1e-4f);
  EXPECT_NEAR(f.y, 0, 1e-5f);
  EXPECT_NEAR(f.z, -0.8f, 1e-4f);
}

TEST(JoystickRotateTowards, StepsAtMostTheGivenAngle) {
  const engine::Quaternion from(1, 0, 0, 0);
  const engine::Quaternion to = engine::Euler({0, 100, 0});
  // As from is the identity, the angle of the result is the angle turned.
  EXPECT_NEAR(glm::degrees(glm::angle(JoystickControl::RotateTowards(from, to, 30))), 30, 1e-3f);
  // When 150 covers the 100 degrees left, the target itself comes back, exactly equal and not
  // merely near. A step of 0 gives back the start in the same way.
  EXPECT_EQ(JoystickControl::RotateTowards(from, to, 150), to);
  EXPECT_EQ(JoystickControl::RotateTowards(from, to, 0), from);
  // The same rotation written with the opposite sign is reached the short way.
  const engine::Quaternion q = JoystickControl::RotateTowards(from, -to, 30);
  // Taken as written, -to lies 260 degrees away. Without choosing the sign that gives the short
  // way, the step would go off in the other direction.
  EXPECT_NEAR(glm::degrees(glm::angle(q * glm::inverse(from))), 30, 1e-3f);
}

}  // namespace
