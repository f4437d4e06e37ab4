/*
 * Tests the button component from pointer events down to its listeners and feedback animations.
 * Tests either feed touches to the event system or call Interact directly, then compare a log of
 * listener calls or the number of tweens playing. Whether an interaction gets through depends on
 * the button's own flags and on a global target shared by all buttons. As that target is static,
 * the fixture clears it after each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/async/Task.hpp"
#include "engine/core/World.hpp"
#include "engine/tween/TweenManager.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Graphic.hpp"
#include "game/toolkit/ui/ButtonBehaviour.hpp"

using namespace Brightforge;
using engine::Vector2;

namespace {

class ButtonBehaviourTest : public ::testing::Test {
 protected:
  ButtonBehaviourTest() {
    canvas = world.CreateGameObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
  }
  // The body runs before the members are destroyed, so the target is cleared while the world and
  // its buttons still exist.
  ~ButtonBehaviourTest() override { ButtonBehaviour::SetGlobalTarget(nullptr); }

  // Both anchors sit at the canvas's lower-left corner, so x and 100 are plain canvas coordinates:
  // a button made at x = 100 is hit by a tap at {100, 100}. Buttons at 100 and 300 are 80 wide and
  // do not overlap.
  ButtonBehaviour* Make(const char* name, float x) {
    engine::GameObject* g = world.CreateGameObject(name, &canvas->transform());
    auto* r = g->AddComponent<engine::RectTransform>();
    r->anchorMin = r->anchorMax = {0, 0};
    r->anchoredPosition = {x, 100};
    r->sizeDelta = {80, 80};
    g->AddComponent<engine::Image>();
    return g->AddComponent<ButtonBehaviour>();
  }
  // Passes on the button's singleClick as it is at this moment, so a test that wants a
  // single-click button must set the flag before calling this. The lines it logs look like
  // "b.down".
  void Record(ButtonBehaviour* b, const std::string& id) {
    for (auto type :
         {InteractionType::ClickDown, InteractionType::ClickUp, InteractionType::Enter, InteractionType::Exit})
      b->AddListener(ButtonBehaviour::Action([this, id, type] { log.push_back(id + Name(type)); }), type,
                     b->singleClick);
  }
  static std::string Name(InteractionType t) {
    switch (t) {
      case InteractionType::ClickDown:
        return ".down";
      case InteractionType::ClickUp:
        return ".up";
      case InteractionType::Enter:
        return ".enter";
      case InteractionType::Exit:
        return ".exit";
    }
    return "?";
  }
  // Press and release are both queued before the single step, so the step handles a whole tap.
  void Tap(Vector2 p) {
    auto& es = world.Service<engine::EventSystem>();
    es.FeedPointerDown(0, p);
    es.FeedPointerUp(0, p);
    world.Step();
  }

  engine::World world;
  engine::GameObject* canvas;
  std::vector<std::string> log;
};

TEST_F(ButtonBehaviourTest, TapGivesDownThenUpAndADragGivesOnlyDown) {
  ButtonBehaviour* b = Make("b", 100);
  Record(b, "b");
  world.Step();
  Tap({100, 100});
  EXPECT_EQ(log, (std::vector<std::string>{"b.enter", "b.down", "b.up", "b.exit"}));
  log.clear();
  auto& es = world.Service<engine::EventSystem>();
  es.FeedPointerDown(0, {100, 100});
  // No drag handler above the button: move far, then release over it with the drag flag set.
  world.Step();
  engine::PointerEventData drag;
  drag.dragging = true;
  // Hands the release straight to the button with the drag flag set. It adds no ".up", and no
  // ".exit" appears either because the event system never saw the finger lift.
  b->OnPointerUp(drag);
  EXPECT_EQ(log, (std::vector<std::string>{"b.enter", "b.down"}));
}

// One combination of button state and feedback row with its expected outcome. A row plays when its
// declined flag is the opposite of `interactable`, and listeners run only on an interactable
// button. A declined row on a live button therefore starts 0 tweens but makes 1 listener call.
struct DeclineCase {
  const char* name;
  bool interactable;
  bool declinedRow;
  int tweensStarted;
  int listenerCalls;
  // GoogleTest finds this by its name and signature and prints the case's name on failure instead
  // of its raw bytes.
  friend void PrintTo(const DeclineCase& c, std::ostream* os) { *os << c.name; }
};

class ButtonDeclineTest : public ButtonBehaviourTest, public ::testing::WithParamInterface<DeclineCase> {};

TEST_P(ButtonDeclineTest, DeclinedRowsPlayOnlyWhenDeclined) {
  const DeclineCase& c = GetParam();
  ButtonBehaviour* b = Make("b", 100);
  b->interactable = c.interactable;
  FeedbackActions row;
  row.buttonFeedback = ButtonAnimation::Shake;
  row.interactionType = InteractionType::ClickUp;
  row.declinedInteraction = c.declinedRow;
  b->feedbackActions.push_back(row);
  int calls = 0;
  b->AddListener(ButtonBehaviour::Action([&] { ++calls; }), InteractionType::ClickUp, false);
  b->Interact(InteractionType::ClickUp);
  // A Shake row that plays starts exactly one tween, so the count tells whether the row ran.
  EXPECT_EQ(world.Service<engine::TweenManager>().TotalPlaying(), c.tweensStarted);
  EXPECT_EQ(calls, c.listenerCalls);
}

// The last argument names each test after its case. GoogleTest needs such names to be unique and
// made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, ButtonDeclineTest,
                         ::testing::Values(DeclineCase{"declinedRowOnDeclinedButton", false, true, 1, 0},
                                           DeclineCase{"normalRowOnDeclinedButton", false, false, 0, 0},
                                           DeclineCase{"declinedRowOnLiveButton", true, true, 0, 1},
                                           DeclineCase{"normalRowOnLiveButton", true, false, 1, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ButtonBehaviourTest, SingleClickLocksClickUpOnly) {
  ButtonBehaviour* b = Make("b", 100);
  b->singleClick = true;
  Record(b, "b");
  b->Interact(InteractionType::ClickUp);
  b->Interact(InteractionType::ClickUp);
  b->Interact(InteractionType::ClickDown);
  b->Interact(InteractionType::Enter);
  // The second ClickUp is missing from the log, while ClickDown and Enter still arrive after the
  // lock.
  EXPECT_EQ(log, (std::vector<std::string>{"b.up", "b.down", "b.enter"}));
  EXPECT_FALSE(b->clickable);
}

TEST_F(ButtonBehaviourTest, GlobalTargetSilencesOthersUntilUsedOnce) {
  ButtonBehaviour* a = Make("a", 100);
  ButtonBehaviour* other = Make("other", 300);
  Record(other, "other");
  int focused = 0;
  a->SetAsGlobalTarget(InteractionType::ClickUp, ButtonBehaviour::Action([&] { ++focused; }));
  other->interactable = false;  // not even declined feedback runs under someone else's focus
  FeedbackActions row;
  row.buttonFeedback = ButtonAnimation::Shake;
  row.declinedInteraction = true;
  other->feedbackActions.push_back(row);
  other->Interact(InteractionType::ClickUp);
  EXPECT_TRUE(log.empty());
  // Interact on the other button stops before both the listeners and the feedback, or the declined
  // Shake row would be playing.
  EXPECT_EQ(world.Service<engine::TweenManager>().TotalPlaying(), 0);
  a->Interact(InteractionType::ClickUp);
  EXPECT_EQ(focused, 1);
  EXPECT_EQ(ButtonBehaviour::GlobalTarget(), nullptr);
  // The first click used up the target and its action, so this one leaves `focused` at 1 and other
  // buttons respond again.
  a->Interact(InteractionType::ClickUp);
  EXPECT_EQ(focused, 1);
  other->interactable = true;
  other->Interact(InteractionType::ClickUp);
  EXPECT_EQ(log, std::vector<std::string>{"other.up"});
  // A destroyed focus button no longer counts.
  a->SetAsGlobalTarget(InteractionType::ClickUp, {});
  world.DestroyImmediate(&a->gameObject());
  other->Interact(InteractionType::ClickUp);
  EXPECT_EQ(log.size(), 2u);
}

TEST_F(ButtonBehaviourTest, AwaitingAClickKeepsTheSingleClickSetting) {
  ButtonBehaviour* b = Make("b", 100);
  b->singleClick = true;  // a purchase button
  // Waiting adds a listener for one call. Adding it must not overwrite singleClick, or a purchase
  // button could be clicked again afterwards. The task completes inside Interact, without a step.
  engine::Task<void> wait = b->OnClickUpAsync(true);
  EXPECT_TRUE(b->singleClick);
  EXPECT_FALSE(wait.IsCompleted());
  b->Interact(InteractionType::ClickUp);
  EXPECT_TRUE(wait.IsCompleted());
  EXPECT_EQ(b->ListenerCount(InteractionType::ClickUp), 0);  // call-once removed itself
  EXPECT_FALSE(b->clickable);
}

TEST_F(ButtonBehaviourTest, YoyoReturnsToTheOriginalScaleEvenWhenRepeated) {
  ButtonBehaviour* b = Make("b", 100);
  b->gameObject().transform().SetLocalScale({2, 2, 1});
  FeedbackActions row;
  row.buttonFeedback = ButtonAnimation::Yoyo;
  row.interactionType = InteractionType::ClickDown;
  // Two equal rows start two scale animations on the same button at once. Both have to come back
  // to the scale of 2 from before the animation; one that took the shrunken scale as its origin
  // would leave the button too small.
  b->feedbackActions = {row, row};
  b->Interact(InteractionType::ClickDown);
  world.StepFrames(30);
  EXPECT_LT(b->gameObject().transform().localScale().x, 2);
  b->Interact(InteractionType::ClickDown);  // again mid-animation
  world.StepFrames(200);
  EXPECT_NEAR(b->gameObject().transform().localScale().x, 2, 1e-3);
}

TEST_F(ButtonBehaviourTest, MyCanvasIsTheRootsCanvas) {
  engine::GameObject* inner = world.CreateGameObject("inner", &canvas->transform());
  inner->AddComponent<engine::Canvas>();
  engine::GameObject* g = world.CreateGameObject("b", &inner->transform());
  g->AddComponent<engine::RectTransform>();
  auto* b = g->AddComponent<ButtonBehaviour>();
  // The button's nearest canvas is the one on `inner`, but the answer is the canvas on the topmost
  // object.
  EXPECT_EQ(b->MyCanvas(), canvas->GetComponent<engine::Canvas>());
  // Disable and Enable switch the whole game object, not just this component.
  b->Disable();
  EXPECT_FALSE(g->activeSelf());
  b->Enable();
  EXPECT_TRUE(g->activeSelf());
}

}  // namespace
