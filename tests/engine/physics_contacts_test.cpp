/*
 * Checks the trigger contacts that a World produces: colliders are placed or changed, World::Step
 * runs, and components on the objects turn the callbacks they hear into text lines or pair sets to
 * compare. In the fixture, objects share one log, and Step empties it as it returns it, so an
 * expectation covers just what happened since the last read. Where cases must not share contacts,
 * a fresh World is built per case. The larger tests work with pairs or counts and compare them
 * with a brute-force overlap test or with the step's statistics.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/Physics.hpp"

using namespace engine;

namespace {

using Lines = std::vector<std::string>;

// Writes every trigger callback it gets as "<object>.<Event>(<other object>)".
class Recorder : public Behaviour {
 public:
  // The list is borrowed, not owned. It must outlive the component, because OnDestroy still
  // appends to it.
  explicit Recorder(Lines& out) : out_(&out) {}
  void OnTriggerEnter(Collider& other) override { Note("Enter", other); }
  void OnTriggerStay(Collider& other) override { Note("Stay", other); }
  void OnTriggerExit(Collider& other) override { Note("Exit", other); }
  void OnDestroy() override { out_->push_back(gameObject().name() + ".Destroyed"); }

  std::function<void(Recorder&, Collider&)> onEnter, onStay, onExit;

 private:
  void Note(const char* what, Collider& other) {
    out_->push_back(gameObject().name() + "." + what + "(" + other.gameObject().name() + ")");
    // Tells the events apart by their first letters: En is Enter, Ex is Exit and anything else is
    // Stay. The line is written before the hook runs, so whatever the hook causes shows up after
    // it in the log.
    auto& hook = what[0] == 'E' ? (what[1] == 'n' ? onEnter : onExit) : onStay;
    if (hook) hook(*this, other);
  }
  Lines* out_;
};

class ContactTest : public ::testing::Test {
 protected:
  // With the default radius of 0.5, two spheres overlap while their centres are less than 1 apart;
  // many positions in the tests lean on that distance.
  GameObject* Sphere(const std::string& name, Vector3 at, float radius = 0.5f, bool trigger = true) {
    GameObject* g = world.CreateGameObject(name);
    g->transform().SetPosition(at);
    auto* c = g->AddComponent<SphereCollider>(radius);
    c->isTrigger = trigger;
    g->AddComponent<Recorder>(log);
    return g;
  }
  Lines Step() {
    world.Step();
    return Take();
  }
  // The exchange hands the lines over and leaves the log empty, so no line is compared twice.
  Lines Take() { return std::exchange(log, {}); }

  Lines log;  // before the world: objects write to it while the world tears down
  Lines side;
  World world;
};

TEST_F(ContactTest, EnterStayExitOverFramesFollowTheMovingCollider) {
  GameObject* a = Sphere("A", {0, 0, 0});
  GameObject* b = Sphere("B", {3, 0, 0});
  struct Frame {
    float bx;
    Lines expected;
  };
  // The radii add up to 1, so 0.99 still touches and 1.01 does not. The last frame jumps from x =
  // 4 to -0.5 and must give a new Enter, since the old contact has already ended.
  const std::vector<Frame> frames = {
      {3.0f, {}},
      {0.9f, {"A.Enter(B)", "B.Enter(A)"}},
      {0.5f, {"A.Stay(B)", "B.Stay(A)"}},
      {0.99f, {"A.Stay(B)", "B.Stay(A)"}},
      {1.01f, {"A.Exit(B)", "B.Exit(A)"}},
      {4.0f, {}},
      {-0.5f, {"A.Enter(B)", "B.Enter(A)"}},
  };
  for (std::size_t i = 0; i < frames.size(); ++i) {
    b->transform().SetPosition({frames[i].bx, 0, 0});
    EXPECT_EQ(Step(), frames[i].expected) << "frame " << i << " with B at x = " << frames[i].bx;
  }
  (void)a;
}

TEST_F(ContactTest, ColliderLeavingMidContactGivesItsPartnerExactlyOneExit) {
  struct Case {
    const char* name;
    std::function<void(World&, GameObject*)> leave;
    Lines atOnce;    // lines written by the leaving call itself
    Lines nextStep;  // the step after the leaving call
    bool comesBack;  // whether B is expected to touch A again after re-enabling
    std::function<void(World&, GameObject*)> restore;
  };
  // Who hears the exit depends on what goes away. Disabling or destroying just the collider leaves
  // B's recorder active, so both sides are told; deactivating or destroying the whole object
  // silences B, and only A is told.
  const std::vector<Case> cases = {
      {"DestroyImmediate",
       [](World& w, GameObject* b) { w.DestroyImmediate(b); },
       {"A.Exit(B)", "B.Destroyed"},
       {},
       false,
       nullptr},
      {"Destroy (deferred)",
       [](World& w, GameObject* b) { w.Destroy(b); },
       {},
       // B's object is on its way out: only A hears of the contact, then the exit at the frame's end.
       {"A.Stay(B)", "A.Exit(B)", "B.Destroyed"},
       false,
       nullptr},
      {"collider disabled",
       [](World&, GameObject* b) { b->GetComponent<SphereCollider>()->SetEnabled(false); },
       {"A.Exit(B)", "B.Exit(A)"},
       {},
       true,
       [](World&, GameObject* b) { b->GetComponent<SphereCollider>()->SetEnabled(true); }},
      {"object deactivated",
       [](World&, GameObject* b) { b->SetActive(false); },
       {"A.Exit(B)"},
       {},
       true,
       [](World&, GameObject* b) { b->SetActive(true); }},
      {"collider destroyed",
       [](World& w, GameObject* b) { w.DestroyImmediate(b->GetComponent<SphereCollider>()); },
       {"A.Exit(B)", "B.Exit(A)"},
       {},
       false,
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Lines out;
    World local;
    auto make = [&](const char* name) {
      GameObject* g = local.CreateGameObject(name);
      g->AddComponent<SphereCollider>(0.5f)->isTrigger = true;
      g->AddComponent<Recorder>(out);
      return g;
    };
    make("A");
    GameObject* b = make("B");
    local.Step();
    EXPECT_EQ(std::exchange(out, {}), (Lines{"A.Enter(B)", "B.Enter(A)"}));
    c.leave(local, b);
    EXPECT_EQ(std::exchange(out, {}), c.atOnce);
    local.Step();
    EXPECT_EQ(std::exchange(out, {}), c.nextStep);
    // Three more steps would reveal an exit sent twice or a contact that was never dropped.
    local.StepFrames(3);
    EXPECT_EQ(std::exchange(out, {}), Lines{}) << "nothing after the exit";
    if (c.restore) {
      c.restore(local, b);
      local.Step();
      EXPECT_EQ(std::exchange(out, {}), (Lines{"A.Enter(B)", "B.Enter(A)"})) << "a fresh contact after coming back";
    }
    EXPECT_EQ(local.Service<PhysicsWorld>().contactCount(), c.comesBack ? 1 : 0);
  }
}

TEST_F(ContactTest, CallbackDestroyingTheOtherObjectEndsTheContactCleanly) {
  GameObject* a = Sphere("A", {0, 0, 0});
  Sphere("B", {0.2f, 0, 0});
  a->GetComponent<Recorder>()->onEnter = [&](Recorder&, Collider& other) {
    world.DestroyImmediate(&other.gameObject());
  };
  // B never got its enter (A's went first and destroyed B), so only A hears the exit.
  EXPECT_EQ(Step(), (Lines{"A.Enter(B)", "A.Exit(B)", "B.Destroyed"}));
  EXPECT_EQ(Step(), Lines{});
  EXPECT_EQ(world.Service<PhysicsWorld>().contactCount(), 0);
}

TEST_F(ContactTest, ChainOfDestroyingCallbacksNeverReachesTheDestroyed) {
  // Eight overlapping triggers whose callbacks destroy, deactivate and disable each other in
  // every way; the log must never show a callback to an object after its OnDestroy, and each
  // survivor must end with one exit per enter for every partner.
  std::vector<GameObject*> objects;
  // O0 to O7 lie at x = 0 to 0.7. The outermost centres are 0.7 apart, below the radius sum of 1,
  // so all 28 pairs overlap.
  for (int i = 0; i < 8; ++i)
    objects.push_back(Sphere(std::string("O").append(std::to_string(i)), {0.1f * static_cast<float>(i), 0, 0}));
  auto hooks = [&](int i) -> std::function<void(Recorder&, Collider&)> {
    switch (i % 4) {
      case 0:
        return [&](Recorder&, Collider& other) { world.DestroyImmediate(&other.gameObject()); };
      case 1:
        return [&](Recorder&, Collider& other) { world.Destroy(&other.gameObject()); };
      case 2:
        return [&](Recorder&, Collider& other) { other.SetEnabled(false); };
      default:
        return [&](Recorder& self, Collider&) { world.DestroyImmediate(&self.gameObject()); };
    }
  };
  for (int i = 0; i < 8; ++i) {
    objects[static_cast<std::size_t>(i)]->GetComponent<Recorder>()->onEnter = hooks(i);
    // The stay hook is shifted by one, so an object acts differently on Enter and on Stay: O0
    // destroys the other at once on Enter but defers it on Stay, and O7 wraps round from
    // destroying itself to destroying the other.
    objects[static_cast<std::size_t>(i)]->GetComponent<Recorder>()->onStay = hooks(i + 1);
  }
  world.StepFrames(4);
  const Lines all = Take();
  std::set<std::string> destroyed;
  // Contacts currently open, as seen by one side: (O1, O2) and (O2, O1) are counted apart because
  // the two sides can hear different events.
  std::map<std::pair<std::string, std::string>, int> balance;
  for (const std::string& line : all) {
    const std::string who = line.substr(0, line.find('.'));
    ASSERT_EQ(destroyed.count(who), 0u) << line << " after " << who << " was destroyed";
    if (line.ends_with(".Destroyed")) {
      destroyed.insert(who);
      continue;
    }
    // For a line such as O1.Enter(O2) this yields other = O2 and what = Enter; who was cut off at
    // the dot above.
    const auto open = line.find('(');
    const std::string other = line.substr(open + 1, line.size() - open - 2);
    const std::string what = line.substr(line.find('.') + 1, open - line.find('.') - 1);
    int& count = balance[std::make_pair(who, other)];
    if (what == "Enter") ++count;
    if (what == "Exit") --count;
    ASSERT_GE(count, 0) << "exit without enter: " << line;
    ASSERT_LE(count, 1) << "second enter: " << line;
  }
  // Guards against a run in which no object was destroyed, which would leave the check above with
  // nothing to catch.
  EXPECT_FALSE(destroyed.empty());
  for (const auto& [pair, open] : balance) {
    // A destroyed object may go without its last Exit, as in the DestroyImmediate case earlier, so
    // only survivors have to balance.
    if (destroyed.count(pair.first)) continue;
    GameObject* self = world.Find(pair.first);
    GameObject* other = world.Find(pair.second);
    // A partner can be gone, so that Find gives null, or still exist with its collider disabled;
    // in both cases the contact must be closed.
    const bool stillTouching = self && other && other->GetComponent<SphereCollider>()->isActiveAndEnabled() &&
                               self->GetComponent<SphereCollider>()->isActiveAndEnabled();
    EXPECT_EQ(open, stillTouching ? 1 : 0) << pair.first << " with " << pair.second;
  }
}

TEST_F(ContactTest, ThrowingCallbackIsLoggedAndTheOthersStillRun) {
  GameObject* a = Sphere("A", {0, 0, 0});
  Sphere("B", {0.2f, 0, 0});
  a->GetComponent<Recorder>()->onEnter = [](Recorder&, Collider&) { throw std::runtime_error("boom"); };
  LogCapture capture;
  EXPECT_EQ(Step(), (Lines{"A.Enter(B)", "B.Enter(A)"}));
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "boom"));
}

TEST_F(ContactTest, DisabledBehavioursHearNothingButTheirSiblingsDo) {
  GameObject* a = Sphere("A", {0, 0, 0});
  Sphere("B", {0.2f, 0, 0});
  Lines& second = side;
  auto* extra = a->AddComponent<Recorder>(second);
  extra->SetEnabled(false);
  EXPECT_EQ(Step(), (Lines{"A.Enter(B)", "B.Enter(A)"}));
  EXPECT_TRUE(second.empty());
  // Switched on while the contact is running, the second recorder joins with Stay and gets no late
  // Enter.
  extra->SetEnabled(true);
  EXPECT_EQ(Step(), (Lines{"A.Stay(B)", "B.Stay(A)"}));
  EXPECT_EQ(second, (Lines{"A.Stay(B)"}));
}

TEST_F(ContactTest, WhoTouchesWhom) {
  struct Case {
    const char* name;
    bool triggerA, triggerB;
    int layerA, layerB;
    bool sameObject;
    bool touches;
  };
  const std::vector<Case> cases = {
      {"trigger with trigger", true, true, 0, 0, false, true},
      {"trigger with solid", true, false, 0, 0, false, true},
      {"solid with solid", false, false, 0, 0, false, false},
      {"ignored layer pair", true, true, 4, 5, false, false},
      {"ignored pair does not hide the same layer", true, true, 4, 4, false, true},
      {"two colliders of one object", true, true, 0, 0, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Lines out;
    World local;
    // Set in each case's world; only the row with layers 4 and 5 is affected, and 4 with 4 still
    // collides.
    local.Service<PhysicsWorld>().IgnoreLayerCollision(4, 5);
    GameObject* a = local.CreateGameObject("A");
    a->SetLayer(c.layerA);
    a->AddComponent<SphereCollider>(0.5f)->isTrigger = c.triggerA;
    a->AddComponent<Recorder>(out);
    GameObject* b = a;
    if (!c.sameObject) {
      b = local.CreateGameObject("B");
      b->SetLayer(c.layerB);
      b->AddComponent<Recorder>(out);
    }
    // The centre offset of 0.3 is well below the radius sum of 1, so the shapes overlap in every
    // case and only flags, layers or ownership decide.
    b->AddComponent<SphereCollider>(0.5f, Vector3(0.3f, 0, 0))->isTrigger = c.triggerB;
    local.Step();
    // Read before the local world ends, because its teardown would add Destroyed lines and make
    // the list non-empty.
    EXPECT_EQ(!out.empty(), c.touches);
  }
}

TEST_F(ContactTest, LayerMatrixChangeEndsAndRestoresContacts) {
  GameObject* a = Sphere("A", {0, 0, 0});
  GameObject* b = Sphere("B", {0.2f, 0, 0});
  a->SetLayer(6);
  b->SetLayer(9);
  EXPECT_EQ(Step(), (Lines{"A.Enter(B)", "B.Enter(A)"}));
  // The pair is set as (9, 6) and read as (6, 9): the order of the layers does not matter. The
  // running contact ends at the next step.
  Physics::IgnoreLayerCollision(9, 6);
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(6, 9));
  EXPECT_EQ(Step(), (Lines{"A.Exit(B)", "B.Exit(A)"}));
  EXPECT_EQ(Step(), Lines{});
  Physics::IgnoreLayerCollision(6, 9, false);
  EXPECT_EQ(Step(), (Lines{"A.Enter(B)", "B.Enter(A)"}));
  LogCapture capture;
  Physics::IgnoreLayerCollision(6, 32);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "0..31"));
}

TEST_F(ContactTest, ShapesFollowParentPositionRotationAndScale) {
  GameObject* parent = world.CreateGameObject("P");
  parent->transform().SetPosition({10, 0, 0});
  parent->transform().SetLocalScale({2, 2, 2});
  parent->transform().SetEulerAngles({0, 90, 0});
  GameObject* child = world.CreateGameObject("C", &parent->transform());
  auto* box = child->AddComponent<BoxCollider>(Vector3(4, 0.2f, 0.2f));  // 8 long in the world, along -z/+z
  box->isTrigger = true;
  child->AddComponent<Recorder>(log);
  // The box reaches 4 from the parent along z but, being 0.2 * 2 = 0.4 thick, only 0.2 along x. So
  // the probe at 3.5 along z touches it, and the same 3.5 along x is far outside.
  GameObject* probe = Sphere("S", {10, 0, 3.5f}, 0.1f);
  EXPECT_EQ(Step(), (Lines{"C.Enter(S)", "S.Enter(C)"}));
  probe->transform().SetPosition({13.5f, 0, 0});
  EXPECT_EQ(Step(), (Lines{"C.Exit(S)", "S.Exit(C)"}));
  const Bounds bb = box->bounds();
  EXPECT_NEAR(bb.extents.z, 4.0f, 1e-4f);
  EXPECT_NEAR(bb.extents.x, 0.2f, 1e-4f);
  EXPECT_NEAR(bb.center.x, 10.0f, 1e-4f);
}

TEST_F(ContactTest, TearingTheWorldDownDeliversNothing) {
  Lines out;
  {
    World local;
    for (const char* name : {"A", "B", "C"}) {
      GameObject* g = local.CreateGameObject(name);
      g->AddComponent<SphereCollider>(0.5f)->isTrigger = true;
      g->AddComponent<Recorder>(out);
    }
    local.Step();
    // Drops the Enter lines, so what is left after the scope was written while the world was torn
    // down.
    out.clear();
  }
  for (const std::string& line : out) EXPECT_TRUE(line.ends_with(".Destroyed")) << line;
}

TEST_F(ContactTest, CollidersEnabledDuringCallbacksJoinOnTheNextStep) {
  GameObject* a = Sphere("A", {0, 0, 0});
  GameObject* b = Sphere("B", {0.2f, 0, 0});
  GameObject* late = Sphere("L", {0.1f, 0, 0});
  late->SetActive(false);
  a->GetComponent<Recorder>()->onEnter = [&](Recorder&, Collider& other) {
    if (&other.gameObject() == b) late->SetActive(true);
  };
  // B flickers off and on inside its own enter: its contact ends and a fresh one starts next step.
  b->GetComponent<Recorder>()->onEnter = [&](Recorder& self, Collider&) {
    auto* c = self.gameObject().GetComponent<SphereCollider>();
    // Switching off ends the contact at once, which sends both Exit lines from inside B's Enter.
    // Switching on again does not revive it within this step.
    c->SetEnabled(false);
    c->SetEnabled(true);
  };
  EXPECT_EQ(Step(), (Lines{"A.Enter(B)", "B.Enter(A)", "A.Exit(B)", "B.Exit(A)"}));
  // Without this B would flicker again in the next step and add more Exit lines.
  b->GetComponent<Recorder>()->onEnter = nullptr;
  Lines next = Step();
  std::sort(next.begin(), next.end());  // contacts found in the same step come in no set order
  EXPECT_EQ(next, (Lines{"A.Enter(B)", "A.Enter(L)", "B.Enter(A)", "B.Enter(L)", "L.Enter(A)", "L.Enter(B)"}));
}

TEST_F(ContactTest, EachColliderPairIsItsOwnContact) {
  GameObject* a = Sphere("A", {0, 0, 0});
  a->AddComponent<BoxCollider>(Vector3(1, 1, 1), Vector3(0, 5, 0))->isTrigger = true;
  GameObject* b = Sphere("B", {0, 0.2f, 0}, 0.5f);
  EXPECT_EQ(Step(), (Lines{"A.Enter(B)", "B.Enter(A)"}));
  b->transform().SetPosition({0, 2.5f, 0});
  // B now spans y = 0.3 to 4.7. A's sphere ends at 0.5 and A's box starts at 4.5, so both are met:
  // the old contact goes on with Stay while the new one, between the same two objects, begins with
  // Enter.
  b->GetComponent<SphereCollider>()->radius = 2.2f;  // now touches both of A's colliders
  EXPECT_EQ(Step(), (Lines{"A.Stay(B)", "B.Stay(A)", "A.Enter(B)", "B.Enter(A)"}));
  EXPECT_EQ(world.Service<PhysicsWorld>().contactCount(), 2);
}

// A step with nothing changed skips every body; each kind of change after such a quiet step must
// still reach the next step, and the queries made before it.
TEST(QuietStepTest, EveryKindOfChangeAfterAQuietStepIsSeen) {
  struct Case {
    const char* name;
    std::function<void(GameObject& b, GameObject& holder)> change;
    bool queryTriggers = true;  // the query at B's edge: changes its answer with the change
    int queryMask = LayerMask::Everything();
  };
  // B, of radius 0.5, starts at x = 0.8 next to the solid A at 0. Six rows move or shrink B out of
  // reach; the last two leave it in place and end the contact by rule: two solids do not touch,
  // and layer 4 ignores layer 0.
  const std::vector<Case> cases = {
      {"own move",
       [](GameObject& b, GameObject&) {
         b.transform().SetPosition({5, 0, 0});
       }},
      {"parent's move",
       [](GameObject&, GameObject& holder) {
         holder.transform().SetPosition({5, 0, 0});
       }},
      {"parent's scale", [](GameObject&, GameObject& holder) { holder.transform().SetLocalScale(Vector3(0.1f)); }},
      {"reparented", [](GameObject& b, GameObject&) { b.transform().SetParent(nullptr, false); }},
      {"radius", [](GameObject& b, GameObject&) { b.GetComponent<SphereCollider>()->radius = 0.1f; }},
      {"centre", [](GameObject& b, GameObject&) { b.GetComponent<SphereCollider>()->center = Vector3(5, 0, 0); }},
      {"trigger flag", [](GameObject& b, GameObject&) { b.GetComponent<SphereCollider>()->isTrigger = false; }, false},
      {"layer", [](GameObject& b, GameObject&) { b.SetLayer(4); }, true, LayerMask::Of({4}).value},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Lines heard;  // before the world: its objects write to it while the world tears down
    World world;
    auto sphere = [&](const std::string& name, Vector3 at, bool trigger) {
      GameObject* g = world.CreateGameObject(name);
      g->transform().SetPosition(at);
      g->AddComponent<SphereCollider>(0.5f)->isTrigger = trigger;
      g->AddComponent<Recorder>(heard);
      return g;
    };
    PhysicsWorld& physics = world.Service<PhysicsWorld>();
    physics.IgnoreLayerCollision(0, 4);
    sphere("A", {0, 0, 0}, false);
    GameObject* holder = world.CreateGameObject("Holder");
    holder->transform().SetPosition({3, 0, 0});
    GameObject* b = sphere("B", {0.8f, 0, 0}, true);
    // Keeps B at x = 0.8 in the world, which makes its local x -2.2 under the holder at 3. That
    // offset gives the holder's changes their effect: moving it to 5 puts B at 2.8, scaling it by
    // 0.1 puts B at 2.78, and reparenting with the local offset kept leaves B at -2.2.
    b->transform().SetParent(&holder->transform(), true);
    world.Step();
    EXPECT_EQ(std::exchange(heard, {}), (Lines{"A.Enter(B)", "B.Enter(A)"}));
    // The quiet step: nothing has changed since the last one, yet the running contact must still
    // send Stay.
    world.Step();
    EXPECT_EQ(std::exchange(heard, {}), (Lines{"A.Stay(B)", "B.Stay(A)"}));
    // The small sphere sits at x = 1.2, inside B (0.3 to 1.3) and outside A (up to 0.5), so the
    // answer depends on B alone. For the trigger flag and layer rows B is filtered out at first
    // and found after the change.
    const auto query = [&] { return physics.CheckSphere({1.2f, 0, 0}, 0.01f, c.queryMask, c.queryTriggers); };
    const auto ray = [&] {
      return physics.Raycast({1.2f, 5, 0}, {0, -1, 0}, PhysicsWorld::kInfinity, c.queryMask, c.queryTriggers)
          .has_value();
    };
    const bool before = query();
    const bool rayBefore = ray();
    EXPECT_EQ(ray(), rayBefore) << "the same ray again meets the same";
    c.change(*b, *holder);
    EXPECT_NE(query(), before) << "a query right after the change sees it";
    EXPECT_NE(ray(), rayBefore) << "so does a ray cast before it";
    world.Step();
    EXPECT_EQ(std::exchange(heard, {}), (Lines{"A.Exit(B)", "B.Exit(A)"}));
  }
}

TEST_F(ContactTest, NonFinitePositionTouchesNothing) {
  Sphere("A", {0, 0, 0});
  GameObject* b = Sphere("B", {0.2f, 0, 0});
  EXPECT_EQ(Step(), (Lines{"A.Enter(B)", "B.Enter(A)"}));
  // A NaN position must end the contact as if B had moved away, and takes B out of the overlap
  // query below, which finds A alone.
  b->transform().SetPosition({std::nanf(""), 0, 0});
  EXPECT_EQ(Step(), (Lines{"A.Exit(B)", "B.Exit(A)"}));
  EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 1.0f).size() == 1u);
  EXPECT_FALSE(Physics::Raycast({std::nanf(""), 0, 0}, {1, 0, 0}));
}

// Contacts pass by the components whose class keeps the empty callbacks; whatever a class
// overrides itself, inherits from a base that does, or hides as private still hears them.
namespace hearing {
struct Hears : Behaviour {
  // Null until the test sets it; Note does not check, so it has to be set before the first
  // contact.
  Lines* out = nullptr;
  void Note(const char* what, Collider& other) {
    out->push_back(gameObject().name() + "." + what + "(" + other.gameObject().name() + ")");
  }
};
struct EnterOnly : Hears {
  void OnTriggerEnter(Collider& other) override { Note("EnterOnly.Enter", other); }
};
struct FromBase : EnterOnly {};
// Access is checked where a call is written, not where it lands, so a call through the base class
// still reaches this private override.
struct HiddenStay : Hears {
 private:
  void OnTriggerStay(Collider& other) override { Note("HiddenStay.Stay", other); }
};
struct ExitOnly : Hears {
  void OnTriggerExit(Collider& other) override { Note("ExitOnly.Exit", other); }
};
struct Deaf : Behaviour {
  void Update() override {}
};
}  // namespace hearing

TEST_F(ContactTest, TriggerCallbacksReachEveryOverrideAndOnlyThose) {
  using namespace hearing;
  GameObject* a = world.CreateGameObject("A");
  auto* collider = a->AddComponent<SphereCollider>(0.5f);
  collider->isTrigger = true;
  GameObject* b = world.CreateGameObject("B");
  b->transform().SetPosition({3, 0, 0});
  b->AddComponent<SphereCollider>(0.5f);
  // The braces are evaluated left to right, so the components are added in this order, and the
  // Enter lines expected from A below come in the same order.
  const struct {
    Component* component;
    std::uint8_t hears;
  } cases[] = {
      {a->AddComponent<EnterOnly>(), Component::kHearsEnter},
      {a->AddComponent<FromBase>(), Component::kHearsEnter},
      {b->AddComponent<HiddenStay>(), Component::kHearsStay},
      {b->AddComponent<ExitOnly>(), Component::kHearsExit},
      {b->AddComponent<Deaf>(), 0},
      {collider, 0},
      {a->AddComponent<Recorder>(log), Component::kHearsEnter | Component::kHearsStay | Component::kHearsExit},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.component->triggerCallbacks(), c.hears) << typeid(*c.component).name();
    if (auto* h = dynamic_cast<Hears*>(c.component)) h->out = &log;
  }
  EXPECT_EQ(Step(), Lines{});
  b->transform().SetPosition({0.5f, 0, 0});
  // One line is from EnterOnly, one from FromBase and one from the Recorder. B has no component
  // that hears Enter.
  EXPECT_EQ(Step(), (Lines{"A.EnterOnly.Enter(B)", "A.EnterOnly.Enter(B)", "A.Enter(B)"}));
  EXPECT_EQ(Step(), (Lines{"A.Stay(B)", "B.HiddenStay.Stay(A)"}));
  b->transform().SetPosition({3, 0, 0});
  EXPECT_EQ(Step(), (Lines{"A.Exit(B)", "B.ExitOnly.Exit(A)"}));
}

// An object that heard nothing of its contacts hears them from the step after a listener joins
// it, and stops once the listener goes.
TEST_F(ContactTest, AListenerAddedToADeafObjectHearsItsOngoingContact) {
  GameObject* a = world.CreateGameObject("A");
  a->AddComponent<SphereCollider>(0.5f)->isTrigger = true;
  GameObject* b = world.CreateGameObject("B");
  b->transform().SetPosition({0.5f, 0, 0});
  b->AddComponent<SphereCollider>(0.5f);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Step(), Lines{});
  EXPECT_EQ(world.Service<PhysicsWorld>().contactCount(), 1);
  Recorder* late = b->AddComponent<Recorder>(log);
  EXPECT_EQ(Step(), Lines{"B.Stay(A)"});
  a->AddComponent<Recorder>(log);
  EXPECT_EQ(Step(), (Lines{"A.Stay(B)", "B.Stay(A)"}));
  // Only the component goes. B keeps its collider, so the contact lives on without an Exit and A
  // goes on hearing Stay.
  world.DestroyImmediate(late);
  EXPECT_EQ(Take(), Lines{"B.Destroyed"});
  EXPECT_EQ(Step(), Lines{"A.Stay(B)"});
}

// Contacts born in the same step are delivered in body order, whichever layers the bodies are on.
TEST_F(ContactTest, ContactsBornTogetherKeepBodyOrderAcrossLayers) {
  // With both layers ignoring themselves, only an S with a P can touch: 2 x 2 = 4 contacts.
  world.Service<PhysicsWorld>().IgnoreLayerCollision(8, 8);
  world.Service<PhysicsWorld>().IgnoreLayerCollision(9, 9);
  const struct {
    const char* name;
    int layer;
  } bodies[] = {{"S1", 9}, {"P1", 8}, {"S2", 9}, {"P2", 8}};
  float x = 3;
  for (const auto& b : bodies) Sphere(b.name, {x += 0.1f, 0, 0})->SetLayer(b.layer);
  // By creation order S1, P1, S2, P2 are 0 to 3, and the contacts come as (0, 1), (0, 3), (1, 2),
  // (2, 3), with the earlier body hearing first.
  EXPECT_EQ(Step(), (Lines{"S1.Enter(P1)", "P1.Enter(S1)", "S1.Enter(P2)", "P2.Enter(S1)", "P1.Enter(S2)",
                           "S2.Enter(P1)", "S2.Enter(P2)", "P2.Enter(S2)"}));
  EXPECT_EQ(world.Service<PhysicsWorld>().contactCount(), 4);
}

// The grid must find exactly the pairs a brute-force test finds, whatever the mix of shapes,
// sizes and rotations (including colliders far larger than the grid cells).
TEST_F(ContactTest, BroadPhaseFindsExactlyTheOverlappingPairs) {
  // The fixed seed repeats the same scene on each run with a given standard library. The
  // distributions may give other numbers with another one, so an exact pair count cannot be
  // written down.
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> pos(-12, 12), small(0.1f, 1.2f), angle(0, 360);
  std::vector<Collider*> colliders;
  for (int i = 0; i < 400; ++i) {
    GameObject* g = world.CreateGameObject(std::string("G").append(std::to_string(i)));
    g->transform().SetPosition({pos(rng), pos(rng) * 0.2f, pos(rng)});
    g->transform().SetEulerAngles({angle(rng), angle(rng), angle(rng)});
    Collider* c = nullptr;
    switch (i % 3) {
      case 0:
        c = g->AddComponent<SphereCollider>(small(rng));
        break;
      case 1:
        c = g->AddComponent<BoxCollider>(Vector3(small(rng), small(rng), small(rng)) * 2.0f);
        break;
      default:
        c = g->AddComponent<CapsuleCollider>(small(rng) * 0.5f, small(rng) * 3, (i / 3) % 3);
    }
    // Hits bodies 0, 97, 194, 291 and 388, which cover all three shapes.
    if (i % 97 == 0) g->transform().SetLocalScale({20, 1, 20});  // a few huge ones
    c->isTrigger = i % 2 == 0;
    colliders.push_back(c);
  }
  std::set<std::pair<const Collider*, const Collider*>> found;
  struct Catch : Component {
    std::set<std::pair<const Collider*, const Collider*>>* out;
    void OnTriggerEnter(Collider& other) override {
      const Collider* self = gameObject().GetComponent<Collider>();
      // Both sides report the contact. Ordering the two pointers turns the reports into the same
      // pair, and the set keeps one.
      out->insert({std::min<const Collider*>(self, &other), std::max<const Collider*>(self, &other)});
    }
  };
  for (Collider* c : colliders) c->gameObject().AddComponent<Catch>()->out = &found;
  world.Step();
  std::set<std::pair<const Collider*, const Collider*>> expected;
  for (std::size_t i = 0; i < colliders.size(); ++i)
    for (std::size_t j = i + 1; j < colliders.size(); ++j) {
      const Collider* x = colliders[i];
      const Collider* y = colliders[j];
      if ((x->isTrigger || y->isTrigger) && shapes::Overlap(x->WorldShape(), y->WorldShape()))
        expected.insert({std::min(x, y), std::max(x, y)});
    }
  EXPECT_GT(expected.size(), 50u);
  EXPECT_EQ(found, expected);
  EXPECT_EQ(world.Service<PhysicsWorld>().contactCount(), static_cast<int>(expected.size()));
}

TEST_F(ContactTest, BroadPhaseWorkGrowsWithContactsNotWithPairs) {
  // 3,000 small spheres spread thinly: about nine million pairs, almost none close.
  for (int i = 0; i < 3000; ++i) {
    GameObject* g = world.CreateGameObject("s");
    // A 60 x 50 grid at a spacing of 3: neighbours of diameter 1 have a gap of 2, so nothing
    // overlaps and no pair should get as far as a narrow test.
    g->transform().SetPosition({static_cast<float>(i % 60) * 3.0f, 0, static_cast<float>(i / 60) * 3.0f});
    g->AddComponent<SphereCollider>(0.5f)->isTrigger = true;
  }
  world.Step();
  const auto& stats = world.Service<PhysicsWorld>().lastStepStats();
  EXPECT_EQ(stats.bodies, 3000);
  EXPECT_EQ(stats.narrowTests, 0);
  EXPECT_LT(stats.candidatePairs, 100);
}

// Crowded cells, where one layer fills most of a cell and others share it, must still pair
// exactly what a brute-force test pairs, as the bodies move from step to step.
TEST(CrowdedCellsTest, FindExactlyTheOverlappingPairsWhileMoving) {
  const struct {
    const char* name;
    int count;
    float spread;
    int layers;  // bodies take layers 8, 9, ... in turn
  } cases[] = {
      {"one layer, packed", 300, 3, 1},
      {"two layers that ignore themselves", 300, 4, 2},
      {"three layers, one ignoring another", 400, 5, 3},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.name);
    World world;
    PhysicsWorld& physics = world.Service<PhysicsWorld>();
    if (tc.layers == 2) {
      physics.IgnoreLayerCollision(8, 8);
      physics.IgnoreLayerCollision(9, 9);
    } else if (tc.layers == 3) {
      physics.IgnoreLayerCollision(8, 10);
    }
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> pos(-tc.spread, tc.spread), small(0.05f, 0.4f);
    using Pair = std::pair<const Collider*, const Collider*>;
    std::set<Pair> touching;
    // Mirrors the contacts open right now: Enter adds a pair, Exit removes it. Both sides report,
    // so the second insert or erase changes nothing.
    struct Track : Component {
      std::set<Pair>* out;
      Pair Key(Collider& other) {
        const Collider* self = gameObject().GetComponent<Collider>();
        return {std::min<const Collider*>(self, &other), std::max<const Collider*>(self, &other)};
      }
      void OnTriggerEnter(Collider& other) override { out->insert(Key(other)); }
      void OnTriggerExit(Collider& other) override { out->erase(Key(other)); }
    };
    std::vector<Collider*> colliders;
    for (int i = 0; i < tc.count; ++i) {
      GameObject* g = world.CreateGameObject("G");
      g->SetLayer(8 + i % tc.layers);
      Collider* c = i % 2 == 0 ? static_cast<Collider*>(g->AddComponent<SphereCollider>(small(rng)))
                               : g->AddComponent<CapsuleCollider>(small(rng) * 0.5f, small(rng) * 4, 1);
      // Every third body is solid. With three layers this falls in step with the layer choice, so
      // layer 8 is all solid and layers 9 and 10 are all triggers.
      c->isTrigger = i % 3 != 0;
      g->AddComponent<Track>()->out = &touching;
      colliders.push_back(c);
    }
    for (int step = 0; step < 3; ++step) {
      // All bodies get new random places before each step, so a step has to end old contacts and
      // start new ones together.
      for (Collider* c : colliders) c->transform().SetPosition({pos(rng), pos(rng) * 0.3f, pos(rng)});
      world.Step();
      std::set<Pair> expected;
      for (std::size_t i = 0; i < colliders.size(); ++i)
        for (std::size_t j = i + 1; j < colliders.size(); ++j) {
          const Collider* x = colliders[i];
          const Collider* y = colliders[j];
          if ((x->isTrigger || y->isTrigger) && !physics.GetIgnoreLayerCollision(x->layer(), y->layer()) &&
              shapes::Overlap(x->WorldShape(), y->WorldShape()))
            expected.insert({std::min(x, y), std::max(x, y)});
        }
      EXPECT_GT(expected.size(), 20u);
      // An Exit that went missing would leave a stale pair in touching, and so fail here on the
      // second or third step.
      EXPECT_EQ(touching, expected) << "step " << step;
      EXPECT_EQ(physics.contactCount(), static_cast<int>(expected.size()));
    }
  }
}

}  // namespace
