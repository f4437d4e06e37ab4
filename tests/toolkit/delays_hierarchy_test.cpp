#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/scene/SceneManager.hpp"
#include "game/toolkit/helpers/Helpers.hpp"

using Brightforge::Helpers::Helpers;

namespace {

class DelayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    a = world.scenes().AddToBuildList("A", nullptr);
    b = world.scenes().AddToBuildList("B", nullptr);
    world.scenes().LoadSceneNow(a);
  }
  // Steps whole frames until the scaled clock reaches t seconds.
  void StepUntil(double t) {
    while (world.time().time + 1e-9 < t) world.Step();
  }
  engine::World world;
  int a = 0, b = 0;
};

TEST_F(DelayTest, DelayFramesZeroRunsInsideTheCallAndOneInTheNextFrame) {
  int now = 0, next = 0;
  Helpers::DelayFrames(0, [&] { ++now; });
  EXPECT_EQ(now, 1);
  Helpers::DelayFrames(1, [&] { ++next; });
  EXPECT_EQ(next, 0);
  world.Step();
  EXPECT_EQ(next, 1);
  world.StepFrames(3);
  EXPECT_EQ(next, 1);
}

TEST_F(DelayTest, SameDurationsShareOneCachedWaitAndBothRun) {
  EXPECT_EQ(&Helpers::GetWait(0.5f), &Helpers::GetWait(0.5f));
  EXPECT_NE(&Helpers::GetWait(0.5f), &Helpers::GetWait(0.25f));
  int runs = 0;
  Helpers::Delay(0.5f, [&] { ++runs; });
  Helpers::Delay(0.5f, [&] { ++runs; });
  StepUntil(0.55);
  EXPECT_EQ(runs, 2);
}

TEST_F(DelayTest, ChainedDelaysAreCountedFromTheCall) {
  double firstAt = -1, secondAt = -1;
  Helpers::Delay(1, [&] { firstAt = world.time().time; })->Delay(2, [&] { secondAt = world.time().time; });
  StepUntil(3);
  EXPECT_NEAR(firstAt, 1.0, 1.5 / 60);
  EXPECT_NEAR(secondAt, 2.0, 1.5 / 60);  // not 3: both started with the call
}

TEST_F(DelayTest, UnloadingTheHostSceneDropsPendingActions) {
  int runs = 0;
  Helpers::Delay(3, [&] { ++runs; });
  engine::Ref<Helpers::AsyncHolder> host(Helpers::Holder());
  ASSERT_TRUE(host);
  EXPECT_EQ(host->gameObject().name(), "Async_Holder");
  StepUntil(1);
  world.scenes().LoadSceneNow(b);
  EXPECT_FALSE(host);
  StepUntil(5);
  EXPECT_EQ(runs, 0);
  Helpers::Delay(0.1f, [&] { ++runs; });
  ASSERT_NE(Helpers::Holder(), nullptr);
  EXPECT_NE(Helpers::Holder(), host.Get());
  StepUntil(5.2);
  EXPECT_EQ(runs, 1);
}

TEST_F(DelayTest, WaitUntilRunsOnceTheConditionHolds) {
  bool open = false;
  int runs = 0;
  Helpers::WaitUntil([&] { return open; }, [&] { ++runs; });
  world.StepFrames(3);
  EXPECT_EQ(runs, 0);
  open = true;
  world.StepFrames(2);
  EXPECT_EQ(runs, 1);
}

TEST_F(DelayTest, AFailingActionIsLoggedAndTheGameGoesOn) {
  engine::LogCapture log;
  int after = 0;
  Helpers::DelayFrames(1, [] { throw std::runtime_error("boom"); });
  Helpers::DelayFrames(2, [&] { ++after; });
  world.StepFrames(3);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "boom"));
  EXPECT_EQ(after, 1);
  Helpers::Delay(0, nullptr);  // a null action is skipped
  world.Step();
}

class Tagged : public engine::Behaviour {};

