/*
 * Steps an Animator through a small JSON state machine and compares state names and normalised
 * times after each frame. The shared fixture installs a freshly parsed controller before each of
 * its tests, which then start in Idle at time zero. Parameters act on the state machine only when
 * the world steps, while Play changes the state within the call. The counts of frames rest on two
 * step sizes: an explicit 0.1 s, and the default step of a sixtieth of a second. Separate tests
 * cover an animator with no controller, JSON the parser must refuse, and exit times in a loop.
 */
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/anim/Animator.hpp"
#include "engine/anim/AnimatorController.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"

using namespace engine;

namespace {

// Idle loops for a second; "Attack" plays half a second and goes back by exit time; "IsMoving"
// switches between Idle and Move; "Death" wins from anywhere.
std::shared_ptr<AnimatorController> SnakeHead() {
  // The lengths and the order of the rules set the numbers the tests expect. A step of 0.1 s is
  // 0.1 of Idle but 0.2 of Attack or Move. Death has no way out, and Special leads only to Death
  // through the Any rule. Changing a length here means recalculating the rows and frame counts
  // below.
  return AnimatorController::FromJson(nlohmann::json::parse(R"({
    "name": "Head",
    "parameters": [
      {"name": "Attack", "type": "trigger"},
      {"name": "Death", "type": "trigger"},
      {"name": "IsMoving", "type": "bool"},
      {"name": "ShootSpeed", "type": "float", "default": 1},
      {"name": "Mode", "type": "int"}
    ],
    "states": [
      {"name": "Idle", "length": 1, "loop": true},
      {"name": "Move", "length": 0.5, "loop": true, "speedParameter": "ShootSpeed"},
      {"name": "Attack", "length": 0.5,
       "events": [{"time": 0.25, "function": "Bite", "int": 3}]},
      {"name": "Death", "length": 2},
      {"name": "Special", "length": 1}
    ],
    "defaultState": "Idle",
    "transitions": [
      {"from": "Any", "to": "Death", "conditions": [{"trigger": "Death"}], "canTransitionToSelf": false},
      {"from": "Idle", "to": "Attack", "conditions": [{"trigger": "Attack"}]},
      {"from": "Attack", "to": "Idle", "exitTime": 1},
      {"from": "Idle", "to": "Move", "conditions": [{"bool": "IsMoving"}], "duration": 0.2},
      {"from": "Move", "to": "Idle", "conditions": [{"bool": "IsMoving", "value": false}]},
      {"from": "Idle", "to": "Special", "conditions": [{"int": "Mode", "equals": 2}, {"float": "ShootSpeed", "greater": 1.5}]}
    ]
  })"));
}

// Members are built in the order written, so the world must come before the object and the object
// before the animator. The two pointers refer to things that belong to the world and are not
// deleted here.
struct AnimatorFixture : ::testing::Test {
  World world;
  GameObject* object = world.CreateGameObject("Head");
  Animator* animator = object->AddComponent<Animator>();
  void SetUp() override { animator->SetRuntimeAnimatorController(SnakeHead()); }
  // Looks up layer 0 again on each call, so a value read before a step must be fetched anew after
  // it.
  AnimatorStateInfo Now() const { return animator->GetCurrentAnimatorStateInfo(0); }
};

// Entering a state costs the frame: the step that switches leaves the new state at 0, and time
// left over from the old one is not carried across. Attack therefore reads 0, 0.2, 0.4, 0.6, 0.8,
// and the fifth step after entry brings it to 1 and back to Idle at 0.
TEST_F(AnimatorFixture, TriggerTransitionAndNormalisedTimeOverFrames) {
  struct Row {
    std::function<void()> before;
    const char* state;
    float normalizedTime;
  };
  const std::vector<Row> rows = {
      {{}, "Idle", 0.1f},
      // The trigger is looked at in this frame's advance: Idle moves on first, then Attack starts.
      {[&] { animator->SetTrigger("Attack"); }, "Attack", 0.0f},
      {{}, "Attack", 0.2f},
      {{}, "Attack", 0.4f},
      {{}, "Attack", 0.6f},
      {{}, "Attack", 0.8f},
      {{}, "Idle", 0.0f},  // exit time 1 reached: back to Idle
      {{}, "Idle", 0.1f},
  };
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // Rows without an action hold an empty std::function, and calling that would throw
    // std::bad_function_call.
    if (rows[i].before) rows[i].before();
    world.Step(0.1f);
    EXPECT_TRUE(Now().IsName(rows[i].state)) << "frame " << i + 1 << " is in " << Now().name;
    EXPECT_NEAR(Now().normalizedTime, rows[i].normalizedTime, 1e-4f) << "frame " << i + 1;
  }
}

