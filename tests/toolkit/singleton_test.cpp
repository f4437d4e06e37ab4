/*
 * Exercises a self-registering manager base class through its life in a world: duplicates, scene
 * loads, early lookups, inactive hosts and creation on demand. A manager is registered either by
 * its own creation step or by an Instance() call that finds it first, and the two paths differ in
 * what else they do. The counters are globals, so SetUp clears them; it also loads scene A so that
 * a later load of B has something to replace.
 */
#include "game/toolkit/singletons/Singleton.hpp"

#include <gtest/gtest.h>

#include "engine/core/World.hpp"
#include "engine/scene/SceneManager.hpp"

namespace {

int g_setups = 0;
int g_onAwakes = 0;

class Manager : public game::Singleton<Manager> {
 protected:
  void Awake() override {
    // The base step may reject this object as a duplicate, but control still returns here, so the
    // counter rises for duplicates too.
    Singleton::Awake();
    ++g_setups;
  }
  // Runs for the manager that the base step accepts, not for a duplicate.
  void OnAwake() override { ++g_onAwakes; }
};

// A manager that lives with its scene.
class SceneBound : public game::Singleton<SceneBound> {
 public:
  // Cleared in the constructor, so the flag is already off when the creation step runs.
  SceneBound() { dontDestroyOnLoad = false; }
};

// Reads another manager in its creation step, before that one's own step ran.
class EarlyReader : public engine::Behaviour {
 public:
  void Awake() override { seen = Manager::Instance(); }
  Manager* seen = nullptr;
};

class SingletonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_setups = 0;
    g_onAwakes = 0;
    scene0 = world.scenes().AddToBuildList("A", nullptr);
    scene1 = world.scenes().AddToBuildList("B", nullptr);
    world.scenes().LoadSceneNow(scene0);
  }
  engine::World world;
  int scene0 = 0, scene1 = 0;
};

TEST_F(SingletonTest, FirstOfTwoInOneSceneStaysAndTheOtherGoes) {
  engine::GameObject* a = world.CreateGameObject("A");
  Manager* first = a->AddComponent<Manager>();
  engine::GameObject* b = world.CreateGameObject("B");
  b->AddComponent<Manager>();
  // Taken while `b` is alive, since the raw pointer cannot tell later whether the object is gone.
  const engine::Ref<engine::GameObject> second(b);
  EXPECT_EQ(Manager::Instance(), first);
  EXPECT_EQ(g_setups, 2);  // the duplicate's own set-up still ran
  EXPECT_EQ(g_onAwakes, 1);
  EXPECT_TRUE(second);  // destruction waits for the end of the frame
  world.Step();
  EXPECT_FALSE(second);
  EXPECT_EQ(Manager::Instance(), first);
}

TEST_F(SingletonTest, FlaggedManagerUnderAParentBecomesARootAndSurvivesLoads) {
  engine::GameObject* parent = world.CreateGameObject("Parent");
  parent->transform().SetLocalPosition({5, 0, 0});
  engine::GameObject* host = world.CreateGameObject("Host", &parent->transform());
  host->transform().SetLocalPosition({1, 2, 3});
  Manager* m = host->AddComponent<Manager>();
  EXPECT_EQ(host->transform().parent(), nullptr);
  // Leaving the parent keeps the world position: (5, 0, 0) + (1, 2, 3).
  EXPECT_EQ(host->transform().position(), engine::Vector3(6, 2, 3));
  world.scenes().LoadSceneNow(scene1);
  EXPECT_EQ(Manager::Instance(), m);
  EXPECT_TRUE(m->DontDestroyOnLoad());
}

TEST_F(SingletonTest, UnflaggedManagerIsReplacedAfterASceneLoad) {
  SceneBound* old = world.CreateGameObject("Old")->AddComponent<SceneBound>();
  EXPECT_EQ(SceneBound::Instance(), old);
  world.scenes().LoadSceneNow(scene1);
  EXPECT_EQ(SceneBound::Instance(), nullptr);
  SceneBound* fresh = world.CreateGameObject("New")->AddComponent<SceneBound>();
  EXPECT_EQ(SceneBound::Instance(), fresh);
  // Names are compared because the new object may reuse the old one's address.
  EXPECT_NE(fresh->gameObject().name(), "Old");
}

TEST_F(SingletonTest, InstanceReadBeforeTheCreationStepRegistersWithoutKeepAlive) {
  engine::GameObject* root = world.CreateGameObject("Root");
  // The inactive root holds back both creation steps until the components are in place. The reader
  // was added first, so its step runs first and its lookup registers `m`; the manager's own step
  // then finds itself registered and skips OnAwake.
  root->SetActive(false);
  engine::GameObject* host = world.CreateGameObject("Host", &root->transform());
  EarlyReader* reader = host->AddComponent<EarlyReader>();
  Manager* m = host->AddComponent<Manager>();
  root->SetActive(true);
  EXPECT_EQ(reader->seen, m);
  EXPECT_EQ(Manager::Instance(), m);
  EXPECT_EQ(g_onAwakes, 0);
  EXPECT_EQ(host->transform().parent(), &root->transform());  // not moved, not kept alive
  world.scenes().LoadSceneNow(scene1);
  EXPECT_EQ(Manager::Instance(), nullptr);
}

TEST_F(SingletonTest, InactiveManagersAreNotFound) {
  engine::GameObject* host = world.CreateGameObject("Host");
  // Deactivated before the component is added, so the creation step does not run and cannot
  // register it.
  host->SetActive(false);
  host->AddComponent<Manager>();
  EXPECT_EQ(Manager::Instance(), nullptr);
  EXPECT_EQ(Manager::Instance(), nullptr);  // searched again, still nothing
}

TEST_F(SingletonTest, CreateMakesANamedSurvivorOnlyWhenNoneIsAlive) {
  // The count is compared as a difference, so objects the world already holds do not matter.
  const std::size_t before = world.ObjectCount();
  Manager* made = Manager::Create();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->gameObject().name(), "Singleton: Manager");
  EXPECT_EQ(world.ObjectCount(), before + 1);
  EXPECT_EQ(Manager::Create(), made);
  EXPECT_EQ(world.ObjectCount(), before + 1);
  world.scenes().LoadSceneNow(scene1);
  EXPECT_EQ(Manager::Instance(), made);
  made->Dispose();
  world.Step();
  EXPECT_EQ(Manager::Instance(), nullptr);
}

}  // namespace
