/*
 * Exercises scene loading, routines and events through a real World. Scene and routine tests ask
 * for something, step the world a counted number of frames and check what has happened by then, so
 * the exact frame counts are part of what is tested. Event tests need no world: they raise
 * directly and compare the order of calls. LogCapture stands in where the expected result is a
 * warning or an error rather than a change of state.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/scene/SceneManager.hpp"

using namespace engine;

namespace {

// A Behaviour with no callbacks of its own, so a routine it hosts is the only thing acting in the
// routine tests.
class Marker : public Behaviour {
 public:
  int destroyed = 0;
};

// --- scenes ---

class SceneTest : public ::testing::Test {
 protected:
  // The order of adding gives the build index: Boot is 0 and Menu is 1. LoadSceneNow takes effect
  // without a step, so boot-object already exists when a test body starts.
  void SetUp() override {
    world.scenes().AddToBuildList("Boot", [](World& w) { w.CreateGameObject("boot-object"); });
    world.scenes().AddToBuildList("Menu", [](World& w) { w.CreateGameObject("menu-object"); });
    world.scenes().LoadSceneNow(0);
  }
  World world;
};

TEST_F(SceneTest, LoadReplacesTheSceneButKeepsSurvivors) {
  GameObject* keeper = world.CreateGameObject("keeper");
  GameObject* child = world.CreateGameObject("child", &keeper->transform());
  // Only the root is marked; its child has to survive along with it.
  world.DontDestroyOnLoad(keeper);
  Ref<GameObject> bootObj(world.Find("boot-object"));
  Ref<GameObject> keep(keeper), keepChild(child);
  std::vector<std::string> loaded;
  // The handle is kept in a local because the subscription ends when its handle does.
  auto sub = world.scenes().sceneLoaded.Subscribe([&](Scene s) { loaded.push_back(s.name); });

  world.scenes().LoadScene("Menu");
  EXPECT_TRUE(bootObj);  // the load happens at the end of the frame
  world.Step();
  EXPECT_FALSE(bootObj);
  EXPECT_TRUE(keep);
  EXPECT_TRUE(keepChild);
  EXPECT_NE(world.Find("menu-object"), nullptr);
  EXPECT_EQ(world.scenes().GetActiveScene().name, "Menu");
  EXPECT_EQ(world.scenes().GetActiveScene().buildIndex, 1);
  EXPECT_EQ(loaded, std::vector<std::string>{"Menu"});
}

TEST_F(SceneTest, DontDestroyOnLoadRefusesChildren) {
  LogCapture capture;
  GameObject* p = world.CreateGameObject("p");
  GameObject* c = world.CreateGameObject("c", &p->transform());
  // The call is refused with a warning, so c stays an ordinary part of Boot and goes when scene 1,
  // Menu, replaces it.
  world.DontDestroyOnLoad(c);
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "root"));
  Ref<GameObject> rc(c);
  world.scenes().LoadScene(1);
  world.Step();
  EXPECT_FALSE(rc);
}

TEST_F(SceneTest, AsyncLoadHoldsAtNinetyPercentUntilAllowed) {
  auto op = world.scenes().LoadSceneAsync("Menu");
  ASSERT_TRUE(op);
  // Set before the first step, so the load cannot activate the scene on its own. Progress then
  // stays at 0.9 however many frames pass, and Boot remains active.
  op->allowSceneActivation = false;
  bool completed = false;
  auto sub = op->completed.Subscribe([&] { completed = true; });
  world.StepFrames(20);
  EXPECT_FLOAT_EQ(op->progress, 0.9f);
  EXPECT_FALSE(op->isDone);
  EXPECT_EQ(world.scenes().GetActiveScene().name, "Boot");
  EXPECT_EQ(world.scenes().LoadSceneAsync("Boot"), nullptr);  // one load at a time

  op->allowSceneActivation = true;
  // One step after permission is given must do everything: finish the operation, raise completed
  // and switch the active scene.
  world.Step();
  EXPECT_TRUE(op->isDone);
  EXPECT_FLOAT_EQ(op->progress, 1.0f);
  EXPECT_TRUE(completed);
  EXPECT_EQ(world.scenes().GetActiveScene().name, "Menu");
}

TEST_F(SceneTest, UnknownSceneIsReported) {
  LogCapture capture;
  world.scenes().LoadScene("Nowhere");
  world.scenes().LoadScene(7);
  // One error for the unknown name and one for index 7, where the list holds only 0 and 1. Neither
  // request may disturb the active scene on the next step.
  EXPECT_EQ(capture.Count(LogLevel::Error), 2);
  world.Step();
  EXPECT_EQ(world.scenes().GetActiveScene().name, "Boot");
}

// --- routines ---

class RoutineTest : public ::testing::Test {
 protected:
  // Declaration order matters: go is made from world and host from go, and members are initialised
  // from top to bottom.
  World world;
  GameObject* go = world.CreateGameObject("host");
  Marker* host = go->AddComponent<Marker>();
};

TEST_F(RoutineTest, FirstStepRunsInsideTheCall) {
  std::vector<int> steps;
  // The lambda captures nothing and takes its state as parameters. A coroutine frame keeps its
  // parameters but not the closure, and this closure is a temporary that is gone before the first
  // resumption. What the references name must outlive the routine.
  host->StartRoutine([](std::vector<int>& s) -> Routine {
    s.push_back(1);
    co_await NextFrame();
    s.push_back(2);
    co_await WaitForSeconds(0.5f);
    s.push_back(3);
  }(steps));
  EXPECT_EQ(steps, std::vector<int>{1});
  world.Step();
  EXPECT_EQ(steps, (std::vector<int>{1, 2}));
  // The half second starts at the step that logged 2. After 29 more frames it has not passed,
  // after 31 it has; the gap leaves room for rounding in the summed frame times.
  world.StepFrames(29);
  EXPECT_EQ(steps.size(), 2u);
  world.StepFrames(2);
  EXPECT_EQ(steps, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(world.routines().Count(), 0u);
}

struct EndCase {
  const char* name;
  // How the routine is brought to an end. A plain function pointer, so the cases can only use
  // lambdas without captures and get all they need as arguments.
  void (*end)(World&, GameObject*, Marker*, RoutineHandle);
  int ticksAfter;  // steps taken by the routine in total
  // Makes GoogleTest print the case's name instead of the raw bytes of the struct.
  friend void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }
};

class RoutineEndTest : public RoutineTest, public ::testing::WithParamInterface<EndCase> {};

// The count is 1 after StartRoutine and 2 after the first step. Three more steps follow the
// ending, so a routine that survives reaches 5, one stopped at once stays at 2, and a deferred
// destroy allows one more, giving 3.
TEST_P(RoutineEndTest, EndsSilently) {
  int ticks = 0;
  LogCapture capture;
  RoutineHandle h = host->StartRoutine([](int& t) -> Routine {
    for (;;) {
      ++t;
      co_await NextFrame();
    }
  }(ticks));
  world.Step();
  EXPECT_EQ(ticks, 2);
  GetParam().end(world, go, host, h);
  world.StepFrames(3);
  EXPECT_EQ(ticks, GetParam().ticksAfter);
  // A total of 5 means the routine is still running, so only the lower totals require an empty
  // list.
  if (GetParam().ticksAfter < 5) {
    EXPECT_EQ(world.routines().Count(), 0u);
  }
  EXPECT_EQ(capture.Count(LogLevel::Error), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RoutineEndTest,
    // A deferred destroy lets the routine run until the end of that frame.
    ::testing::Values(
        EndCase{"destroyed", [](World& w, GameObject* g, Marker*, RoutineHandle) { w.Destroy(g); }, 3},
        EndCase{"destroyedImmediately", [](World& w, GameObject* g, Marker*, RoutineHandle) { w.DestroyImmediate(g); },
                2},
        EndCase{"deactivated", [](World&, GameObject* g, Marker*, RoutineHandle) { g->SetActive(false); }, 2},
        EndCase{"reactivated",  // deactivation ends it for good
                [](World&, GameObject* g, Marker*, RoutineHandle) {
                  g->SetActive(false);
                  g->SetActive(true);
                },
                2},
        EndCase{"stopped", [](World&, GameObject*, Marker* m, RoutineHandle h) { m->StopRoutine(h); }, 2},
        // Disabling the behaviour alone does not stop its routines.
        EndCase{"disabled", [](World&, GameObject*, Marker* m, RoutineHandle) { m->SetEnabled(false); }, 5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoutineTest, RoutineThatDestroysItsHostMidStep) {
  bool after = false;
  host->StartRoutine([](World& w, GameObject* g, bool& a) -> Routine {
    co_await NextFrame();
    // The host goes while its own routine is executing. The body may still run up to the next
    // co_await, but must not be resumed after it.
    w.DestroyImmediate(g);
    co_await NextFrame();
    a = true;
  }(world, go, after));
  world.StepFrames(4);
  EXPECT_FALSE(after);
}

TEST_F(RoutineTest, WaitsForFramesConditionAndNested) {
  bool flag = false;
  std::vector<std::string> steps;
  host->StartRoutine([](Marker* m, bool& f, std::vector<std::string>& s) -> Routine {
    co_await WaitFrames(3);
    s.push_back("frames");
    // The condition is asked again as frames pass, so it reads the test's flag by reference.
    co_await WaitUntil([&f] { return f; });
    s.push_back("until");
    co_await m->Nested([](std::vector<std::string>& s2) -> Routine {
      s2.push_back("child");
      co_await NextFrame();
      s2.push_back("child-end");
    }(s));
    s.push_back("after-child");
  }(host, flag, steps));
  world.StepFrames(2);
  EXPECT_TRUE(steps.empty());
  world.Step();
  EXPECT_EQ(steps, std::vector<std::string>{"frames"});
  world.StepFrames(5);
  EXPECT_EQ(steps.size(), 1u);
  flag = true;
  // Four frames cover the rest: the condition is seen as true, the child starts, waits one frame
  // and ends, and the parent carries on after it.
  world.StepFrames(4);
  EXPECT_EQ(steps, (std::vector<std::string>{"frames", "until", "child", "child-end", "after-child"}));
}

// Routines that end or are stopped are freed while the others keep running in the order they
// were started, also across the freed slots closing up.
TEST_F(RoutineTest, RoutinesKeepTheirStartOrderWhileEndedOnesAreFreed) {
  std::vector<int> log;
  // Logs id once per frame for the given number of frames. With 0 it never waits, so the routine
  // ends inside StartRoutine.
  const auto counting = [](std::vector<int>& out, int id, int frames) -> Routine {
    for (int f = 0; f < frames; ++f) {
      co_await NextFrame();
      out.push_back(id);
    }
  };
  std::vector<RoutineHandle> handles;
  for (int id = 0; id < 12; ++id)
    handles.push_back(host->StartRoutine(counting(log, id, id % 3 == 0 ? 0 : id % 3 == 1 ? 1 : 3)));
  EXPECT_FALSE(world.routines().IsRunning(handles[0]));  // ended inside its start
  host->StopRoutine(handles[5]);
  // Stopping a stopped or ended routine must do nothing, and above all must not hit another
  // routine; the count below would show it.
  host->StopRoutine(handles[5]);
  host->StopRoutine(handles[3]);  // already ended
  EXPECT_FALSE(world.routines().IsRunning(handles[5]));
  // Of 12 routines, 0, 3, 6 and 9 ended at their start and 5 was stopped, which leaves 7.
  EXPECT_EQ(world.routines().Count(), 7u);
  world.Step();
  // Taking the log and leaving it empty lets each step be checked alone. Routines 1, 4, 7 and 10
  // had a single frame, so 2, 8 and 11 remain.
  EXPECT_EQ(std::exchange(log, {}), (std::vector<int>{1, 2, 4, 7, 8, 10, 11}));
  EXPECT_EQ(world.routines().Count(), 3u);
  const RoutineHandle late = host->StartRoutine(counting(log, 12, 2));
  world.Step();
  EXPECT_EQ(std::exchange(log, {}), (std::vector<int>{2, 8, 11, 12}));
  host->StopRoutine(handles[8]);
  // This is the third frame for 2 and 11 and the second for 12, so all three end here.
  world.Step();
  EXPECT_EQ(std::exchange(log, {}), (std::vector<int>{2, 11, 12}));
  EXPECT_FALSE(world.routines().IsRunning(late));
  EXPECT_EQ(world.routines().Count(), 0u);
  host->StartRoutine(counting(log, 13, 5));
  host->StopAllRoutines();
  world.Step();
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(world.routines().Count(), 0u);
}

TEST_F(RoutineTest, StartOnInactiveObjectIsRefused) {
  LogCapture capture;
  go->SetActive(false);
  bool ran = false;
  // Calling the lambda only creates the routine, suspended; its body first runs from StartRoutine.
  // That is why a refusal leaves ran false.
  const RoutineHandle h = host->StartRoutine([](bool& r) -> Routine {
    r = true;
    co_return;
  }(ran));
  EXPECT_FALSE(h);
  EXPECT_FALSE(ran);
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "inactive"));
}

// --- events ---

TEST(EventTest, HandlerRemovingItselfAndAnotherDuringARaise) {
  Event<int> ev;
  std::vector<std::string> calls;
  std::uint64_t idB = 0, idC = 0;
  std::uint64_t idA = 0;
  // The ids are captured by reference because Add returns them only after the handler exists. A
  // removes itself and C, and C must be skipped although this raise has already begun.
  idA = ev.Add([&](int) {
    calls.push_back("A");
    ev.Unsubscribe(idA);
    ev.Unsubscribe(idC);
  });
  idB = ev.Add([&](int) {
    calls.push_back("B");
    // A handler added during a raise waits for the next one. The second raise adds another, which
    // is not called either.
    ev.Add([&](int) { calls.push_back("late"); });
  });
  idC = ev.Add([&](int) { calls.push_back("C"); });
  ev.Raise(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"A", "B"}));
  calls.clear();
  ev.Raise(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"B", "late"}));
  (void)idB;
}

TEST(EventTest, ThrowingHandlerIsLoggedAndOthersRun) {
  LogCapture capture;
  Event<> ev;
  int after = 0;
  ev.Add([] { throw std::runtime_error("handler failed"); });
  ev.Add([&] { ++after; });
  ev.Raise();
  EXPECT_EQ(after, 1);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "handler failed"));
}

TEST(EventTest, SubscriptionHandleAndMethodPairs) {
  struct Listener {
    int n = 0;
    void On(int v) { n += v; }
    void Other(int v) { n += 100 * v; }
  };
  Event<int> ev;
  Listener l;
  {
    Subscription s = ev.Subscribe([&](int v) { l.n += 1000 * v; });
    ev.AddListener(&l, &Listener::On);
    ev.AddListener(&l, &Listener::On);  // the same pair subscribes once
    ev.AddListener(&l, &Listener::Other);
    ev.Raise(1);
    // 1000 from the lambda, 1 from On and 100 from Other. Had the repeated pair counted twice, the
    // sum would be 1102.
    EXPECT_EQ(l.n, 1101);
  }
  // The lambda left with its handle at the end of the block, so removing Other leaves On alone.
  ev.RemoveListener(&l, &Listener::Other);
  l.n = 0;
  ev.Raise(1);
  EXPECT_EQ(l.n, 1);
  EXPECT_EQ(ev.Count(), 1);
}

// Many handlers leaving one by one, in no order, with adds and raises between: the rest keep
// their order, a gone id is gone (twice is harmless), and a handler is let go of when it leaves.
TEST(EventTest, HandlersLeavingInAnyOrderLeaveTheRestInOrder) {
  Event<> ev;
  std::vector<int> calls;
  std::vector<std::uint64_t> ids;
  auto held = std::make_shared<int>(0);
  // Each handler holds a copy of held, so its use count tells how many handlers are still stored.
  for (int i = 0; i < 40; ++i) ids.push_back(ev.Add([&calls, i, held] { calls.push_back(i); }));
  std::vector<int> expected;
  for (int i = 0; i < 40; ++i) expected.push_back(i);
  for (int round = 0; round < 30; ++round) {
    // 17 and 40 share no factor, so the 30 rounds pick 30 different handlers in scattered order:
    // 5, 22, 39, 16 and so on. Ten are left.
    const int gone = (round * 17 + 5) % 40;
    ev.Unsubscribe(ids[static_cast<std::size_t>(gone)]);
    ev.Unsubscribe(ids[static_cast<std::size_t>(gone)]);
    std::erase(expected, gone);
    EXPECT_FALSE(ev.Has(ids[static_cast<std::size_t>(gone)]));
    if (round % 7 == 0) {
      calls.clear();
      ev.Raise();
      EXPECT_EQ(calls, expected);
    }
  }
  EXPECT_EQ(ev.Count(), static_cast<int>(expected.size()));
  // Ten remaining handlers and the local make 11; a higher count would mean a removed handler is
  // still kept somewhere.
  EXPECT_EQ(held.use_count(), 1 + static_cast<long>(expected.size()));
  const std::uint64_t late = ev.Add([&calls] { calls.push_back(99); });
  expected.push_back(99);
  EXPECT_TRUE(ev.Has(late));
  EXPECT_TRUE(ev.Has(ids[static_cast<std::size_t>(expected.front())]));
  calls.clear();
  ev.Raise();
  EXPECT_EQ(calls, expected);
}

TEST(EventTest, SubscriptionOutlivingItsEventIsHarmless) {
  Subscription s;
  {
    Event<> ev;
    s = ev.Subscribe([] {});
    EXPECT_TRUE(s.Active());
  }
  // The event is gone first, so the handle must notice that by itself, and Reset must not reach
  // into the dead event.
  EXPECT_FALSE(s.Active());
  s.Reset();
}

}  // namespace
