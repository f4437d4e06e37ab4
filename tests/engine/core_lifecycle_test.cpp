/*
 * Pins down the engine core: the order of callbacks in a frame, immediate and deferred
 * destruction, refs, component lookup, per-type lists, transform hierarchies and per-world
 * services. Many tests add Recorders whose callbacks write lines into a log reached through g_log,
 * run World steps, then compare what Take returns with the exact sequence expected. Take also
 * empties the log, so a comparison covers only what happened since the one before. The transform
 * tests instead rebuild world values from local ones and compare them with the engine's answers.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"

using namespace engine;

namespace {

// Set only between a LifecycleTest's SetUp and TearDown. Callbacks that run while the fixture's
// world is being torn down find null here and write nothing.
std::vector<std::string>* g_log = nullptr;

void Note(const std::string& s) {
  if (g_log) g_log->push_back(s);
}

// Logs each callback as the id and the callback's name, for example A.Update. The two hooks let a
// test act from inside Update or OnEnable; they run after the line is written, so whatever they
// cause is logged behind it.
class Recorder : public Behaviour {
 public:
  explicit Recorder(std::string id) : id_(std::move(id)) {}
  void Awake() override { Note(id_ + ".Awake"); }
  void OnEnable() override {
    Note(id_ + ".OnEnable");
    if (onEnable) onEnable();
  }
  void Start() override { Note(id_ + ".Start"); }
  void Update() override {
    Note(id_ + ".Update");
    if (onUpdate) onUpdate(*this);
  }
  void LateUpdate() override { Note(id_ + ".LateUpdate"); }
  void OnDisable() override { Note(id_ + ".OnDisable"); }
  void OnDestroy() override { Note(id_ + ".OnDestroy"); }
  std::function<void(Recorder&)> onUpdate;
  std::function<void()> onEnable;

 private:
  std::string id_;
};

// gtest builds a new fixture for each test, so log and world start empty. TearDown runs before the
// members are destroyed, so g_log is already null when world goes.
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
  // These steps run after the engine's own work in the same phase: below, Routine comes before
  // Tasks, and A.OnDestroy before Destruction.
  world.OnPhase(FramePhase::Input, [] { Note("Input"); });
  world.OnPhase(FramePhase::Physics, [] { Note("Physics"); });
  world.OnPhase(FramePhase::Routines, [] { Note("Tasks"); });
  world.OnPhase(FramePhase::Tweens, [] { Note("Tweens"); });
  world.OnPhase(FramePhase::EndOfFrame, [] { Note("EndOfFrame"); });
  world.OnPhase(FramePhase::Destruction, [] { Note("Destruction"); });

  GameObject* go = world.CreateGameObject("a");
  auto* r = go->AddComponent<Recorder>("A");
  // The lambda object dies at the end of this statement while the coroutine lives on. That works
  // because it captures nothing; a capture would be read through the dead object at the next
  // resume.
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
  // Adding to an active object runs Awake and OnEnable inside AddComponent; Start waits for the
  // next step. The routines have written nothing, as each waits before its first Note.
  EXPECT_EQ(Take(), (Lines{"A.Awake", "A.OnEnable"}));

  world.Step();
  EXPECT_EQ(Take(), (Lines{"Input", "A.Start", "Physics", "A.Update", "Routine", "Tasks", "Tweens", "A.LateUpdate",
                           "RoutineEndOfFrame", "EndOfFrame", "Destruction"}));

  // Destroy from inside Update only marks the object. LateUpdate and both routines still run in
  // this frame, and OnDisable and OnDestroy come after EndOfFrame.
  r->onUpdate = [&](Recorder&) { world.Destroy(go); };
  world.Step();
  EXPECT_EQ(Take(), (Lines{"Input", "Physics", "A.Update", "Routine", "Tasks", "Tweens", "A.LateUpdate",
                           "RoutineEndOfFrame", "EndOfFrame", "A.OnDisable", "A.OnDestroy", "Destruction"}));
}

// One row: the starting state, the lines expected straight after the add and those of the first
// frame. PrintTo makes gtest show the row by its name.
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
  // The component is switched off only after it was added, so on an active object OnEnable has
  // already run and OnDisable follows it. In the inactive row SetActive came before the add, so
  // nothing runs at all.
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
  // B wakes at once but gets no Start, Update or LateUpdate in this frame. In the next one B.Start
  // comes before the Updates, even that of the older A.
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
  // activeSelf is the object's own switch and stays on; activeInHierarchy depends on its ancestors
  // too. That is why the child comes back by itself when the parent does.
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
  // B is added after A, so its Update comes after the one that throws. Finding B.Update in the log
  // shows that the exception did not end the pass over the behaviours.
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
  // The parent is queued twice, and the child on its own as well as through its parent, yet
  // C.OnDisable and C.OnDestroy may each appear just once below.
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
  // 0.5 s is 30 frames of 1/60 s. The checks after 29 and after 31 stay a frame clear on either
  // side, so rounding in the summed time cannot decide the result.
  world.StepFrames(2);
  EXPECT_FALSE(ra);
  world.DestroyImmediate(b);
  EXPECT_FALSE(rb);
}

// A scene load destroys at once what an earlier Destroy only queued: the queue must not keep it.
TEST_F(LifecycleTest, WhatIsQueuedForDestructionMayBeDestroyedAtOnceBeforeTheQueueDrains) {
  GameObject* parent = world.CreateGameObject("p");
  GameObject* child = world.CreateGameObject("c", &parent->transform());
  GameObject* alone = world.CreateGameObject("a");
  auto* rc = alone->AddComponent<Recorder>("A");
  world.Step();
  Take();
  world.Destroy(child);
  world.Destroy(rc);
  // Destroying the parent takes the queued child with it, so the child is gone before its turn in
  // the queue comes. The next Step must get through the queue without using it or rc again.
  world.DestroyImmediate(parent);
  world.DestroyImmediate(rc);
  world.Step();
  EXPECT_EQ(world.ObjectCount(), 1u);
  EXPECT_EQ(alone->GetComponent<Recorder>(), nullptr);
}

TEST_F(LifecycleTest, RefSlotReuseDoesNotRevive) {
  GameObject* a = world.CreateGameObject("a");
  Ref<GameObject> ra(a);
  world.DestroyImmediate(a);
  GameObject* b = world.CreateGameObject("b");  // may reuse a's slot
  // b may sit where a was, so the ref has to tell the two apart by more than the slot.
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
  // The IDamage base lies at another address inside Target than the Behaviour base, so the lookup
  // has to convert the pointer, as static_cast does, and not just reinterpret it.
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

TEST_F(LifecycleTest, GetComponentFollowsComponentsAddedMarkedForDestructionAndRemoved) {
  GameObject* go = world.CreateGameObject("g");
  EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
  EXPECT_EQ(go->GetComponent<IDamage>(), nullptr);
  auto* a = go->AddComponent<Recorder>("A");
  EXPECT_EQ(go->GetComponent<Recorder>(), a) << "an answer of none is not kept past an add";
  EXPECT_EQ(go->GetComponent<Behaviour>(), a);
  auto* t = go->AddComponent<Target>();
  auto* b = go->AddComponent<Recorder>("B");
  EXPECT_EQ(go->GetComponent<IDamage>(), static_cast<IDamage*>(t));
  EXPECT_EQ(go->GetComponent<Recorder>(), a) << "the first in the list";

  world.Destroy(a);
  EXPECT_EQ(go->GetComponent<Recorder>(), b) << "one marked for destruction is passed over at once";
  // The components were added in the order a, t, b. With a marked, t is the first Behaviour
  // although b is the first Recorder.
  EXPECT_EQ(go->GetComponent<Behaviour>(), static_cast<Behaviour*>(t));
  world.Step();
  EXPECT_EQ(go->GetComponent<Recorder>(), b);
  world.DestroyImmediate(t);
  EXPECT_EQ(go->GetComponent<IDamage>(), nullptr);
  EXPECT_EQ(go->GetComponent<Behaviour>(), b);
  world.DestroyImmediate(b);
  EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
  EXPECT_EQ(go->GetComponent<Behaviour>(), nullptr);
  auto* c = go->AddComponent<Recorder>("C");
  EXPECT_EQ(go->GetComponent<Recorder>(), c);
  EXPECT_EQ(go->GetComponentInParent<Recorder>(), c);
}

// --- per-type lists ---

std::vector<Recorder*> Live(World& world) { return world.LiveComponents<Recorder>().ToVector(); }

TEST_F(LifecycleTest, AComponentLeavesItsTypeListWhenDisabledAndRejoinsWhenEnabled) {
  GameObject* a = world.CreateGameObject("a");
  auto* ra = a->AddComponent<Recorder>("A");
  EXPECT_EQ(Live(world), (std::vector<Recorder*>{ra}));  // the first ask finds what is already on
  GameObject* b = world.CreateGameObject("b");
  auto* rb = b->AddComponent<Recorder>("B");
  a->AddComponent<Target>();  // another type leaves the list alone
  EXPECT_EQ(Live(world), (std::vector<Recorder*>{ra, rb}));

  ra->SetEnabled(false);
  EXPECT_EQ(Live(world), (std::vector<Recorder*>{rb}));
  EXPECT_EQ(world.FindObjectOfType<Recorder>(), rb);
  world.Step();  // the gap closes between frames
  EXPECT_EQ(Live(world), (std::vector<Recorder*>{rb}));
  ra->SetEnabled(true);
  EXPECT_EQ(Live(world), (std::vector<Recorder*>{rb, ra})) << "it rejoins at the end";

  b->SetActive(false);  // an inactive object's components leave too
  EXPECT_EQ(Live(world), (std::vector<Recorder*>{ra}));
  EXPECT_EQ(world.FirstLive<Recorder>(), ra);
  b->SetActive(true);
  world.Destroy(a);  // marked for destruction: skipped at once, gone after the frame
  EXPECT_EQ(Live(world), (std::vector<Recorder*>{rb}));
  world.Step();
  EXPECT_EQ(Live(world), (std::vector<Recorder*>{rb}));
  EXPECT_EQ(world.LiveComponents<Behaviour>().ToVector(), (std::vector<Behaviour*>{rb})) << "a base type's list";
  world.DestroyImmediate(b);
  EXPECT_EQ(world.FirstLive<Recorder>(), nullptr);
}

TEST_F(LifecycleTest, TheFirstLiveComponentIsFoundWhileAnActivationHasNotReachedItYet) {
  GameObject* host = world.CreateGameObject("host");
  host->SetActive(false);
  auto* asker = host->AddComponent<Recorder>("asker");
  auto* target = host->AddComponent<Target>();
  Target* seen = nullptr;
  asker->onEnable = [&] { seen = world.FirstLive<Target>(); };
  host->SetActive(true);  // the asker wakes before the activation reaches the target
  // The asker was added first, so its OnEnable runs first. A lookup that counted only components
  // the activation had already reached would return null here.
  EXPECT_EQ(seen, target);
  EXPECT_EQ(world.FirstLive<Target>(), target);
}

TEST_F(LifecycleTest, ATypeListWalkedWhileItsMembersComeAndGoSeesOnlyTheLiveOnes) {
  std::vector<Recorder*> made;
  for (int i = 0; i < 4; ++i) made.push_back(world.CreateGameObject("r")->AddComponent<Recorder>(std::to_string(i)));
  std::vector<Recorder*> seen;
  // The list changes under the walk: made[1] is switched off before its turn and must be skipped,
  // and a component that joins meanwhile is left for the next walk.
  for (Recorder* r : world.LiveComponents<Recorder>()) {
    seen.push_back(r);
    if (r == made[0]) {
      made[1]->SetEnabled(false);                                      // leaves before its turn
      world.CreateGameObject("late")->AddComponent<Recorder>("late");  // joins after the walk began
    }
  }
  EXPECT_EQ(seen, (std::vector<Recorder*>{made[0], made[2], made[3]}));
  EXPECT_EQ(world.LiveComponents<Recorder>().ToVector().size(), 4u);
}

TEST_F(LifecycleTest, TransformParentingKeepsWorldPose) {
  GameObject* p = world.CreateGameObject("p");
  p->transform().SetLocalPosition({10, 0, 0});
  p->transform().SetLocalRotation(Euler({0, 90, 0}));
  GameObject* c = world.CreateGameObject("c");
  c->transform().SetLocalPosition({10, 0, 5});
  // true keeps the world pose and reworks the local one. The child is 5 along Z from a parent
  // yawed by 90 degrees, so its local position becomes about (-5, 0, 0).
  c->transform().SetParent(&p->transform(), true);
  const Vector3 w = c->transform().position();
  EXPECT_NEAR(w.x, 10, 1e-4);
  EXPECT_NEAR(w.z, 5, 1e-4);
  // false keeps the local values instead. Without a parent those are the world values, so the
  // child jumps to about (-5, 0, 0).
  c->transform().SetParent(nullptr, false);
  EXPECT_NEAR(glm::length(c->transform().position() - c->transform().localPosition()), 0, 1e-5);
  // forward of a 90 degree yaw is +X
  EXPECT_NEAR(p->transform().forward().x, 1, 1e-5);
}

// The world point of `local` under `t`, worked out afresh from the local values up the chain.
Vector3 ThroughChain(const Transform& t, Vector3 local) {
  // Each level scales first, then turns, then moves, and hands the result to its parent as a local
  // point. To place a transform itself, callers pass its parent and its local position.
  for (const Transform* x = &t; x; x = x->parent())
    local = x->localPosition() + x->localRotation() * (x->localScale() * local);
  return local;
}

void ExpectNear(const Vector3& a, const Vector3& b, const char* what) {
  EXPECT_NEAR(glm::length(a - b), 0, 1e-3)
      << what << ": (" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", " << b.y << ", " << b.z << ")";
}

// The stamp tells caches of world values (the physics bodies) whether to make them again.
TEST_F(LifecycleTest, AWorldStampChangesOnlyWhenSomethingAboveOrAtTheTransformChanged) {
  GameObject* root = world.CreateGameObject("root");
  GameObject* mid = world.CreateGameObject("mid", &root->transform());
  GameObject* leaf = world.CreateGameObject("leaf", &mid->transform());
  GameObject* other = world.CreateGameObject("other", &root->transform());
  mid->transform().SetLocalPosition({1, 0, 0});
  const auto stamp = [](GameObject* g) { return g->transform().worldValues().stamp; };
  const std::uint64_t first = stamp(leaf);
  EXPECT_NE(first, 0u);
  EXPECT_EQ(stamp(leaf), first) << "read again";
  mid->transform().SetLocalPosition({1, 0, 0});
  EXPECT_EQ(stamp(leaf), first) << "the same value written again";
  const std::uint64_t otherFirst = stamp(other);
  // leaf's own local values stay the same, but its world values depend on mid, so its stamp must
  // change. other hangs under root beside mid and must keep its stamp.
  mid->transform().SetLocalScale({2, 2, 2});
  EXPECT_NE(stamp(leaf), first) << "a parent scaled";
  EXPECT_EQ(stamp(other), otherFirst) << "a sibling's branch moved";
  const std::uint64_t second = stamp(leaf);
  root->transform().SetPositionAndRotation({0, 0, 5}, Euler({0, 90, 0}));
  EXPECT_NE(stamp(leaf), second) << "the root moved";
  EXPECT_NE(stamp(other), otherFirst) << "the root moved";
  const std::uint64_t third = stamp(leaf);
  leaf->transform().SetParent(&other->transform(), true);
  EXPECT_NE(stamp(leaf), third) << "a new parent";
  ExpectNear(leaf->transform().position(), mid->transform().position(), "kept its place");
}

TEST_F(LifecycleTest, ATransformMovedDeepInAHierarchyUpdatesItsDescendantsWorldValues) {
  std::vector<Transform*> chain;
  for (int i = 0; i < 5; ++i) {
    GameObject* g = world.CreateGameObject("level" + std::to_string(i), chain.empty() ? nullptr : chain.back());
    // Level 3, for example, sits at (4, 0.5, 2) with a yaw of 90 degrees. Offsets and turns that
    // differ by level make a skipped or swapped level show up in the result.
    g->transform().SetLocalPosition({1.0f + static_cast<float>(i), 0.5f, 2});
    g->transform().SetLocalRotation(Euler({0, 30.0f * static_cast<float>(i), 10}));
    chain.push_back(&g->transform());
  }
  Transform& leaf = *chain.back();
  // Compares what leaf answers with values rebuilt from the local ones, so a stale world value
  // fails. It follows leaf.parent() without a null check, so leaf must keep a parent throughout
  // the test.
  auto check = [&](const char* what) {
    ExpectNear(leaf.position(), ThroughChain(*leaf.parent(), leaf.localPosition()), what);
    ExpectNear(leaf.TransformPoint({1, 2, 3}), ThroughChain(leaf, {1, 2, 3}), what);
    ExpectNear(leaf.InverseTransformPoint(leaf.TransformPoint({1, 2, 3})), {1, 2, 3}, what);
    Quaternion q = leaf.localRotation();
    for (const Transform* x = leaf.parent(); x; x = x->parent()) q = x->localRotation() * q;
    // q and -q are the same rotation, so the sign of the dot product is ignored.
    EXPECT_NEAR(glm::abs(glm::dot(leaf.rotation(), q)), 1, 1e-5) << what;
  };
  // This read comes before the changes, so that each later write has world values to put out of
  // date.
  check("first read");
  const Vector3 before = leaf.position();

  chain[1]->SetLocalPosition(chain[1]->localPosition() + Vector3(0, 3, 0));  // a local write two levels up
  check("moved by a field");
  // The 3 units lie in chain[0]'s frame, which is tilted by 10 degrees, so leaf rises by 3 * cos
  // 10, about 2.95.
  EXPECT_GT(leaf.position().y, before.y + 1);
  chain[2]->SetRotation(Euler({0, 90, 0}));
  check("turned");
  chain[0]->SetLocalScale({2, 1, 0.5f});
  check("scaled at the root");
  chain[3]->SetPositionAndRotation({4, 5, 6}, Euler({0, 45, 0}));
  ExpectNear(chain[3]->position(), {4, 5, 6}, "set at once");
  EXPECT_NEAR(glm::abs(glm::dot(chain[3]->rotation(), Euler({0, 45, 0}))), 1, 1e-5);
  check("set at once");
  // From here leaf hangs under chain[3] and chain[0]; chain[2] is no longer above it.
  chain[3]->SetParent(chain[0], true);  // a shorter chain keeps the world pose
  ExpectNear(chain[3]->position(), {4, 5, 6}, "reparented");
  check("reparented");
  // chain[2] goes along with chain[1], while leaf stays in the other branch. Later writes to
  // chain[1] must reach chain[2] and leave leaf undisturbed.
  chain[1]->SetParent(nullptr, false);
  check("cut loose");
  // A level read (and so cached) between two writes above it still hears the second one.
  ExpectNear(chain[2]->position(), ThroughChain(*chain[1], chain[2]->localPosition()), "middle read");
  chain[1]->SetLocalPosition(chain[1]->localPosition() + Vector3(1, 0, 0));
  check("moved after a middle level was read");
  chain[1]->SetLocalRotation(Euler({20, 0, 0}));
  ExpectNear(chain[2]->position(), ThroughChain(*chain[1], chain[2]->localPosition()), "middle turned");
  check("turned after a middle level was read");
}

}  // namespace

namespace {

// A service first made inside another service's step registers its own step for the same phase.
struct LateService {
  // Adding 64 steps makes the phase's list grow while it is being walked. Each step holds this, so
  // the service must stay at one address for as long as the world runs them.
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
      // The first use creates the service here, inside the Tweens phase; the flag limits this to
      // the first step.
      world.Service<LateService>();
    }
  });
  world.Step();
  // The 64 new steps already ran once in the pass that added them. Service returns the existing
  // instance here, so asking adds no further steps.
  EXPECT_EQ(world.Service<LateService>().ticks, 64);  // appended steps run in the same pass
  world.Step();
  EXPECT_EQ(world.Service<LateService>().ticks, 128);
}

struct CountedService {
  explicit CountedService(engine::World&) { ++made; }
  static inline int made = 0;
  int value = 0;
};

// Each world has its own services, however the calls alternate, and a new world a fresh one.
TEST(WorldServiceTest, EachWorldAnswersWithItsOwnServiceAndANewWorldMakesAFreshOne) {
  CountedService::made = 0;
  auto a = std::make_unique<engine::World>();
  auto b = std::make_unique<engine::World>();
  a->Service<CountedService>().value = 1;
  b->Service<CountedService>().value = 2;
  // Alternating between the worlds would expose an answer remembered from the other one.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(a->Service<CountedService>().value, 1);
    EXPECT_EQ(b->Service<CountedService>().value, 2);
  }
  EXPECT_EQ(a->FindService<CountedService>(), &a->Service<CountedService>());
  EXPECT_EQ(CountedService::made, 2);
  b.reset();
  a.reset();
  engine::World c;
  EXPECT_EQ(c.Service<CountedService>().value, 0);
  EXPECT_EQ(CountedService::made, 3);
}

// Setting a child's world pose in one call gives exactly the local values the two separate calls
// give, however its parent chain moved, turned or was rescaled since a sibling was last set.
TEST_F(LifecycleTest, APoseSetAtOnceUnderAMovingParentMatchesPositionThenRotation) {
  GameObject* root = world.CreateGameObject("root");
  GameObject* parent = world.CreateGameObject("parent", &root->transform());
  parent->transform().SetLocalPosition({1, 2, 3});
  GameObject* together = world.CreateGameObject("together", &parent->transform());
  GameObject* apart = world.CreateGameObject("apart", &parent->transform());
  // The changes add up: by the last row both ancestors are turned, the parent is scaled and the
  // root has moved.
  const struct {
    const char* name;
    std::function<void()> change;
  } steps[] = {
      {"as built", [] {}},
      {"parent turned",
       [&] {
         parent->transform().SetLocalRotation(Euler({0, 70, 0}));
       }},
      {"root turned",
       [&] {
         root->transform().SetLocalRotation(Euler({30, 0, 15}));
       }},
      {"parent scaled",
       [&] {
         parent->transform().SetLocalScale({2, 0.5f, 1});
       }},
      {"root moved",
       [&] {
         root->transform().SetPosition({-4, 0, 9});
       }},
  };
  float angle = 0;
  for (const auto& step : steps) {
    SCOPED_TRACE(step.name);
    step.change();
    angle += 25;
    const Vector3 p{3, 1, -2};
    const Quaternion q = Euler({10, angle, 5});
    together->transform().SetPositionAndRotation(p, q);
    apart->transform().SetPosition(p);
    apart->transform().SetRotation(q);
    // Compared with ==, not within a tolerance: one call must give the same local values as the
    // two. A parent value kept from before step.change() by only one of the two ways would show
    // here.
    EXPECT_TRUE(together->transform().localPosition() == apart->transform().localPosition());
    EXPECT_TRUE(together->transform().localRotation() == apart->transform().localRotation());
    ExpectNear(together->transform().position(), p, "placed");
  }
}

}  // namespace