// Code that sets a trigger and reads the length in the same frame gets 1 s, the length of Idle.
// Attack's 0.5 s shows only after a step.
TEST_F(AnimatorFixture, StateLengthIsThatOfTheStateWhenTheTriggerIsSet) {
  world.Step();
  animator->SetTrigger("Attack");
  EXPECT_FLOAT_EQ(Now().length, 1.0f);  // still Idle until the animator's next advance
  // IsName takes the path with the layer in front as well as the bare state name.
  EXPECT_TRUE(Now().IsName("Base Layer.Idle"));
  world.Step();
  EXPECT_FLOAT_EQ(Now().length, 0.5f);
  EXPECT_FALSE(Now().loop);
}

TEST_F(AnimatorFixture, UnusedTriggerStaysSetUntilATransitionUsesIt) {
  animator->SetTrigger("Attack");
  world.Step(0.1f);
  ASSERT_TRUE(Now().IsName("Attack"));
  animator->SetTrigger("Attack");  // no transition out of Attack uses it
  // Four steps bring Attack to 0.8, short of its exit, so the second trigger is still waiting.
  world.StepFrames(4, 0.1f);
  EXPECT_TRUE(animator->IsTriggerSet("Attack"));
  world.Step(0.1f);  // back in Idle (one transition a frame) ...
  EXPECT_TRUE(Now().IsName("Idle"));
  world.Step(0.1f);  // ... where it fires in the next advance
  EXPECT_TRUE(Now().IsName("Attack"));
  EXPECT_FALSE(animator->IsTriggerSet("Attack"));
  // ResetTrigger takes back a trigger before any step has had the chance to use it.
  animator->SetTrigger("Attack");
  animator->ResetTrigger("Attack");
  EXPECT_FALSE(animator->IsTriggerSet("Attack"));
}

TEST_F(AnimatorFixture, AnyStateTransitionWinsAndDoesNotRestartItself) {
  animator->SetTrigger("Attack");
  world.Step(0.1f);
  animator->SetTrigger("Death");
  world.Step(0.1f);
  ASSERT_TRUE(Now().IsName("Death"));
  // Death lasts 2 s, so this step and the one after the second trigger add up to 0.2 / 2 = 0.1. A
  // restart would have put the time back to 0.
  world.Step(0.1f);
  animator->SetTrigger("Death");
  world.Step(0.1f);
  EXPECT_TRUE(Now().IsName("Death"));
  EXPECT_NEAR(Now().normalizedTime, 0.1f, 1e-4f);  // kept going: no transition to itself
}

TEST_F(AnimatorFixture, ConditionsOnBoolsIntsAndFloats) {
  struct Row {
    std::function<void()> set;
    const char* state;
  };
  // The rows build on each other, because the same animator keeps its parameters from one to the
  // next. ShootSpeed starts at its default of 1. In the second row Mode is 2 and ShootSpeed
  // exactly 1.5, which fails because "greater" is strict. In the third the speed passes but Mode
  // is 1. Only the last row meets both conditions at once.
  const std::vector<Row> rows = {
      {[&] { animator->SetInteger("Mode", 2); }, "Idle"},  // needs ShootSpeed > 1.5 too
      {[&] { animator->SetFloat("ShootSpeed", 1.5f); }, "Idle"},
      {[&] {
         // Both values change before the next step, so the animator never sees Mode 2 together
         // with a speed of 2 in this row.
         animator->SetInteger("Mode", 1);
         animator->SetFloat("ShootSpeed", 2);
       },
       "Idle"},
      {[&] { animator->SetInteger("Mode", 2); }, "Special"},
  };
  for (std::size_t i = 0; i < rows.size(); ++i) {
    rows[i].set();
    world.Step();
    EXPECT_TRUE(Now().IsName(rows[i].state)) << "row " << i << " is in " << Now().name;
  }
}

