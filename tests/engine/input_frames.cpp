/*
 * Feeds pointer, mouse button and key events into a World's InputSystem and checks what the
 * polling calls answer after World::Step. The tests run in the order feed, step, check, and a down
 * or up edge is expected to be gone again one step later. Some tests hold the InputSystem of their
 * world, others use the static Input calls, which answer for a world without being given one. Each
 * test builds its own World, so no input state carries over.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/input/Input.hpp"

using namespace engine;

namespace {

// An empty feed means that no event arrives in that frame. The three flags are the answers
// expected for button 0 after the step.
struct MouseFrame {
  std::function<void(InputSystem&)> feed;
  bool down, held, up;
};

// The name ends up in the generated test name, so it must be unique among the cases and use only
// letters, digits and underscores.
struct MouseCase {
  std::string name;
  std::vector<MouseFrame> frames;
};

// gtest picks this overload through argument-dependent lookup and prints the case name on failure
// instead of the raw bytes of the struct.
void PrintTo(const MouseCase& c, std::ostream* os) { *os << c.name; }

class InputMouseFrames : public ::testing::TestWithParam<MouseCase> {};

TEST_P(InputMouseFrames, DownHeldUpAreTrueInTheRightFrames) {
  World world;
  auto& input = world.Service<InputSystem>();
  int frame = 0;
  for (const MouseFrame& f : GetParam().frames) {
    if (f.feed) f.feed(input);
    world.Step();
    ++frame;
    EXPECT_EQ(Input::GetMouseButtonDown(0), f.down) << "frame " << frame;
    EXPECT_EQ(Input::GetMouseButton(0), f.held) << "frame " << frame;
    EXPECT_EQ(Input::GetMouseButtonUp(0), f.up) << "frame " << frame;
  }
}

const auto down = [](InputSystem& in) { in.FeedPointerDown({10, 20}); };
const auto up = [](InputSystem& in) { in.FeedPointerUp({10, 20}); };
const auto tap = [](InputSystem& in) {
  in.FeedPointerDown({10, 20});
  in.FeedPointerUp({10, 20});
};
// Both taps are fed before a single step. The case below expects them played out one edge per
// frame: down in frame 1, up in 2, down in 3, up in 4, and silence in 5.
const auto doubleTap = [](InputSystem& in) {
  in.FeedPointerDown({10, 20});
  in.FeedPointerUp({10, 20});
  in.FeedPointerDown({10, 20});
  in.FeedPointerUp({10, 20});
};

INSTANTIATE_TEST_SUITE_P(
    Cases, InputMouseFrames,
    ::testing::Values(
        MouseCase{
            "PressHoldRelease",
            {{down, true, true, false}, {{}, false, true, false}, {up, false, false, true}, {{}, false, false, false}}},
        // A tap shorter than a frame is down in one frame and up in the next: never lost.
        MouseCase{"TapWithinOneFrame", {{tap, true, true, false}, {{}, false, false, true}, {{}, false, false, false}}},
        MouseCase{"TwoTapsWithinOneFrame",
                  {{doubleTap, true, true, false},
                   {{}, false, false, true},
                   {{}, true, true, false},
                   {{}, false, false, true},
                   {{}, false, false, false}}},
        MouseCase{"ReleaseWithoutPressIsIgnored", {{up, false, false, false}, {{}, false, false, false}}}),
    [](const auto& info) { return info.param.name; });

TEST(InputTouch, PhasesFollowThePointerAcrossFrames) {
  World world;
  auto& input = world.Service<InputSystem>();
  struct Row {
    std::function<void()> feed;
    int count;
    TouchPhase phase;
    Vector2 position, delta;
  };
  const std::vector<Row> rows = {
      {[&] {
         input.FeedPointerDown({100, 100}, 3);
       },
       1,
       TouchPhase::Began,
       {100, 100},
       {0, 0}},
      {{}, 1, TouchPhase::Stationary, {100, 100}, {0, 0}},
      {[&] {
         // Two moves in one frame merge into one Moved phase, with the delta taken from the
         // previous frame's position: (110, 95) - (100, 100) = (10, -5), not the last hop of (6,
         // -5).
         input.FeedPointerMove({104, 100}, 3);
         input.FeedPointerMove({110, 95}, 3);
       },
       1,
       TouchPhase::Moved,
       {110, 95},
       {10, -5}},
      {{}, 1, TouchPhase::Stationary, {110, 95}, {0, 0}},
      {[&] {
         // The release brings its own position, so the Ended frame still has a delta of 112 - 110
         // = 2. The touch is counted in this frame and gone in the next.
         input.FeedPointerUp({112, 95}, 3);
       },
       1,
       TouchPhase::Ended,
       {112, 95},
       {2, 0}},
      {{}, 0, TouchPhase::Began, {}, {}},
  };
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (rows[i].feed) rows[i].feed();
    world.Step();
    ASSERT_EQ(input.touchCount(), rows[i].count) << "frame " << i + 1;
    if (rows[i].count == 0) continue;
    const Touch t = input.GetTouch(0);
    EXPECT_EQ(t.fingerId, 3);
    EXPECT_EQ(t.phase, rows[i].phase) << "frame " << i + 1;
    EXPECT_EQ(t.position, rows[i].position) << "frame " << i + 1;
    EXPECT_EQ(t.deltaPosition, rows[i].delta) << "frame " << i + 1;
  }
}

TEST(InputTouch, TwoFingersAreTwoTouchesAndTheFirstDrivesTheMouse) {
  World world;
  Input::FeedPointerDown({10, 10}, 1);
  world.Step();
  Input::FeedPointerDown({300, 400}, 2);
  Input::FeedPointerMove({20, 10}, 1);
  world.Step();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 2);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
  EXPECT_EQ(Input::mousePosition(), Vector3(20, 10, 0));
  EXPECT_FALSE(Input::GetMouseButtonDown(0));  // the second finger is not the mouse

  // Lifting finger 2 ends only its own touch. Button 0 stays held because finger 1 is still down.
  Input::FeedPointerUp({300, 400}, 2);
  world.Step();
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
  // A cancel carries no position, yet for the mouse it counts as a release: button 0 reports up in
  // the same frame as the Canceled phase.
  Input::FeedPointerCancel(1);
  world.Step();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  world.Step();
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_EQ(Input::mousePosition(), Vector3(20, 10, 0));  // the last position stays
}

TEST(InputTouch, DragStartsPastTheThreshold) {
  World world;
  auto& input = world.Service<InputSystem>();
  // The distances below depend on this threshold: (6, 8) is sqrt(36 + 64) = 10 from the start, (7,
  // 8) is about 10.6. Only a distance above the threshold starts the drag.
  ASSERT_EQ(input.pixelDragThreshold, 10);
  input.FeedPointerDown({0, 0});
  world.Step();
  input.FeedPointerMove({6, 8});  // exactly 10 pixels: not yet a drag
  world.Step();
  EXPECT_FALSE(input.GetTouch(0).dragging);
  input.FeedPointerMove({7, 8});
  world.Step();
  EXPECT_TRUE(input.GetTouch(0).dragging);
  input.FeedPointerMove({0, 0});  // back home: a drag stays a drag
  world.Step();
  EXPECT_TRUE(input.GetTouch(0).dragging);
}

TEST(InputTouch, OutOfRangeTouchIsReportedAndDefault) {
  World world;
  LogCapture log;
  world.Step();
  const Touch t = Input::GetTouch(0);
  EXPECT_EQ(t.fingerId, 0);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "GetTouch"));
}

TEST(InputKeys, DownHeldUpAndQuickPresses) {
  World world;
  Input::FeedKeyDown(KeyCode::Escape);
  Input::FeedKeyDown(KeyCode::Escape);  // key repeat from the backend
  world.Step();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::Escape));
  EXPECT_FALSE(Input::GetKey(KeyCode::Space));
  world.Step();
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
  Input::FeedKeyUp(KeyCode::Escape);
  Input::FeedKeyDown(KeyCode::F1);
  // F1 goes down and up between two steps, so its up is held back one frame; the release of
  // Escape, pressed in an earlier frame, shows at once.
  Input::FeedKeyUp(KeyCode::F1);
  world.Step();
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
  EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::F1));
  world.Step();
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::F1));
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::F1));
  world.Step();
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::F1));
}

TEST(InputKeys, ReleaseAllLetsGoOfEverything) {
  World world;
  auto& input = world.Service<InputSystem>();
  input.FeedKeyDown(KeyCode::Space);
  input.FeedPointerDown({5, 5});
  world.Step();
  // The release is checked after the next step: the held key and button report up, and the open
  // touch ends as Canceled, not Ended.
  input.ReleaseAll();
  world.Step();
  EXPECT_TRUE(input.GetKeyUp(KeyCode::Space));
  EXPECT_TRUE(input.GetMouseButtonUp(0));
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Canceled);
}

TEST(InputKeys, EachWorldHasItsOwnState) {
  World a;
  a.Service<InputSystem>().FeedKeyDown(KeyCode::A);
  a.Step();
  World b;
  b.Step();
  // The static call answers from b, the newer world, where no key was fed, while a still holds its
  // key.
  EXPECT_FALSE(Input::GetKey(KeyCode::A));
  EXPECT_TRUE(a.Service<InputSystem>().GetKey(KeyCode::A));
}

}  // namespace

namespace {

TEST(InputMouse, HoverMovesThePositionWithoutATouch) {
  World world;
  Input::FeedPointerMove({33, 44});
  world.Step();
  EXPECT_EQ(Input::mousePosition(), Vector3(33, 44, 0));
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_FALSE(Input::GetMouseButton(0));
  auto& input = world.Service<InputSystem>();
  // Button 1 is fed on its own and must leave button 0, the one driven by the pointer, untouched.
  input.FeedMouseButtonDown(1);
  world.Step();
  EXPECT_TRUE(Input::GetMouseButtonDown(1));
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  input.FeedMouseButtonUp(1);
  world.Step();
  EXPECT_TRUE(Input::GetMouseButtonUp(1));
  EXPECT_FALSE(Input::GetMouseButton(1));
}

}  // namespace
