// Aiming in the "Gameplay" scene: the stick on its canvas turns the gunner and its shots follow;
// the finger aim faces the ground point under the pointer.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/camera/Camera.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/EventSystem.hpp"
#include "game/core/DebugOptions.hpp"
#include "game/player/aim/JoystickControl.hpp"
#include "game/player/aim/JoystickHazelnut.hpp"
#include "game/scenes/GameplayStage.hpp"
#include "game/snake/Segment.hpp"
#include "game/snake/SnakeController.hpp"
#include "game/stage/GameManager.hpp"
#include "game/stage/StageManager.hpp"
#include "tests/stage/StageFixture.hpp"

namespace {

using engine::Vector2;
using engine::Vector3;
using game::GameManager;

// Degrees between two directions on the ground.
float GroundAngle(Vector3 a, Vector3 b) {
  a.y = b.y = 0;
  return glm::degrees(std::acos(std::clamp(glm::dot(glm::normalize(a), glm::normalize(b)), -1.0f, 1.0f)));
}

class AimStageTest : public stage_tests::StageFixture {
 protected:
  void TearDown() override {
    game::DebugOptions::AimJoystickEnable = aimWasOn;
    StageFixture::TearDown();
  }
  void Build(int savedLevel) {
    game::ProgressService::LoadAllProgress();
    SetSavedLevel(savedLevel);
    game::GameplayStage::Build(*world);
    gunner = world->Find("Gunner");
    ASSERT_NE(gunner, nullptr);
  }
  game::StageManager& stages() { return *game::StageManager::Instance(); }
  bool Entered() {
    return StepUntil([&] { return stages().SnakeEntranceDone(); }, 60 * 30);
  }
  // The pointer as the desktop window feeds it: the mouse is the primary pointer.
  void Down(Vector2 p) {
    world->Service<engine::InputSystem>().FeedPointerDown(p);
    world->Service<engine::EventSystem>().FeedPointerDown(-1, p);
  }
  void Move(Vector2 p) {
    world->Service<engine::InputSystem>().FeedPointerMove(p);
    world->Service<engine::EventSystem>().FeedPointerMove(-1, p);
  }
  void Up(Vector2 p) {
    world->Service<engine::InputSystem>().FeedPointerUp(p);
    world->Service<engine::EventSystem>().FeedPointerUp(-1, p);
  }
  Vector3 Forward() const { return gunner->transform().forward(); }

