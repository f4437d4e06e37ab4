/*
 * Runs particle systems, trails, lines and world text frame by frame and checks the state they
 * expose. The usual course is to build a system that waits, start it with Play or Emit, advance
 * the world and count particles. The expected counts rest on frames of 1/60 s, so 60 frames are
 * one second and a life of 0.5 s is 30 frames. The last tests cover stepping order: systems woken
 * by another's stop action, and a first system created in the middle of a phase.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/World.hpp"
#include "engine/render/LineRenderer.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/ParticleSystemRenderer.hpp"
#include "engine/render/TrailRenderer.hpp"
#include "engine/render/WorldText.hpp"

using namespace engine;

namespace {

class ParticleTest : public ::testing::Test {
 protected:
  // A system that waits to be played: 60 particles a second living 0.5 s, no shape spread.
  ParticleSystem* MakeSystem(const char* name = "fx", Transform* parent = nullptr) {
    GameObject* go = world.CreateGameObject(name, parent);
    // Kept inactive during setup: with playOnAwake at its default, a system on an active object
    // starts as soon as it is added, before the settings below are made.
    go->SetActive(false);
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->main.playOnAwake = false;
    ps->main.duration = 1;
    ps->main.startLifetime = 0.5f;
    ps->main.startSpeed = 1;
    ps->emission.rateOverTime = 60;
    // With a fixed seed the random draws are the same on each run, so the range checks cannot fail
    // by chance.
    ps->useAutoRandomSeed = false;
    ps->randomSeed = 7;
    go->SetActive(true);
    return ps;
  }
  void Frames(int n) { world.StepFrames(n); }

  World world;
};

TEST_F(ParticleTest, PlayStopAndClearOverFrames) {
  ParticleSystem* ps = MakeSystem();
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_FALSE(ps->IsAlive());
  Frames(5);
  EXPECT_EQ(ps->particleCount(), 0) << "not played, so nothing is emitted";

  ps->Play();
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_TRUE(ps->IsAlive());
  Frames(60);
  // One particle a frame, each living 30 frames.
  EXPECT_GE(ps->particleCount(), 29);
  EXPECT_LE(ps->particleCount(), 31);
  EXPECT_TRUE(ps->isPlaying()) << "looping";

  ps->Stop();
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_FALSE(ps->isEmitting());
  EXPECT_TRUE(ps->IsAlive()) << "live particles finish their lives";
  const int left = ps->particleCount();
  // The particles were born one per frame, so they also end one per frame.
  Frames(1);
  EXPECT_EQ(ps->particleCount(), left - 1) << "no new particles while stopped";
  // One frame more than a full life, so even the youngest particle is gone.
  Frames(31);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->IsAlive());
  EXPECT_TRUE(ps->isStopped());

  ps->Play();
  Frames(10);
  ASSERT_GT(ps->particleCount(), 0);
  ps->Clear();
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_TRUE(ps->isPlaying()) << "clearing does not stop";
  Frames(2);
  EXPECT_GT(ps->particleCount(), 0);

  ps->Stop(true, StopBehavior::StopEmittingAndClear);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleTest, NonLoopingSystemEndsByItselfAndRunsItsStopAction) {
  ParticleSystem* ps = MakeSystem();
  ps->main.loop = false;
  ps->main.stopAction = StopAction::Callback;
  ps->emission.rateOverTime = 0;
  // With the steady rate at zero, this burst of 10 at time 0 is the only source of particles.
  ps->emission.bursts = {Burst{0, 10, 1, 0.01f, 1}};
  int stops = 0;
  auto sub = ps->stopped.Subscribe([&] { ++stops; });

  ps->Play();
  Frames(1);
  EXPECT_EQ(ps->particleCount(), 10);
  // The particles live 30 frames but the cycle lasts 60. After 31 frames the system is empty and
  // still alive; after 62 the cycle is over as well.
  Frames(30);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_TRUE(ps->IsAlive()) << "the cycle has not ended yet";
  EXPECT_EQ(stops, 0);
  Frames(31);
  EXPECT_FALSE(ps->IsAlive());
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_EQ(stops, 1);
  // An ended system must not run its stop action again on later frames.
  Frames(10);
  EXPECT_EQ(stops, 1);
}

TEST_F(ParticleTest, BurstsRepeatEveryLoop) {
  ParticleSystem* ps = MakeSystem();
  ps->main.duration = 0.5f;
  ps->main.startLifetime = 10;
  ps->emission.rateOverTime = 0;
  // A cycle makes 5 particles at 0 s, 2 at 0.25 s and 2 more 0.1 s later, 9 in all. Two full
  // cycles and the opening burst of the third give 9 + 9 + 5 = 23. The life of 10 s keeps any of
  // them from dying during the count.
  ps->emission.bursts = {Burst{0, 5, 1, 0.01f, 1}, Burst{0.25f, 2, 2, 0.1f, 1}};
  ps->Play();
  Frames(1);
  EXPECT_EQ(ps->particleCount(), 5);
  Frames(28);  // to just under 0.5 s: the second burst fired twice
  EXPECT_EQ(ps->particleCount(), 9);
  Frames(36);  // past 1.0 s: three cycles begun
  EXPECT_EQ(ps->particleCount(), 23);
}

TEST_F(ParticleTest, StartColourBetweenTwoColoursStaysBetweenThem) {
  ParticleSystem* ps = MakeSystem();
  const Color a{1, 0, 0.2f, 1}, b{0, 0, 1, 0.5f};
  ps->main.startColor = MinMaxGradient(a, b);
  ps->main.startLifetime = MinMaxCurve(1, 2);
  ps->emission.rateOverTime = 0;
  ps->emission.bursts = {Burst{0, 200, 1, 0.01f, 1}};
  ps->Play();
  Frames(1);
  ASSERT_EQ(ps->particleCount(), 200);
  float lowest = 1, highest = 0;
  for (const Particle& p : ps->particles()) {
    const Color& c = p.startColor;
    EXPECT_GE(c.r, 0.0f);
    EXPECT_LE(c.r, 1.0f);
    EXPECT_FLOAT_EQ(c.g, 0.0f);
    EXPECT_GE(c.b, 0.2f);
    EXPECT_LE(c.b, 1.0f);
    EXPECT_GE(c.a, 0.5f);
    EXPECT_LE(c.a, 1.0f);
    // On the line between the two colours, not just inside the box.
    const float t = 1 - c.r;
    // Red runs from 1 to 0, so 1 - r recovers the mix factor. Blue and alpha must agree with it,
    // which rules out a separate draw per channel: a red of 0.5 requires blue 0.6 and alpha 0.75.
    EXPECT_NEAR(c.b, 0.2f + 0.8f * t, 1e-5f);
    EXPECT_NEAR(c.a, 1 - 0.5f * t, 1e-5f);
    EXPECT_EQ(p.color, p.startColor) << "no colour over lifetime";
    EXPECT_GE(p.startLifetime, 1.0f);
    EXPECT_LE(p.startLifetime, 2.0f);
    lowest = std::min(lowest, c.r);
    highest = std::max(highest, c.r);
  }
  // The draws must come near both ends; a mix stuck at one colour would pass all the checks above.
  EXPECT_LT(lowest, 0.1f);
  EXPECT_GT(highest, 0.9f);

  // A constant colour after the fact: new particles take it.
  ps->main.startColor = Color{0, 1, 0, 1};
  // Emit adds its particles at once, without a frame passing, and at the end of the list, so
  // back() is a new one.
  ps->Emit(3);
  EXPECT_EQ(ps->particles().back().startColor, (Color{0, 1, 0, 1}));
}

TEST_F(ParticleTest, ColourAndSizeOverLifetimeScaleTheStartValues) {
  ParticleSystem* ps = MakeSystem();
  ps->main.startLifetime = 1;
  ps->main.startSize = 2;
  ps->colorOverLifetime.enabled = true;
  ps->colorOverLifetime.color = MinMaxGradient(Gradient({1, 1, 1, 1}, {1, 1, 1, 0}));
  ps->sizeOverLifetime.enabled = true;
  ps->sizeOverLifetime.from = 1;
  ps->sizeOverLifetime.to = 0;
  // Emitted without Play, the particle still ages. After 30 frames it is halfway through its 1 s
  // life: alpha has gone from 1 to 0.5, and size is 2 times 0.5. The tolerances allow for about
  // one frame of difference.
  ps->Emit(1);
  Frames(30);
  ASSERT_EQ(ps->particleCount(), 1);
  const Particle& p = ps->particles()[0];
  EXPECT_NEAR(p.color.a, 0.5f, 0.02f);
  EXPECT_NEAR(p.size, 1.0f, 0.04f);
}

TEST_F(ParticleTest, ChildrenFollowUnlessAskedNotTo) {
  ParticleSystem* parent = MakeSystem("parent");
  ParticleSystem* child = MakeSystem("child", &parent->transform());
  parent->Play(false);
  EXPECT_FALSE(child->isPlaying());
  parent->Play();
  EXPECT_TRUE(child->isPlaying());
  Frames(5);
  parent->Stop(false, StopBehavior::StopEmittingAndClear);
  // The parent is stopped and empty by now, so only the child can make the next answer true.
  EXPECT_FALSE(parent->IsAlive(false));
  EXPECT_TRUE(parent->IsAlive()) << "the child still plays";
  parent->Stop(true, StopBehavior::StopEmittingAndClear);
  EXPECT_FALSE(parent->IsAlive());
  EXPECT_EQ(child->particleCount(), 0);
}

TEST_F(ParticleTest, ActivationDrivesPlayOnAwake) {
  // Made without MakeSystem, which turns playOnAwake off; this test needs it on.
  GameObject* go = world.CreateGameObject("auto");
  auto* ps = go->AddComponent<ParticleSystem>();
  EXPECT_TRUE(ps->isPlaying()) << "plays as soon as it is awake on an active object";
  Frames(30);
  EXPECT_GT(ps->particleCount(), 0);

  go->SetActive(false);
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_EQ(ps->particleCount(), 0);
  ps->Play();
  EXPECT_FALSE(ps->isPlaying()) << "an inactive object does not play";
  go->SetActive(true);
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_FLOAT_EQ(ps->time(), 0) << "starts a new cycle";
}

TEST_F(ParticleTest, PauseFreezesTheSystem) {
  ParticleSystem* ps = MakeSystem();
  ps->Play();
  Frames(10);
  const int count = ps->particleCount();
  const float t = ps->time();
  ps->Pause();
  EXPECT_TRUE(ps->isPaused());
  EXPECT_TRUE(ps->IsAlive());
  // Longer than the 30 frames a particle lives, so a system that went on ageing while paused would
  // lose particles here.
  Frames(40);
  EXPECT_EQ(ps->particleCount(), count);
  EXPECT_FLOAT_EQ(ps->time(), t);
  ps->Play();
  EXPECT_TRUE(ps->isPlaying());
  Frames(1);
  EXPECT_GT(ps->time(), t);
}

TEST_F(ParticleTest, AFixedSeedRepeatsTheParticles) {
  // Each run builds its own world, so the seed is the only thing that differs between runs.
  auto run = [&](std::uint32_t seed) {
    World w;
    GameObject* go = w.CreateGameObject("fx");
    go->SetActive(false);  // set up before it awakes and plays
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->useAutoRandomSeed = false;
    ps->randomSeed = seed;
    // The sphere and the speed range make positions depend on random draws; otherwise two
    // different seeds could give equal results.
    ps->shape.shapeType = ShapeType::Sphere;
    ps->main.startSpeed = MinMaxCurve(1, 3);
    go->SetActive(true);
    w.StepFrames(20);
    std::vector<Vector3> out;
    for (const Particle& p : ps->particles()) out.push_back(p.position);
    return out;
  };
  const auto a = run(11), b = run(11), c = run(12);
  ASSERT_FALSE(a.empty());
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
}

TEST_F(ParticleTest, SimulationSpaceDecidesWhetherParticlesFollowTheObject) {
  for (const SimulationSpace space : {SimulationSpace::Local, SimulationSpace::World}) {
    ParticleSystem* ps = MakeSystem();
    ps->main.simulationSpace = space;
    // Without speed or spread the particle stays where it was emitted, so the only movement is the
    // object's jump to x = 10. The jump must come after Emit: a local particle is carried along to
    // 10, a world one stays at 0.
    ps->main.startSpeed = 0;
    ps->main.startLifetime = 5;
    ps->shape.shapeType = ShapeType::Point;
    ps->Emit(1);
    ps->transform().SetPosition({10, 0, 0});
    Frames(1);
    const Vector3 at = ps->WorldPosition(ps->particles()[0]);
    EXPECT_NEAR(at.x, space == SimulationSpace::Local ? 10.0f : 0.0f, 1e-5f);
    auto* r = ps->gameObject().AddComponent<ParticleSystemRenderer>();
    EXPECT_TRUE(r->bounds().Contains(at));
  }
}

TEST_F(ParticleTest, GravityPullsDown) {
  ParticleSystem* ps = MakeSystem();
  ps->main.gravityModifier = 1;
  ps->main.startSpeed = 0;
  ps->main.startLifetime = 5;
  ps->shape.shapeType = ShapeType::Point;
  ps->Emit(1);
  // One second of fall covers half of 9.81. Adding velocity and then position in steps of 1/60 s
  // is off by 9.81 / 120, about 0.08, which the tolerance of 0.1 covers.
  Frames(60);
  EXPECT_NEAR(ps->particles()[0].position.y, -0.5f * 9.81f, 0.1f);
}

TEST_F(ParticleTest, StopActionDestroyRemovesTheObject) {
  ParticleSystem* ps = MakeSystem();
  ps->main.loop = false;
  ps->main.duration = 0.1f;
  ps->main.stopAction = StopAction::Destroy;
  // The Ref compares equal to null once the object is destroyed; ps must not be used after that.
  Ref<GameObject> go(&ps->gameObject());
  ps->Play();
  // The cycle of 0.1 s and a last life of 0.5 s take about 36 frames, so 60 are enough.
  Frames(60);
  EXPECT_EQ(go, nullptr);
}

TEST_F(ParticleTest, TrailRecordsMovementAndForgetsOldPoints) {
  GameObject* go = world.CreateGameObject("bullet");
  auto* trail = go->AddComponent<TrailRenderer>();
  trail->time = 0.5f;
  trail->minVertexDistance = 0.1f;
  // Each move of 1 is beyond the minimum distance of 0.1, so each step records one point. Moving
  // before stepping puts the twentieth point at z = 20.
  for (int i = 0; i < 20; ++i) {
    go->transform().Translate({0, 0, 1});
    world.Step();
  }
  EXPECT_EQ(trail->positionCount(), 20);
  EXPECT_FLOAT_EQ(trail->GetPosition(19).z, 20);
  // Only 25 frames have passed by the end of this, fewer than the 30 a point lasts, so none has
  // expired either.
  world.StepFrames(5);  // standing still adds nothing
  EXPECT_EQ(trail->positionCount(), 20);
  for (int i = 0; i < 40; ++i) {
    go->transform().Translate({0, 0, 1});
    world.Step();
  }
  EXPECT_LE(trail->positionCount(), 31) << "only the last half second";
  EXPECT_GE(trail->positionCount(), 29);

  // Cleared first, so any point found afterwards must have been recorded while emitting was off.
  trail->Clear();
  trail->emitting = false;
  go->transform().Translate({0, 0, 1});
  world.Step();
  EXPECT_EQ(trail->positionCount(), 0);

  trail->emitting = true;
  trail->SetEnabled(false);
  go->transform().Translate({0, 0, 1});
  world.Step();
  EXPECT_EQ(trail->positionCount(), 0) << "a disabled trail records nothing";
}

TEST_F(ParticleTest, LineAndTextRenderersKeepDrawableState) {
  GameObject* go = world.CreateGameObject("line");
  go->transform().SetPosition({0, 5, 0});
  auto* line = go->AddComponent<LineRenderer>();
  line->SetPositionCount(2);
  line->SetPosition(1, {4, 0, 0});
  {
    LogCapture log;
    // With a count of 2 the last valid index is 1; the error names the call that makes room for
    // more.
    line->SetPosition(2, {1, 1, 1});
    EXPECT_TRUE(log.Contains(LogLevel::Error, "SetPositionCount"));
  }
  // The points now count as local, so (4, 0, 0) is moved by the object's position (0, 5, 0).
  line->useWorldSpace = false;
  EXPECT_EQ(line->WorldPositions()[1], Vector3(4, 5, 0));
  line->startWidth = 2;
  line->endWidth = 0;
  EXPECT_FLOAT_EQ(line->WidthAt(0.5f), 1);

  auto* text = world.CreateGameObject("hp")->AddComponent<WorldText>();
  // Two lines of size 0.5 make a height of 1. The width follows the longer line: three characters,
  // each 0.6 of the size, give 0.9.
  text->text = "120\nHP";
  text->size = 0.5f;
  EXPECT_EQ(text->lineCount(), 2);
  EXPECT_NEAR(text->localBounds().size().y, 1.0f, 1e-6f);
  EXPECT_NEAR(text->localBounds().size().x, 3 * 0.6f * 0.5f, 1e-6f);
  // The anchor sits at the local origin, so the text extends right and down from zero.
  text->anchor = TextAnchor::UpperLeft;
  EXPECT_NEAR(text->localBounds().min().x, 0, 1e-6f);
  EXPECT_NEAR(text->localBounds().max().y, 0, 1e-6f);
}

}  // namespace

namespace {

// The effects service comes into being with the first particle system, which may be made by a
// step of the very phase the service then joins (a tween's callback spawning an effect).
// Only busy systems are visited, yet in the order they joined: a stop action that plays one system
// that joined before it and one that joined after it steps the later one in the same frame only.
TEST_F(ParticleTest, SystemsWokenByAStopActionAreSteppedInJoiningOrder) {
  // The order of creation is the order of joining, and it puts one system on each side of ender;
  // swapping these lines changes what is tested.
  ParticleSystem* before = MakeSystem("before");
  ParticleSystem* ender = MakeSystem("ender");
  ParticleSystem* after = MakeSystem("after");
  ParticleSystem* idle = MakeSystem("idle");
  ender->main.loop = false;
  ender->main.duration = 0.05f;
  ender->main.stopAction = StopAction::Callback;
  ender->emission.rateOverTime = 0;
  auto sub = ender->stopped.Subscribe([&] {
    before->Play();
    after->Play();
  });
  ender->Play();
  // Stops at the frame in which the callback ran. One more frame would step before as well and
  // hide the difference.
  for (int frame = 0; frame < 10 && !before->isPlaying(); ++frame) Frames(1);
  ASSERT_TRUE(before->isPlaying());
  EXPECT_EQ(before->time(), 0.0f) << "woken behind the walk: first stepped next frame";
  EXPECT_GT(after->time(), 0.0f) << "woken ahead of the walk: stepped in the same frame";
  Frames(1);
  EXPECT_GT(before->time(), 0.0f);
  EXPECT_FALSE(idle->isPlaying());
  idle->Emit(3);  // particles without playing make a system busy too
  Frames(1);
  EXPECT_GT(idle->particles().front().age, 0.0f);
}

TEST(EffectsServiceTest, MayBeCreatedInsideThePhaseItJoins) {
  struct State {
    World world;
    int ticks = 0;
    ParticleSystem* made = nullptr;
  } s;
  // One capture, so the step is stored inside the phase list itself.
  s.world.OnPhase(FramePhase::Tweens, [&s] {
    if (!s.made) s.made = s.world.CreateGameObject("spawned")->AddComponent<ParticleSystem>();
    ++s.ticks;
  });
  s.world.StepFrames(15);  // the default 10 particles a second
  // One tick per frame: the callback is neither lost nor run twice when the phase gains a step
  // while it is running.
  EXPECT_EQ(s.ticks, 15);
  ASSERT_NE(s.made, nullptr);
  EXPECT_TRUE(s.made->isPlaying());
  EXPECT_GT(s.made->particleCount(), 0);
}

}  // namespace
