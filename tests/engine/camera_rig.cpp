/*
 * Drives a camera through a brain, virtual cameras and impulses, and checks the transform and lens
 * that result. Tests change priorities, enabled state, targets or impulses, and the brain acts on
 * them in the next World step, so a step has to come between a change and its expectation. The
 * fixture builds a fresh world with one camera and one brain for each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/camera/Camera.hpp"
#include "engine/camera/CameraBrain.hpp"
#include "engine/camera/Impulse.hpp"
#include "engine/camera/VirtualCamera.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"

using namespace engine;

namespace {

// Members initialise from top to bottom and the later ones use those above them, so world has to
// stay first.
struct RigFixture : ::testing::Test {
  World world;
  GameObject* cameraObject = world.CreateGameObject("Main Camera");
  Camera* camera = cameraObject->AddComponent<Camera>();
  CameraBrain* brain = cameraObject->AddComponent<CameraBrain>();

  VirtualCamera* View(const std::string& name, int priority, Vector3 position, float fov = 60) {
    auto* v = world.CreateGameObject(name)->AddComponent<VirtualCamera>();
    v->priority = priority;
    v->lens.fieldOfView = fov;
    v->transform().SetPosition(position);
    return v;
  }
};

TEST_F(RigFixture, BrainPicksTheHighestPriorityAndBlends) {
  VirtualCamera* menu = View("Menu", 10, {0, 0, -10}, 40);
  VirtualCamera* gameplay = View("Gameplay", 5, {10, 0, -10}, 80);
  std::vector<std::pair<std::string, std::string>> activations;
  // The handler writes into activations by reference, so the vector is declared before the
  // subscription and outlives it. There is no outgoing view on the first activation, hence the
  // null checks.
  Subscription sub = brain->cameraActivated.Subscribe([&](VirtualCamera* in, VirtualCamera* out) {
    activations.emplace_back(in ? in->gameObject().name() : "", out ? out->gameObject().name() : "");
  });

  world.Step(0.5f);
  EXPECT_EQ(brain->ActiveVirtualCamera(), menu);
  EXPECT_FALSE(brain->IsBlending());  // the first view is a cut
  EXPECT_EQ(cameraObject->transform().position(), Vector3(0, 0, -10));
  EXPECT_FLOAT_EQ(camera->fieldOfView, 40);

  gameplay->priority = 100;
  // Each pair is the time since the priority changed and the expected x, which follows 10 * (3t^2
  // - 2t^3) over 2 s. At 0.5 s t is 0.25, so x is 10 * (0.1875 - 0.03125) = 1.5625.
  const std::vector<std::pair<float, float>> blend = {{0.5f, 1.5625f}, {1.0f, 5.0f}, {1.5f, 8.4375f}, {2.0f, 10.0f}};
  for (auto [elapsed, x] : blend) {
    world.Step(0.5f);
    EXPECT_EQ(brain->ActiveVirtualCamera(), gameplay);
    EXPECT_EQ(brain->IsBlending(), elapsed < 2.0f) << elapsed;
    EXPECT_NEAR(cameraObject->transform().position().x, x, 1e-4f) << "after " << elapsed << " s (eased in and out)";
  }
  EXPECT_FLOAT_EQ(camera->fieldOfView, 80);
  EXPECT_TRUE(brain->IsLive(gameplay));
  EXPECT_FALSE(brain->IsLive(menu));
  ASSERT_EQ(activations.size(), 2u);
  EXPECT_EQ(activations[0], std::make_pair(std::string("Menu"), std::string("")));
  EXPECT_EQ(activations[1], std::make_pair(std::string("Gameplay"), std::string("Menu")));
}

TEST_F(RigFixture, TiesGoToTheLatestEnabledAndLosingTheLiveOneBlendsBack) {
  VirtualCamera* a = View("A", 10, {0, 0, 0});
  VirtualCamera* b = View("B", 10, {4, 0, 0});
  world.Step();
  EXPECT_EQ(brain->ActiveVirtualCamera(), b);
  // b held the tie as the later one enabled; switching a off and on makes a the latest.
  a->SetEnabled(false);
  a->SetEnabled(true);
  world.Step();
  EXPECT_EQ(brain->ActiveVirtualCamera(), a);

  brain->defaultBlend = {CameraBlendDefinition::Style::Linear, 1};
  // The 1.0 expected below relies on the view having reached a's x of 0 within these frames.
  world.StepFrames(60);
  world.DestroyImmediate(&a->gameObject());
  world.Step(0.25f);
  EXPECT_EQ(brain->ActiveVirtualCamera(), b);
  // 0.25 s into the 1 s linear blend from x 0 to b's 4 gives 4 * 0.25 = 1.
  EXPECT_NEAR(cameraObject->transform().position().x, 1.0f, 1e-4f);

  // A switch in the middle of a blend starts from what is on screen.
  VirtualCamera* c = View("C", 50, {-8, 0, 0});
  world.Step(0.5f);
  // Half way from the held x of 1 to -8 is -3.5; the unfinished blend to b no longer moves the
  // starting point.
  EXPECT_NEAR(cameraObject->transform().position().x, 1.0f + (-8.0f - 1.0f) * 0.5f, 1e-4f);
  EXPECT_EQ(brain->ActiveVirtualCamera(), c);

  brain->defaultBlend.style = CameraBlendDefinition::Style::Cut;
  c->priority = 0;
  world.Step();
  EXPECT_FALSE(brain->IsBlending());
  EXPECT_EQ(cameraObject->transform().position(), Vector3(4, 0, 0));
}

TEST_F(RigFixture, FollowAndLookAtTargets) {
  VirtualCamera* view = View("Segment", 10, {0, 0, 0});
  GameObject* target = world.CreateGameObject("Target");
  target->transform().SetPosition({5, 0, 5});
  view->SetFollow(&target->transform());
  view->followOffset = {0, 10, -10};
  view->SetLookAt(&target->transform());
  world.Step();
  EXPECT_EQ(cameraObject->transform().position(), Vector3(5, 10, -5));
  const Vector3 forward = cameraObject->transform().forward();
  // From (5, 10, -5) to the target at (5, 0, 5) is (0, -10, 10); a dot product of 1 between unit
  // vectors means the same direction.
  EXPECT_NEAR(glm::dot(forward, glm::normalize(Vector3(0, -10, 10))), 1.0f, 1e-5f);
  EXPECT_NEAR(camera->WorldToViewportPoint(target->transform().position()).x, 0.5f, 1e-4f);

  world.DestroyImmediate(target);  // a lost target leaves the view where it was
  world.Step();
  EXPECT_EQ(view->follow(), nullptr);
  EXPECT_EQ(cameraObject->transform().position(), Vector3(5, 10, -5));
}

TEST_F(RigFixture, ImpulseShakesAndDecaysToZero) {
  auto* listener = cameraObject->AddComponent<ImpulseListener>();
  View("Gameplay", 10, {0, 5, -10});
  auto* source = world.CreateGameObject("Barrel")->AddComponent<ImpulseSource>();
  source->definition.duration = 0.5f;
  world.Step();
  // Taken after a Step, because the brain first has to place the camera at the virtual camera.
  const Vector3 rest = cameraObject->transform().position();
  source->GenerateImpulse(2.0f);

  float largest = 0;
  float lastQuarter = 0;
  for (int frame = 1; frame <= 30; ++frame) {  // 0.5 s
    world.Step();
    const float offset = glm::length(cameraObject->transform().position() - rest);
    largest = std::max(largest, offset);
    if (frame > 23) lastQuarter = std::max(lastQuarter, offset);
  }
  EXPECT_GT(largest, 0.5f);
  EXPECT_LE(largest, 2.0f * 1.4f);         // the force times the shake's shape
  EXPECT_LT(lastQuarter, largest * 0.2f);  // dying away
  world.Step();
  // Compared exactly: one frame past the duration no trace of the shake may remain in the
  // position.
  EXPECT_EQ(cameraObject->transform().position(), rest);
  EXPECT_EQ(world.Service<ImpulseManager>().activeCount(), 0);

  // Gain 0 on the listener, or a radius that does not reach it, feels nothing.
  source->definition.radius = 3;
  // The barrel was not moved after it was made, and (0, 5, -10) is about 11.2 from the origin,
  // well past a radius of 3.
  source->GenerateImpulse(5.0f);
  world.StepFrames(5);
  EXPECT_EQ(cameraObject->transform().position(), rest);
  listener->gain = 0;
  source->definition.radius = 0;
  source->GenerateImpulse(5.0f);
  world.StepFrames(5);
  EXPECT_EQ(cameraObject->transform().position(), rest);
}

TEST_F(RigFixture, WithoutVirtualCamerasTheCameraStaysPut) {
  cameraObject->transform().SetPosition({1, 2, 3});
  camera->fieldOfView = 33;
  // With no virtual camera to pick, the brain must write neither the position nor the field of
  // view.
  world.StepFrames(3);
  EXPECT_EQ(brain->ActiveVirtualCamera(), nullptr);
  EXPECT_EQ(cameraObject->transform().position(), Vector3(1, 2, 3));
  EXPECT_FLOAT_EQ(camera->fieldOfView, 33);
}

}  // namespace