  bool aimWasOn = game::DebugOptions::AimJoystickEnable;
  engine::GameObject* gunner = nullptr;
};

TEST_F(AimStageTest, TheSceneGunnerCarriesTheStickAndTheFingerAim) {
  Build(0);
  auto* control = gunner->GetComponent<game::JoystickControl>();
  ASSERT_NE(control, nullptr);
  EXPECT_EQ(game::JoystickControl::Instance(), control);
  EXPECT_TRUE(control->enabled());
  ASSERT_NE(control->joystick.Get(), nullptr);
  EXPECT_NE(dynamic_cast<engine::DynamicJoystick*>(control->joystick.Get()), nullptr);
  auto* finger = gunner->GetComponent<game::JoystickHazelnut>();
  ASSERT_NE(finger, nullptr);
  EXPECT_FALSE(finger->enabled());
  EXPECT_EQ(gunner->transform().parent(), nullptr) << "the gunner stays a scene object";
}

// The first stage's snake winds across the view; a segment well off the line straight down the
// path is reached only by turning the gunner.
TEST_F(AimStageTest, HoldingTheStickTowardsASegmentTurnsTheShotsOntoIt) {
  Build(0);
  GameManager::Instance()->levelsInGame = {1000000};  // no level-up pauses the run
  ASSERT_TRUE(Entered());
  game::SnakeController* snake = stages().Snake();
  ASSERT_NE(snake, nullptr);
  ASSERT_NE(snake->Motor(), nullptr);
  // Shots fly 20 units: let the snake crawl within range at once.
  snake->Motor()->SetDistance(snake->Motor()->Distance() + snake->DistanceFromPlayer() - 16);
  Step();
  game::Segment* target = nullptr;
  float targetAngle = 0;
  for (game::Segment* s : snake->Segments()) {
    if (s->IsEdge() || s->IsDead()) continue;
    if (glm::length(s->transform().position() - gunner->transform().position()) > 17) continue;
    const float a = GroundAngle(s->transform().position() - gunner->transform().position(), Vector3(0, 0, 1));
    if (a > targetAngle) {
      target = s;
      targetAngle = a;
    }
  }
  ASSERT_NE(target, nullptr);
  ASSERT_GT(targetAngle, 10) << "the test needs a segment off the straight line";
  engine::Ref<game::Segment> live(target);
  const float fullHp = target->CurrentHP();

  // The finger goes down, then leans from the stick's centre towards the segment, inside the
  // move threshold so that the stick stays put.
  auto* control = gunner->GetComponent<game::JoystickControl>();
  ASSERT_NE(control, nullptr);
  const Vector2 press{270, 300};
  Down(press);
  Step();
  ASSERT_NE(control->joystick.Get(), nullptr);
  engine::RectTransform* background = control->joystick->background.Get();
  ASSERT_NE(background, nullptr);
  bool hit = false;
  float angleAtHit = 180;
  Vector2 finger = press;
  for (int frame = 0; frame < 60 * 10; ++frame) {
    if (!live || live->IsDead() || live->CurrentHP() < fullHp) {
      hit = true;
      break;
    }
    Vector3 to = live->transform().position() - gunner->transform().position();
    const Vector2 lean = glm::normalize(Vector2(to.x, to.z));
    const engine::Rect r = background->ScreenRect();
    finger = r.center() + lean * (r.size().x * 0.25f);
    Move(finger);
    Step();
    angleAtHit = live ? GroundAngle(live->transform().position() - gunner->transform().position(), Forward()) : 0;
  }
  EXPECT_TRUE(hit) << "the aimed segment took a shot";
  EXPECT_LT(angleAtHit, 5) << "the gunner faces the segment";
  Up(finger);
  Step();
}

struct FingerCase {
  const char* name;
  Vector3 groundPoint;
};

class AimFingerTest : public AimStageTest, public ::testing::WithParamInterface<FingerCase> {};

TEST_P(AimFingerTest, TheGunnerFacesTheGroundPointUnderThePointer) {
  game::DebugOptions::AimJoystickEnable = false;
  Build(0);
  auto* finger = gunner->GetComponent<game::JoystickHazelnut>();
  ASSERT_NE(finger, nullptr);
  EXPECT_TRUE(finger->enabled());
  EXPECT_FALSE(gunner->GetComponent<game::JoystickControl>()->enabled());
  engine::Camera* camera = engine::Camera::main();
  ASSERT_NE(camera, nullptr);

  // Before the snake's entrance the finger turns nothing.
  const Vector3 point = GetParam().groundPoint;
  Step();
  const Vector3 screen = camera->WorldToScreenPoint(point);
  Down({screen.x, screen.y});
  Step(5);
  EXPECT_NEAR(GroundAngle(Forward(), Vector3(0, 0, 1)), 0, 1e-3f);
  Up({screen.x, screen.y});
  ASSERT_TRUE(Entered());

  const Vector3 at = camera->WorldToScreenPoint(point);  // the camera may have moved
  ASSERT_GT(at.z, 0) << "in front of the camera";
  Down({at.x, at.y});
  Step();
  Step();
  Vector3 want = point - gunner->transform().position();
  EXPECT_LT(GroundAngle(Forward(), want), 0.5f);
  EXPECT_NEAR(Forward().y, 0, 1e-4f);
  // Released, the gunner keeps facing there.
  Up({at.x, at.y});
  Step(10);
  EXPECT_LT(GroundAngle(Forward(), want), 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Cases, AimFingerTest,
                         ::testing::Values(FingerCase{"farRight", {8, 0, 20}}, FingerCase{"nearLeft", {-5, 0, 6}},
                                           FingerCase{"straightAhead", {0, 0, 15}},
                                           FingerCase{"besideTheGunner", {-3, 0, -1}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