// The first step starts the fade at 0, the second takes it to 0.1 / 0.2 = 0.5, and the third ends
// it. Move's clock runs along with the fade, which is why it does not begin at 0 when it becomes
// the current state.
TEST_F(AnimatorFixture, BoolConditionWithCrossFade) {
  animator->SetBool("IsMoving", true);
  EXPECT_TRUE(animator->GetBool("IsMoving"));
  world.Step(0.1f);
  // The fade takes 0.2 s: the current state stays Idle and the next is Move until it ends.
  EXPECT_TRUE(animator->IsInTransition());
  EXPECT_TRUE(Now().IsName("Idle"));
  EXPECT_TRUE(animator->GetNextAnimatorStateInfo().IsName("Move"));
  world.Step(0.1f);
  EXPECT_TRUE(animator->IsInTransition());
  EXPECT_NEAR(animator->GetAnimatorTransitionInfo().normalizedTime, 0.5f, 1e-4f);
  world.Step(0.1f);
  EXPECT_FALSE(animator->IsInTransition());
  EXPECT_TRUE(Now().IsName("Move"));
  EXPECT_NEAR(Now().normalizedTime, 0.4f, 1e-4f);  // Move ran during the fade: 0.2 s of 0.5 s
  // With no fade under way there is no next state, and its info comes back with an empty name.
  EXPECT_TRUE(animator->GetNextAnimatorStateInfo().name.empty());

  // The way back has no "duration", so a single step completes it with no fade in between.
  animator->SetBool("IsMoving", false);
  world.Step(0.1f);
  EXPECT_TRUE(Now().IsName("Idle"));
}

TEST_F(AnimatorFixture, SpeedScalesTime) {
  // Speed multiplies the step: 0.1 s counts as 0.2 s of Idle's one second. A speed of 0 freezes
  // the state where it is.
  animator->speed = 2;
  world.Step(0.1f);
  EXPECT_NEAR(Now().normalizedTime, 0.2f, 1e-4f);
  animator->speed = 0;
  world.Step(0.1f);
  EXPECT_NEAR(Now().normalizedTime, 0.2f, 1e-4f);

  // A state's speed parameter multiplies its own time and shortens its length.
  animator->speed = 1;
  animator->SetBool("IsMoving", true);  // Move would go back to Idle otherwise
  animator->Play("Move", 0);
  // At half speed, a step of 0.1 s is 0.05 s of Move's 0.5 s, hence 0.1 normalised. The reported
  // length is the time the state really takes, 0.5 / 0.5 = 1 s.
  animator->SetFloat("ShootSpeed", 0.5f);
  world.Step(0.1f);
  EXPECT_NEAR(Now().normalizedTime, 0.1f, 1e-4f);
  EXPECT_FLOAT_EQ(Now().length, 1.0f);
}

