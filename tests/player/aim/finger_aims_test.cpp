// The drag-sideways and swipe aims on the scene's gunner, with the stick aim switched off.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/input/Input.hpp"
#include "game/player/aim/JoystickControl.hpp"
#include "game/player/aim/JoystickX.hpp"
#include "game/player/aim/Swipe.hpp"
#include "game/scenes/GameplayStage.hpp"
#include "game/stage/GameManager.hpp"
#include "game/stage/StageManager.hpp"
#include "tests/stage/StageFixture.hpp"

namespace {

using engine::Vector2;

// Degrees from +z, positive towards +x: x goes first into atan2, so facing +z gives 0 and facing
// +x gives 90.
float Yaw(const engine::GameObject& g) {
  const engine::Vector3 f = g.transform().forward();
  return glm::degrees(std::atan2(f.x, f.z));
}

class FingerAimsTest : public stage_tests::StageFixture {
 protected:
  // The saved level is set before the scene is built from it. A test adds its own aim component
  // afterwards, to the gunner found here.
  void Build() {
    game::ProgressService::LoadAllProgress();
    SetSavedLevel(0);
    game::GameplayStage::Build(*world);
    gunner = world->Find("Gunner");
    ASSERT_NE(gunner, nullptr);
    // The scene's gunner carries the stick aim already; switched off, it leaves the aim added by
    // the test as the one thing that can turn the gunner.
    gunner->GetComponent<game::JoystickControl>()->SetEnabled(false);
  }
  bool Entered() {
    return StepUntil([&] { return game::StageManager::Instance()->SnakeEntranceDone(); }, 60 * 30);
  }
  engine::InputSystem& input() { return world->Service<engine::InputSystem>(); }
  engine::GameObject* gunner = nullptr;
};

struct DragCase {
  const char* name;
  Vector2 drag;
  float expectedDegrees;  // in the one frame after the drag
};

class JoystickXTest : public FingerAimsTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(JoystickXTest, TurnsBySidewaysDragOnly) {
  Build();
  auto* x = gunner->AddComponent<game::JoystickX>();
  // 360 degrees per second over a frame of 1/60 s is the 6 degrees of the table. The turn scales
  // with the sideways part of the drag's direction, not its length: {100, 100} gives 6 x 0.7071 =
  // 4.24.
  x->SetSpeed(360);
  // The drag {15, 5} is about 15.8 long, under this distance, so it turns nothing.
  x->minDist = 20;
  ASSERT_TRUE(Entered());
  const Vector2 down{270, 400};
  input().FeedPointerDown(down);
  // The press needs a frame of its own, so that the next one measures the drag from the recorded
  // down point.
  Step();
  EXPECT_NEAR(Yaw(*gunner), 0, 1e-4f) << "no drag yet";
  input().FeedPointerMove(down + GetParam().drag);
  Step();
  EXPECT_NEAR(Yaw(*gunner), GetParam().expectedDegrees, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Cases, JoystickXTest,
                         ::testing::Values(DragCase{"right", {100, 0}, 6}, DragCase{"left", {-100, 0}, -6},
                                           DragCase{"straightUp", {0, 300}, 0}, DragCase{"straightDown", {0, -300}, 0},
                                           DragCase{"upAndRight", {100, 100}, 6 * 0.70710678f},
                                           DragCase{"downAndLeft", {-100, -100}, -6 * 0.70710678f},
                                           DragCase{"belowMinDist", {15, 5}, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Entered() is left out on purpose: the same kind of drag, held for ten frames, must turn nothing
// while the snake is still coming in.
TEST_F(FingerAimsTest, JoystickXWaitsForTheEntrance) {
  Build();
  gunner->AddComponent<game::JoystickX>()->SetSpeed(360);
  input().FeedPointerDown({270, 400});
  Step();
  input().FeedPointerMove({400, 400});
  Step(10);
  EXPECT_NEAR(Yaw(*gunner), 0, 1e-4f);
}

TEST_F(FingerAimsTest, SwipeTurnsByTheFingersSidewaysMotion) {
  Build();
  auto* swipe = gunner->AddComponent<game::Swipe>();
  // Degrees per unit of sideways motion: 30 to the right gives 12, then 10 back to the left takes
  // 4 off and leaves 8. The vertical part of both moves is ignored.
  swipe->sensitivity = 0.4f;
  ASSERT_TRUE(Entered());
  input().FeedPointerDown({200, 400});
  Step();
  EXPECT_NEAR(Yaw(*gunner), 0, 1e-4f) << "the down frame only records";
  input().FeedPointerMove({230, 380});
  Step();
  EXPECT_NEAR(Yaw(*gunner), 12, 1e-3f);
  Step(5);
  EXPECT_NEAR(Yaw(*gunner), 12, 1e-3f) << "a still finger turns nothing";
  input().FeedPointerMove({220, 500});
  Step();
  EXPECT_NEAR(Yaw(*gunner), 8, 1e-3f);
  input().FeedPointerUp({220, 500});
  Step();
  // 180 units sideways with no finger down would add 72 degrees if the release were missed.
  input().FeedPointerMove({400, 500});
  Step();
  EXPECT_NEAR(Yaw(*gunner), 8, 1e-3f) << "released";
  game::GameManager::SetIsPaused(true);
  input().FeedPointerDown({100, 400});
  Step();
  input().FeedPointerMove({200, 400});
  Step();
  EXPECT_NEAR(Yaw(*gunner), 8, 1e-3f) << "paused";
}

}  // namespace
