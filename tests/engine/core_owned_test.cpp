// What a component owns ends with it: its subscriptions (while enabled, or while alive) and the
// tasks it started.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/async/TaskScheduler.hpp"
#include "engine/core/World.hpp"

using namespace engine;

namespace {

// Checks when a component's subscriptions and tasks stop. Two global events feed a Listener that
// subscribes once in OnEnable and once in Awake, while a Worker logs between delays. The tests
// disable or destroy the host, raise events or step the world, then compare what was recorded. The
// events are shared by these tests, so the fixture empties them after each one.
Event<int> numbers;
Event<> ticks;

class Listener : public Behaviour {
 public:
  std::vector<std::string> heard;
  void OnEnable() override { ListenWhileEnabled(numbers, &Listener::Number); }
  void Awake() override {
    Listen(ticks, [this] { heard.push_back("tick"); });
  }
  void Number(int n) { heard.push_back(std::to_string(n)); }
};

class OwnedTest : public ::testing::Test {
 protected:
  // Handlers left on the globals can refer to locals of the finished test, as the one that
  // destroys host does, so they must go before another test raises.
  void TearDown() override {
    numbers.Clear();
    ticks.Clear();
  }
  World world;
};

TEST_F(OwnedTest, SubscriptionsEndWithTheStateTheyWereMadeFor) {
  GameObject* host = world.CreateGameObject("listener");
  auto* l = host->AddComponent<Listener>();
  numbers.Raise(1);
  ticks.Raise();
  EXPECT_EQ(l->heard, (std::vector<std::string>{"1", "tick"}));

  l->SetEnabled(false);
  numbers.Raise(2);
  ticks.Raise();
  // The 2 went unheard because the OnEnable subscription had lapsed; the Awake one still delivered
  // the second tick.
  EXPECT_EQ(l->heard, (std::vector<std::string>{"1", "tick", "tick"}));

  // Enabled again: subscribed once, not twice.
  l->SetEnabled(true);
  numbers.Raise(3);
  EXPECT_EQ(l->heard, (std::vector<std::string>{"1", "tick", "tick", "3"}));

  world.Destroy(host);
  world.Step();
  EXPECT_EQ(numbers.Count(), 0);
  EXPECT_EQ(ticks.Count(), 0);
  numbers.Raise(4);  // nothing left to call a gone listener
  ticks.Raise();
}

TEST_F(OwnedTest, AListenerDestroyedAtOnceIsNotCalledAgain) {
  GameObject* host = world.CreateGameObject("listener");
  auto* l = host->AddComponent<Listener>();
  Ref<Listener> ref(l);
  int later = 0;
  auto other = numbers.Subscribe([&](int) { ++later; });
  // Release lets the handler outlive the temporary handle. It was added after the Listener's own,
  // so the host is destroyed while the event is still raising.
  ticks.Subscribe([&] { world.DestroyImmediate(host); }).Release();
  ticks.Raise();
  EXPECT_FALSE(ref);
  numbers.Raise(5);
  EXPECT_EQ(later, 1);
}

class Worker : public Behaviour {
 public:
  std::vector<std::string>* log = nullptr;
  void Begin() {
    // Run is called inside the lambda so that its task is made during StartTask; one made outside
    // has no owner.
    StartTask([this] { return Run(); });
  }

 private:
  Task<void> Run() {
    log->push_back("first step");
    co_await Delay(1.0);
    log->push_back("after a second");
    co_await Delay(1.0);
    log->push_back("after two seconds");
  }
};

struct OwnedTaskCase {
  const char* name;
  int destroyAfterFrames;  // -1: never
  std::vector<std::string> expected;
};

class OwnedTaskTest : public OwnedTest, public ::testing::WithParamInterface<OwnedTaskCase> {};

TEST_P(OwnedTaskTest, ATaskEndsAtItsFirstResumptionAfterItsOwnerIsDestroyed) {
  std::vector<std::string> log;
  GameObject* host = world.CreateGameObject("worker");
  auto* w = host->AddComponent<Worker>();
  w->log = &log;
  w->Begin();
  for (int f = 0; f < 200; ++f) {
    // With -1 no frame matches. At 10 the first delay is still pending, at 90 the second is; 200
    // frames outlast both.
    if (f == GetParam().destroyAfterFrames) world.Destroy(host);
    world.Step();
  }
  EXPECT_EQ(log, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Owned, OwnedTaskTest,
    ::testing::Values(OwnedTaskCase{"LivesOn", -1, {"first step", "after a second", "after two seconds"}},
                      OwnedTaskCase{"GoneInTheFirstSecond", 10, {"first step"}},
                      OwnedTaskCase{"GoneInTheSecondSecond", 90, {"first step", "after a second"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OwnedTest, ATaskStartedWithoutAnOwnerRunsOnAndTheOwnerIsNotHandedOn) {
  std::vector<std::string> log;
  GameObject* host = world.CreateGameObject("worker");
  auto* w = host->AddComponent<Worker>();
  w->log = &log;
  w->Begin();
  // A task made later, outside StartTask, belongs to no one.
  auto free = [&]() -> Task<void> {
    co_await Delay(0.5);
    log.push_back("free");
  };
  // The closure must stay a named local: the coroutine reads log through its capture when it
  // resumes, half a second in.
  free().Forget();
  world.Destroy(host);
  for (int f = 0; f < 120; ++f) world.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"first step", "free"}));
}

}  // namespace