TEST_F(AnimatorFixture, PlayAndCrossFadeFromCode) {
  world.StepFrames(3, 0.1f);
  animator->Play("Idle");  // already there: keeps its place
  EXPECT_NEAR(Now().normalizedTime, 0.3f, 1e-4f);
  // Giving a time moves even the state that is already playing, unlike the call without one above.
  animator->Play("Idle", 0.5f);
  EXPECT_NEAR(Now().normalizedTime, 0.5f, 1e-4f);
  animator->Play("Death");  // at once, from the start
  EXPECT_TRUE(Now().IsName("Death"));
  EXPECT_EQ(Now().normalizedTime, 0.0f);

  // The fade's 0.25 is in seconds and not a share of Death's 2 s: after 0.2 s Death is still
  // current, and after 0.3 s Special has taken over. Special has been running since the call, so
  // it stands at 0.3 of its one second.
  animator->CrossFade("Special", 0.25f);
  EXPECT_TRUE(animator->IsInTransition());
  world.StepFrames(2, 0.1f);
  EXPECT_TRUE(Now().IsName("Death"));
  world.Step(0.1f);
  EXPECT_TRUE(Now().IsName("Special"));
  EXPECT_NEAR(Now().normalizedTime, 0.3f, 1e-4f);

  LogCapture log;
  // An unknown state name leaves the current state alone and logs a warning that quotes the name.
  animator->Play("Nowhere");
  EXPECT_TRUE(Now().IsName("Special"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"Nowhere\""));
}

// Sits on the same object as the animator and takes its events there. It answers true for "Bite"
// alone and keeps the arguments in order, so an event fired twice would show as a second entry.
class Biter : public Behaviour, public IAnimationEventReceiver {
 public:
  bool OnAnimationEvent(const std::string& name, int arg) override {
    if (name != "Bite") return false;
    calls.push_back(arg);
    return true;
  }
  std::vector<int> calls;
};

// A component on the object and a subscribed handler both receive the same event, each once.
TEST_F(AnimatorFixture, AnimationEventFiresOncePerPassWithItsArgument) {
  auto* biter = object->AddComponent<Biter>();
  std::vector<int> handled;
  // The subscription is declared after the vector its handler writes to, so it is destroyed first
  // and the handler cannot outlive the vector.
  Subscription sub = animator->AddEventHandler("Bite", [&](int arg) { handled.push_back(arg); });
  animator->Play("Attack", 0);
  world.StepFrames(60);  // one pass, then held at its end and back to Idle
  EXPECT_EQ(biter->calls, std::vector<int>{3});
  EXPECT_EQ(handled, std::vector<int>{3});

  // A looping clip fires once per pass, also with an event at its start.
  auto loopy = AnimatorController::FromJson(nlohmann::json::parse(R"({
    "states": [{"name": "Walk", "length": 0.5, "loop": true,
                "events": [{"time": 0, "function": "Step", "int": 1}, {"time": 0.25, "function": "Step", "int": 2}]}]
  })"));
  Animator* walker = world.CreateGameObject("Walker")->AddComponent<Animator>();
  // This JSON gives no default state, and the animator starts in Walk, its one state.
  walker->SetRuntimeAnimatorController(loopy);
  std::vector<int> steps;
  Subscription stepSub = walker->AddEventHandler("Step", [&](int arg) { steps.push_back(arg); });
  // 119 frames make about 1.98 s. Passes start at 0, 0.5, 1 and 1.5 s, and each fires its event at
  // the start and the one at 0.25 s, which makes eight calls.
  world.StepFrames(119);  // just under 2 s: four passes
  EXPECT_EQ(steps, (std::vector<int>{1, 2, 1, 2, 1, 2, 1, 2}));
  // Frame 120 reaches 2 s, where the fifth pass begins, and its event at time 0 is the ninth call.
  world.Step();
  EXPECT_EQ(steps.size(), 9u);
}

TEST_F(AnimatorFixture, EventWithoutReceiverWarnsOnceAndHandlerMayDestroyTheObject) {
  LogCapture log;
  for (int i = 0; i < 2; ++i) {
    // Passing 0 restarts Attack even if it is still playing. Twenty frames are a third of a
    // second, enough to cross the event at 0.25 s on both rounds, yet only the first round may
    // log.
    animator->Play("Attack", 0);
    world.StepFrames(20);
  }
  int warnings = 0;
  for (const auto& l : log.Lines()) warnings += l.text.find("\"Bite\" has no receiver") != std::string::npos;
  EXPECT_EQ(warnings, 1);

  // The handler destroys the animator's own object while the animator is in the middle of sending
  // the event. After that, object and animator point at nothing, so the check goes by name, and
  // the subscription is released after its animator has gone.
  Subscription sub = animator->AddEventHandler("Bite", [&](int) { world.DestroyImmediate(object); });
  animator->Play("Attack", 0);
  world.StepFrames(20);
  EXPECT_EQ(world.Find("Head"), nullptr);
}

