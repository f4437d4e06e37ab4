#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"

using namespace engine;

namespace {

std::vector<std::string>* g_log = nullptr;

void Note(const std::string& s) {
  if (g_log) g_log->push_back(s);
}

class Recorder : public Behaviour {
 public:
  explicit Recorder(std::string id) : id_(std::move(id)) {}
  void Awake() override { Note(id_ + ".Awake"); }
  void OnEnable() override { Note(id_ + ".OnEnable"); }
  void Start() override { Note(id_ + ".Start"); }
  void Update() override {
    Note(id_ + ".Update");
    if (onUpdate) onUpdate(*this);
  }
  void LateUpdate() override { Note(id_ + ".LateUpdate"); }
  void OnDisable() override { Note(id_ + ".OnDisable"); }
  void OnDestroy() override { Note(id_ + ".OnDestroy"); }
  std::function<void(Recorder&)> onUpdate;

 private:
  std::string id_;
};

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override { g_log = &log; }
  void TearDown() override { g_log = nullptr; }
  std::vector<std::string> Take() { return std::exchange(log, {}); }
  std::vector<std::string> log;
  World world;
};

using Lines = std::vector<std::string>;

TEST_F(LifecycleTest, FrameOrderIsTheDocumentedOne) {
  world.OnPhase(FramePhase::Input, [] { Note("Input"); });
  world.OnPhase(FramePhase::Physics, [] { Note("Physics"); });
  world.OnPhase(FramePhase::Routines, [] { Note("Tasks"); });
  world.OnPhase(FramePhase::Tweens, [] { Note("Tweens"); });
  world.OnPhase(FramePhase::EndOfFrame, [] { Note("EndOfFrame"); });
  world.OnPhase(FramePhase::Destruction, [] { Note("Destruction"); });

  GameObject* go = world.CreateGameObject("a");
  auto* r = go->AddComponent<Recorder>("A");
  r->StartRoutine([]() -> Routine {
    for (;;) {
      co_await NextFrame();
      Note("Routine");
    }
  }());
  r->StartRoutine([]() -> Routine {
    for (;;) {
      co_await WaitForEndOfFrame();
      Note("RoutineEndOfFrame");
    }
  }());
  EXPECT_EQ(Take(), (Lines{"A.Awake", "A.OnEnable"}));

  world.Step();
  EXPECT_EQ(Take(), (Lines{"Input", "A.Start", "Physics", "A.Update", "Routine", "Tasks", "Tweens", "A.LateUpdate",
                           "RoutineEndOfFrame", "EndOfFrame", "Destruction"}));

  r->onUpdate = [&](Recorder&) { world.Destroy(go); };
  world.Step();
  EXPECT_EQ(Take(), (Lines{"Input", "Physics", "A.Update", "Routine", "Tasks", "Tweens", "A.LateUpdate",
                           "RoutineEndOfFrame", "EndOfFrame", "A.OnDisable", "A.OnDestroy", "Destruction"}));
}

struct AddCase {
  const char* name;
  bool parentActive;
  bool enabled;
  Lines atAdd;
  Lines firstFrame;
  friend void PrintTo(const AddCase& c, std::ostream* os) { *os << c.name; }
};

class LifecycleAddTest : public LifecycleTest, public ::testing::WithParamInterface<AddCase> {};