TEST(HelpersHierarchy, ParentSearchFamilyTreeLayersAndReset) {
  engine::World world;
  engine::GameObject* root = world.CreateGameObject("root");
  engine::GameObject* a = world.CreateGameObject("A", &root->transform());
  engine::GameObject* a1 = world.CreateGameObject("A1", &a->transform());
  engine::GameObject* b = world.CreateGameObject("B", &root->transform());

  EXPECT_EQ(Helpers::FindComponentInParentRecursive<Tagged>(&root->transform()), nullptr);
  Tagged* onRoot = root->AddComponent<Tagged>();
  EXPECT_EQ(Helpers::FindComponentInParentRecursive<Tagged>(&a1->transform()), onRoot);

  std::vector<std::string> names;
  for (auto* t : Helpers::GetFamilyTree(&root->transform())) names.push_back(t->gameObject().name());
  EXPECT_EQ(names, (std::vector<std::string>{"A", "A1", "B"}));

  b->SetActive(false);
  Helpers::ChangeObjectLayer(&root->transform(), 5);
  EXPECT_EQ(root->layer(), 5);
  EXPECT_EQ(a1->layer(), 5);
  EXPECT_EQ(b->layer(), 0);

  Tagged* found = nullptr;
  EXPECT_TRUE(Helpers::TryGetComponentInChildren(onRoot, found));
  EXPECT_EQ(found, onRoot);
  EXPECT_TRUE(Helpers::TryFindObjectOfType(found));

  a->transform().SetLocalPosition({1, 2, 3});
  a->transform().SetLocalScale({2, 2, 2});
  Helpers::ResetTransform(&a->transform());
  EXPECT_EQ(a->transform().localPosition(), engine::Vector3(0, 0, 0));
  EXPECT_EQ(a->transform().localScale(), engine::Vector3(1, 1, 1));

  Helpers::DeleteAllChildren(&root->transform());
  EXPECT_EQ(root->transform().childCount(), 2);  // deferred to the end of the frame
  world.Step();
  EXPECT_EQ(root->transform().childCount(), 0);
}

}  // namespace

#include "game/toolkit/helpers/Timing.hpp"

namespace {

class Host : public engine::Behaviour {};

TEST_F(DelayTest, TimingOnAComponentRunsZeroAtOnceButTheDispatcherWaits) {
  Host* host = world.CreateGameObject("host")->AddComponent<Host>();
  int onHost = 0, onDispatcher = 0;
  game::Timing::Delay(host, 0, [&] { ++onHost; });
  EXPECT_EQ(onHost, 1);
  game::Timing::Delay(0, [&] { ++onDispatcher; });
  EXPECT_EQ(onDispatcher, 0);
  world.StepFrames(2);
  EXPECT_EQ(onDispatcher, 1);
  ASSERT_NE(game::Timing::DelayDispatcher::Instance(), nullptr);
  EXPECT_EQ(game::Timing::DelayDispatcher::Instance()->gameObject().name(), "Singleton: DelayDispatcher");

  int frames = 0;
  game::Timing::DelayFrames(0, [&] { ++frames; });
  EXPECT_EQ(frames, 1);  // zero frames run when the routine starts
  game::Timing::DelayFrames(host, 2, [&] { ++frames; });
  world.Step();
  EXPECT_EQ(frames, 1);
  world.Step();
  EXPECT_EQ(frames, 2);
}

TEST_F(DelayTest, TimingWithAnArgumentAndAHostThatGoes) {
  Host* host = world.CreateGameObject("host")->AddComponent<Host>();
  std::vector<int> got;
  game::Timing::Delay<int>(
      host, 0.5f, [&](int v) { got.push_back(v); }, 7);
  game::Timing::DelayFrames<int>(
      3, [&](int v) { got.push_back(v); }, 9);
  StepUntil(0.6);
  EXPECT_EQ(got, (std::vector<int>{9, 7}));
  EXPECT_EQ(&game::Timing::WaitForSecondsCached(0.5f), &game::Timing::WaitForSecondsCached(0.5f));

  int late = 0;
  game::Timing::Delay(host, 1, [&] { ++late; });
  world.DestroyImmediate(&host->gameObject());
  StepUntil(2);
  EXPECT_EQ(late, 0);
}

}  // namespace

#include "engine/data/Asset.hpp"

namespace {

class Tuning : public engine::Asset {
 public:
  int hp = 1;
  std::vector<float> steps;
  COILFIRE_FIELDS(Tuning, hp, steps)
};

TEST(HelpersCloneSO, CopiesTheFieldValuesIntoANewAsset) {
  Tuning source;
  source.SetName("Table");
  source.hp = 40;
  source.steps = {1.5f, 2};
  std::unique_ptr<Tuning> copy = Helpers::CloneSO(&source);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->hp, 40);
  EXPECT_EQ(copy->steps, source.steps);
  EXPECT_EQ(copy->GetName(), "Table(Clone)");
  copy->hp = 1;
  EXPECT_EQ(source.hp, 40);
  EXPECT_EQ(Helpers::CloneSO<Tuning>(nullptr), nullptr);
}

}  // namespace