TEST_F(AnimatorFixture, UnknownParameterWarnsOncePerName) {
  LogCapture log;
  animator->SetBool("Nope", true);
  animator->SetBool("Nope", false);
  EXPECT_FALSE(animator->GetBool("Nope"));
  animator->SetTrigger("Other");
  animator->SetFloat("IsMoving", 1);  // wrong type
  animator->SetFloat("IsMoving", 2);
  // Three names, three warnings: the two sets and the get of "Nope" share one, "Other" gets its
  // own, and the two wrongly typed sets of "IsMoving" share the third.
  EXPECT_EQ(log.Count(LogLevel::Warning), 3);
  EXPECT_TRUE(log.Contains("\"Nope\" does not exist"));
  EXPECT_TRUE(log.Contains("\"IsMoving\" is a bool, not a float"));
  world.Step();
  EXPECT_TRUE(Now().IsName("Idle"));
}

TEST_F(AnimatorFixture, ReenablingReturnsToTheDefaultState) {
  animator->SetTrigger("Death");
  world.Step();
  // Death has no transition out, so finding Idle afterwards can only come from the reset on
  // re-enabling.
  object->SetActive(false);
  object->SetActive(true);
  EXPECT_TRUE(Now().IsName("Idle"));
  EXPECT_EQ(Now().normalizedTime, 0.0f);
  world.Step(0.1f);
  EXPECT_NEAR(Now().normalizedTime, 0.1f, 1e-4f);

  // With this flag set, the state and its time survive being switched off: Idle is still at 0.1
  // although a step of 0.1 s went by meanwhile.
  animator->keepAnimatorStateOnDisable = true;
  animator->SetEnabled(false);
  world.Step(0.1f);  // a disabled animator does not advance
  animator->SetEnabled(true);
  EXPECT_NEAR(Now().normalizedTime, 0.1f, 1e-4f);
}

TEST_F(AnimatorFixture, OverrideControllerSwapsClipsByName) {
  world.StepFrames(3, 0.1f);
  auto overrides = std::make_shared<AnimatorOverrideController>(animator->runtimeAnimatorController());
  // The replacement for Attack's clip lasts 2 s and sends "Bite" with 9 at 1 s. The transitions
  // still come from the wrapped controller, so exit time 1 now means 2 s instead of 0.5 s.
  overrides->SetClip("Attack", {"BigBite", 2.0f, false, {{1.0f, "Bite", 9}}});
  animator->SetRuntimeAnimatorController(overrides);
  EXPECT_NEAR(Now().normalizedTime, 0.3f, 1e-4f);  // same state machine: the state goes on
  std::vector<int> bites;
  Subscription sub = animator->AddEventHandler("Bite", [&](int arg) { bites.push_back(arg); });
  animator->SetTrigger("Attack");
  world.Step(0.1f);
  EXPECT_FLOAT_EQ(Now().length, 2.0f);
  // Twenty steps of 0.1 s are exactly the new length, which ends in Idle. The single 9 shows that
  // the old event, with its 3, was replaced and not added to.
  world.StepFrames(20, 0.1f);
  EXPECT_EQ(bites, std::vector<int>{9});
  EXPECT_TRUE(Now().IsName("Idle"));
}

// Without a controller every call is harmless and the state info is empty. Two different trigger
// names give one warning here, whereas an animator with a controller warns once per name.
TEST(AnimatorNoController, EverythingIsQuietAndDefault) {
  World world;
  LogCapture log;
  Animator* a = world.CreateGameObject("Empty")->AddComponent<Animator>();
  a->SetTrigger("In");
  a->SetTrigger("Out");
  a->Play("Idle");
  world.Step();
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo().name.empty());
  EXPECT_FALSE(a->IsInTransition());
  EXPECT_EQ(log.Count(LogLevel::Warning), 2);  // once for the parameters, once for the state
}