TEST_P(LifecycleAddTest, CallbacksOnAddAndFirstFrame) {
  const AddCase& c = GetParam();
  GameObject* go = world.CreateGameObject("a");
  go->SetActive(c.parentActive);
  auto* r = go->AddComponent<Recorder>("A");
  if (!c.enabled) r->SetEnabled(false);
  EXPECT_EQ(Take(), c.atAdd);
  world.Step();
  EXPECT_EQ(Take(), c.firstFrame);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LifecycleAddTest,
    ::testing::Values(AddCase{"active", true, true, {"A.Awake", "A.OnEnable"}, {"A.Start", "A.Update", "A.LateUpdate"}},
                      AddCase{"inactive", false, true, {}, {}},
                      // Awake runs for a disabled behaviour on an active object; nothing else does.
                      AddCase{"disabled", true, false, {"A.Awake", "A.OnEnable", "A.OnDisable"}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LifecycleTest, InactiveObjectAwakesOnFirstActivation) {
  GameObject* go = world.CreateGameObject("a");
  go->SetActive(false);
  go->AddComponent<Recorder>("A");
  world.Step();
  EXPECT_TRUE(Take().empty());
  go->SetActive(true);
  EXPECT_EQ(Take(), (Lines{"A.Awake", "A.OnEnable"}));
  world.Step();
  EXPECT_EQ(Take(), (Lines{"A.Start", "A.Update", "A.LateUpdate"}));
  go->SetActive(false);
  go->SetActive(true);
  EXPECT_EQ(Take(), (Lines{"A.OnDisable", "A.OnEnable"}));  // Awake and Start only once
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrame) {
  GameObject* go = world.CreateGameObject("a");
  auto* a = go->AddComponent<Recorder>("A");
  world.Step();
  Take();
  a->onUpdate = [&](Recorder& self) {
    self.onUpdate = nullptr;
    self.gameObject().AddComponent<Recorder>("B");
  };
  world.Step();
  EXPECT_EQ(Take(), (Lines{"A.Update", "B.Awake", "B.OnEnable", "A.LateUpdate"}));
  world.Step();
  EXPECT_EQ(Take(), (Lines{"B.Start", "A.Update", "B.Update", "A.LateUpdate", "B.LateUpdate"}));
}

TEST_F(LifecycleTest, DeactivatingAParentCascadesToChildren) {
  GameObject* parent = world.CreateGameObject("p");
  GameObject* child = world.CreateGameObject("c", &parent->transform());
  child->AddComponent<Recorder>("C");
  world.Step();
  Take();
  parent->SetActive(false);
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(child->activeSelf());
  EXPECT_EQ(Take(), (Lines{"C.OnDisable"}));
  world.Step();
  EXPECT_TRUE(Take().empty());
  EXPECT_EQ(world.FindObjectOfType<Recorder>(), nullptr);
  EXPECT_NE(world.FindObjectOfType<Recorder>(true), nullptr);
  parent->SetActive(true);
  EXPECT_EQ(Take(), (Lines{"C.OnEnable"}));
}

TEST_F(LifecycleTest, ThrowingCallbackIsLoggedAndTheFrameGoesOn) {
  LogCapture capture;
  GameObject* go = world.CreateGameObject("thrower");
  auto* a = go->AddComponent<Recorder>("A");
  go->AddComponent<Recorder>("B");
  a->onUpdate = [](Recorder&) { throw std::runtime_error("boom"); };
  world.Step();
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "boom"));
  const Lines lines = Take();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "B.Update"), lines.end());
}

// --- destruction ---

TEST_F(LifecycleTest, DestroyIsDeferredIdempotentAndRefsTurnToNothing) {
  GameObject* parent = world.CreateGameObject("p");
  GameObject* child = world.CreateGameObject("c", &parent->transform());
  auto* rc = child->AddComponent<Recorder>("C");
  Ref<GameObject> refParent(parent);
  Ref<GameObject> refChild(child);
  Ref<Recorder> refComp(rc);
  world.Step();
  Take();

  world.Destroy(parent);
  world.Destroy(parent);
  world.Destroy(child);
  EXPECT_TRUE(refParent);  // still there until the end of the frame
  EXPECT_TRUE(refComp);
  EXPECT_TRUE(Take().empty());
  world.Step();
  EXPECT_EQ(Take(), (Lines{"C.Update", "C.LateUpdate", "C.OnDisable", "C.OnDestroy"}));
  EXPECT_EQ(refParent, nullptr);
  EXPECT_EQ(refChild, nullptr);
  EXPECT_EQ(refComp, nullptr);
  EXPECT_FALSE(refComp);
  EXPECT_EQ(world.ObjectCount(), 0u);
}

