// The two test-scene drivers of paths: one object moved along the scene's spline in per cent,
// and a snake of scales that starts empty.
#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/render/SplineContainer.hpp"
#include "game/snake/path/MoveAlongPathBehaviour.hpp"
#include "game/snake/path/SnakeBehaviour.hpp"

namespace {

// Each test adds its own spline, or leaves it out on purpose, because the drivers look for one in
// the world.
class PathDriversTest : public ::testing::Test {
 protected:
  // The spline is 100 units long from the origin, so per cent along it and z are the same number.
  void StraightSpline() {
    world_.CreateGameObject("Spline")->AddComponent<engine::SplineContainer>(
        engine::Spline(std::vector<engine::Vector3>{{0, 0, 0}, {0, 0, 100}}));
  }
  engine::World world_;
};

TEST_F(PathDriversTest, TheDriverMovesItsObjectPercPerCentAlongTheSharedPath) {
  StraightSpline();
  engine::GameObject* a = world_.CreateGameObject("A");
  a->transform().SetPosition({0, 0.5f, 0});
  auto* mover = a->AddComponent<game::MoveAlongPathBehaviour>();
  mover->speed = 30;  // per cent a second
  mover->perc = 10;
  // Sixty frames are one second: 10 + 30 × 1 = 40 per cent, which is z = 40.
  world_.StepFrames(60);
  ASSERT_NE(game::MoveAlongPathBehaviour::SharedPath(), nullptr);
  EXPECT_NEAR(mover->perc, 40, 0.01f);
  EXPECT_NEAR(a->transform().position().z, 40, 0.05f);
  EXPECT_FLOAT_EQ(a->transform().position().y, 0.5f) << "the path sets only the horizontal place";
}

TEST_F(PathDriversTest, TheSharedPathIsTheWorldsAndADriverKeepsTheOneItRidesOn) {
  StraightSpline();
  engine::GameObject* a = world_.CreateGameObject("A");
  auto* mover = a->AddComponent<game::MoveAlongPathBehaviour>();
  mover->speed = 30;
  world_.StepFrames(30);
  ASSERT_NE(game::MoveAlongPathBehaviour::SharedPath(), nullptr);
  {
    // The inner scope ends this second world before the first one is stepped again.
    engine::World next;
    EXPECT_EQ(game::MoveAlongPathBehaviour::SharedPath(), nullptr) << "a new world starts without one";
  }
  // Clearing the shared path must not stop a driver already riding, which keeps its own hold on
  // the path.
  game::MoveAlongPathBehaviour::ResetSharedPath();
  EXPECT_EQ(game::MoveAlongPathBehaviour::SharedPath(), nullptr);
  const float z = a->transform().position().z;
  world_.StepFrames(30);
  EXPECT_GT(a->transform().position().z, z) << "the driver rides on on its own path";
}

// With no spline in the world the driver must warn and leave its object at the origin, not fail.
TEST_F(PathDriversTest, WithoutASplineTheDriverSaysSoAndStaysPut) {
  engine::GameObject* a = world_.CreateGameObject("A");
  a->AddComponent<game::MoveAlongPathBehaviour>()->speed = 30;
  engine::LogCapture log;
  world_.StepFrames(10);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no spline"));
  EXPECT_EQ(a->transform().position(), engine::Vector3(0));
}

TEST_F(PathDriversTest, TheTestSnakeDropsItsScalesWhenItStartsAndMovesNothing) {
  StraightSpline();
  engine::GameObject* scale = world_.CreateGameObject("Scale");
  engine::GameObject* host = world_.CreateGameObject("Snake");
  // The host stays inactive until its scales are filled in, so that starting finds something to
  // drop.
  host->SetActive(false);
  auto* snake = host->AddComponent<game::SnakeBehaviour>();
  // A null path will do here, since the element is never asked for a place.
  snake->scales.push_back(std::make_unique<game::MovablePathElement>(nullptr, scale));
  // The reference reads null once its object is destroyed, which a plain pointer could not show.
  engine::Ref<engine::GameObject> watched(scale);
  host->SetActive(true);
  world_.StepFrames(3);
  EXPECT_TRUE(snake->scales.empty());
  EXPECT_EQ(watched.Get(), nullptr) << "the scales' objects are destroyed";
}

}  // namespace