// A controller that must be refused, with a piece of the message that must say why.
struct BadController {
  std::string json;
  std::string error;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// the type. Failures then show the expected error in place of a dump of the struct.
void PrintTo(const BadController& c, std::ostream* os) { *os << c.error; }

class AnimatorControllerErrors : public ::testing::TestWithParam<BadController> {};

TEST_P(AnimatorControllerErrors, NameTheBadField) {
  // FAIL records the failure and returns, so the catch below does not swallow it. The JSON
  // library's own exceptions do not derive from std::runtime_error, so a typing slip in a case's
  // JSON is not mistaken for the expected refusal.
  try {
    AnimatorController::FromJson(nlohmann::json::parse(GetParam().json));
    FAIL() << "accepted " << GetParam().json;
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find(GetParam().error), std::string::npos) << e.what();
  }
}

// Each case breaks one rule. "Go" appears twice, first undeclared and then declared as a bool but
// used as a trigger. The "every frame" case is an Any transition with neither a condition nor an
// exit time, which would fire without end. The last event lies at 2 s in a state of 1 s.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnimatorControllerErrors,
    ::testing::Values(
        BadController{R"({"states": []})", "at least one state"},
        BadController{R"({"states": [{"name": "A", "length": 0}]})", "\"length\" must be above 0"},
        BadController{R"({"states": [{"name": "A"}], "parameters": [{"name": "p", "type": "string"}]})",
                      "\"type\" must be one of"},
        BadController{R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "B"}]})",
                      "\"to\" names no state"},
        BadController{R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A",
                         "conditions": [{"trigger": "Go"}]}]})",
                      "unknown parameter \"Go\""},
        BadController{R"({"states": [{"name": "A"}], "parameters": [{"name": "Go", "type": "bool"}],
                         "transitions": [{"from": "A", "to": "A", "conditions": [{"trigger": "Go"}]}]})",
                      "another type"},
        BadController{R"({"states": [{"name": "A"}], "transitions": [{"from": "Any", "to": "A"}]})", "every frame"},
        BadController{R"({"states": [{"name": "A", "length": 1, "events": [{"time": 2, "function": "F"}]}]})",
                      "within the state's length"},
        BadController{R"({"states": [{"name": "A"}], "defaultState": "B"})", "\"defaultState\" names no state"}));

}  // namespace

namespace {

// With exit time 0.5 on a one-second loop, the way out opens at 0.5, 1.5, 2.5 and so on. A
// condition that turns true at 0.7 has to wait for 1.5.
TEST(AnimatorExitTime, LoopingStateOffersItsExitTimeOncePerPass) {
  World world;
  Animator* a = world.CreateGameObject("Spinner")->AddComponent<Animator>();
  a->SetRuntimeAnimatorController(AnimatorController::FromJson(nlohmann::json::parse(R"({
    "parameters": [{"name": "Stop", "type": "bool"}],
    "states": [{"name": "Spin", "length": 1, "loop": true}, {"name": "Rest", "length": 1}],
    "transitions": [{"from": "Spin", "to": "Rest", "exitTime": 0.5, "conditions": [{"bool": "Stop"}]}]
  })")));
  world.StepFrames(7, 0.1f);  // 0.7: this pass's exit point has gone by
  a->SetBool("Stop", true);
  world.StepFrames(7, 0.1f);  // up to 1.4
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo().IsName("Spin"));
  // In a loop the normalised time keeps counting instead of wrapping: 1.4 is 40% of the way
  // through the second pass.
  EXPECT_NEAR(a->GetCurrentAnimatorStateInfo().normalizedTime, 1.4f, 1e-4f);
  world.Step(0.1f);  // crosses 1.5
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo().IsName("Rest"));
}

}  // namespace