TEST_F(LifecycleTest, DestroyAfterDelayAndImmediate) {
  GameObject* a = world.CreateGameObject("a");
  GameObject* b = world.CreateGameObject("b");
  Ref<GameObject> ra(a), rb(b);
  world.Destroy(a, 0.5f);
  world.StepFrames(29);  // 29/60 s
  EXPECT_TRUE(ra);
  world.StepFrames(2);
  EXPECT_FALSE(ra);
  world.DestroyImmediate(b);
  EXPECT_FALSE(rb);
}

TEST_F(LifecycleTest, RefSlotReuseDoesNotRevive) {
  GameObject* a = world.CreateGameObject("a");
  Ref<GameObject> ra(a);
  world.DestroyImmediate(a);
  GameObject* b = world.CreateGameObject("b");  // may reuse a's slot
  EXPECT_FALSE(ra);
  EXPECT_TRUE(Ref<GameObject>(b));
}

struct IDamage {
  virtual ~IDamage() = default;
  virtual void Hit() = 0;
};
class Target : public Behaviour, public IDamage {
 public:
  void Hit() override { ++hits; }
  int hits = 0;
};

TEST_F(LifecycleTest, InterfaceQueriesAndRefs) {
  GameObject* go = world.CreateGameObject("t");
  go->AddComponent<Recorder>("R");
  auto* t = go->AddComponent<Target>();
  IDamage* d = go->GetComponent<IDamage>();
  ASSERT_EQ(d, static_cast<IDamage*>(t));
  Ref<IDamage> ref(d);
  ref->Hit();
  EXPECT_EQ(t->hits, 1);
  world.DestroyImmediate(go);
  EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, ComponentDestroyedByItself) {
  GameObject* go = world.CreateGameObject("a");
  auto* a = go->AddComponent<Recorder>("A");
  world.Step();
  Take();
  a->onUpdate = [&](Recorder& self) { world.Destroy(&self); };
  world.Step();
  EXPECT_EQ(Take(), (Lines{"A.Update", "A.LateUpdate", "A.OnDisable", "A.OnDestroy"}));
  EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
  world.Step();
  EXPECT_TRUE(Take().empty());
}

TEST_F(LifecycleTest, TransformParentingKeepsWorldPose) {
  GameObject* p = world.CreateGameObject("p");
  p->transform().localPosition = {10, 0, 0};
  p->transform().localRotation = Euler({0, 90, 0});
  GameObject* c = world.CreateGameObject("c");
  c->transform().localPosition = {10, 0, 5};
  c->transform().SetParent(&p->transform(), true);
  const Vector3 w = c->transform().position();
  EXPECT_NEAR(w.x, 10, 1e-4);
  EXPECT_NEAR(w.z, 5, 1e-4);
  c->transform().SetParent(nullptr, false);
  EXPECT_NEAR(glm::length(c->transform().position() - c->transform().localPosition), 0, 1e-5);
  // forward of a 90 degree yaw is +X
  EXPECT_NEAR(p->transform().forward().x, 1, 1e-5);
}

}  // namespace

namespace {

// A service first made inside another service's step registers its own step for the same phase.
struct LateService {
  explicit LateService(engine::World& w) {
    for (int i = 0; i < 64; ++i) w.OnPhase(engine::FramePhase::Tweens, [this] { ++ticks; });
  }
  int ticks = 0;
};

TEST(WorldPhaseTest, StepsAddedDuringAStepAreSafeAndRunNextTime) {
  engine::World world;
  bool made = false;
  world.OnPhase(engine::FramePhase::Tweens, [&] {
    if (!made) {
      made = true;
      world.Service<LateService>();
    }
  });
  world.Step();
  EXPECT_EQ(world.Service<LateService>().ticks, 64);  // appended steps run in the same pass
  world.Step();
  EXPECT_EQ(world.Service<LateService>().ticks, 128);
}

}  // namespace
