/*
 * Tests what happens to code that waits for a tween, and to tweens whose object goes away. Waiting
 * coroutines start at once, suspend on WaitForCompletion and are resumed when the tween completes
 * or is killed; what they write to a log or counter shows the outcome and the order. The first
 * fixture covers plain coroutines and engine routines, the second covers tweens tied to game
 * objects. Whatever a coroutine holds by reference has to outlive its wait.
 */
#include <gtest/gtest.h>

#include <coroutine>
#include <exception>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/World.hpp"
#include "engine/tween/DOTween.hpp"

using namespace engine;

namespace {

// An exact binary fraction, so frame times add up without rounding: two frames are exactly 0.25 s
// and four are exactly 0.5 s.
constexpr float kDt = 0.125f;

// The smallest coroutine that can await: runs at once, frees itself at its end.
struct Detached {
  struct promise_type {
    Detached get_return_object() { return {}; }
    std::suspend_never initial_suspend() noexcept { return {}; }
    // Not suspending at the end frees the frame as the body finishes. No handle is kept, so
    // nothing else here can free it, and the coroutine depends on being resumed.
    std::suspend_never final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
};

// A coroutine its owner can destroy while it waits.
struct Owned {
  struct promise_type {
    Owned get_return_object() { return Owned{std::coroutine_handle<promise_type>::from_promise(*this)}; }
    std::suspend_never initial_suspend() noexcept { return {}; }
    // The frame must still exist after the body ends, since ~Owned destroys it through the handle;
    // a frame that freed itself here would be destroyed twice.
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  explicit Owned(std::coroutine_handle<promise_type> h) : handle(h) {}
  // Clearing the source leaves the frame with one owner, so moving into an optional does not
  // destroy it twice.
  Owned(Owned&& o) noexcept : handle(std::exchange(o.handle, {})) {}
  ~Owned() {
    if (handle) handle.destroy();
  }
  std::coroutine_handle<promise_type> handle;
};

// t and name are taken by value because the coroutine frame outlives the call; log is a reference
// and must last until the tween resumes it. The awaited bool is true for completed and false for
// killed.
Detached AwaitInto(Tween t, std::vector<std::string>& log, std::string name) {
  const bool completed = co_await t.WaitForCompletion();
  log.push_back(name + (completed ? ":completed" : ":killed"));
}

Owned AwaitOwned(Tween t, int& resumed) {
  co_await t.WaitForCompletion();
  ++resumed;
}

class TweenAwait : public ::testing::Test {
 protected:
  // Declared before the world: its end resumes awaiters, which write here.
  float value = 0;
  std::vector<std::string> log;
  World world;

  Tween Make(float duration = 1) {
    return DOTween::To<float>([this] { return value; }, [this](float v) { value = v; }, 1, duration)
        .SetEase(Ease::Linear);
  }
};

TEST_F(TweenAwait, ResumesInTheFrameTheTweenCompletes) {
  Tween t = Make(0.5f).OnComplete([this] { log.push_back("OnComplete"); });
  AwaitInto(t, log, "a");
  AwaitInto(t, log, "b");
  // Three frames reach 0.375 s and the fourth reaches 0.5 s. OnComplete runs first, then the
  // awaiters in the order they began to wait.
  world.StepFrames(3, kDt);
  EXPECT_TRUE(log.empty());
  world.Step(kDt);
  EXPECT_EQ(log, (std::vector<std::string>{"OnComplete", "a:completed", "b:completed"}));
}

TEST_F(TweenAwait, AKilledTweenResumesItsAwaitersAtOnce) {
  Tween t = Make().OnKill([this] { log.push_back("OnKill"); });
  AwaitInto(t, log, "a");
  world.Step(kDt);
  t.Kill();
  EXPECT_EQ(log, (std::vector<std::string>{"OnKill", "a:killed"}));

  // Kill with complete counts as completing.
  log.clear();
  Tween u = Make();
  AwaitInto(u, log, "u");
  u.Kill(true);
  EXPECT_EQ(log, (std::vector<std::string>{"u:completed"}));
}

TEST_F(TweenAwait, AwaitingAGoneOrCompletedTweenDoesNotWait) {
  Tween dead = Make();
  dead.Kill();
  // An awaiter that suspended here would leave no entry, as no frame is stepped before the check.
  // A dead or empty handle reads as killed, a kept tween that has completed as completed.
  AwaitInto(dead, log, "dead");
  AwaitInto(Tween(), log, "empty");
  Tween kept = Make().SetAutoKill(false);
  kept.Complete();
  AwaitInto(kept, log, "kept");
  EXPECT_EQ(log, (std::vector<std::string>{"dead:killed", "empty:killed", "kept:completed"}));
}

TEST_F(TweenAwait, NestedTweensResumeWithTheirSequence) {
  Tween first = Make(0.25f);
  Tween second = Make(0.25f);
  Sequence s = DOTween::Sequence();
  s.Append(first).Append(second);
  AwaitInto(first, log, "first");
  AwaitInto(second, log, "second");
  AwaitInto(s, log, "sequence");
  // Two frames are 0.25 s, the end of the first tween. The kill that follows resumes the nested
  // tween's awaiter before the sequence's own.
  world.StepFrames(2, kDt);
  EXPECT_EQ(log, (std::vector<std::string>{"first:completed"}));
  s.Kill();
  EXPECT_EQ(log, (std::vector<std::string>{"first:completed", "second:killed", "sequence:killed"}));
}

TEST_F(TweenAwait, TheWorldEndingResumesAwaiters) {
  {
    World other;
    Tween t = DOTween::To<float>([] { return 0.0f; }, [](float) {}, 1, 1);
    AwaitInto(t, log, "t");
    other.Step();
  }
  EXPECT_EQ(log, (std::vector<std::string>{"t:killed"}));
}

TEST_F(TweenAwait, ADestroyedCoroutineLeavesTheTweenAlone) {
  int resumed = 0;
  Tween t = Make(0.25f);
  {
    Owned waiting = AwaitOwned(t, resumed);
    Owned other = AwaitOwned(t, resumed);
  }  // both frames destroyed while suspended
  // If the tween still held the two destroyed frames, it would resume freed memory on completion.
  // One resume is expected, from this coroutine alone.
  Owned survivor = AwaitOwned(t, resumed);
  world.StepFrames(2, kDt);
  EXPECT_EQ(resumed, 1);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenAwait, AResumedCoroutineMayDestroyAnotherWaitingOne) {
  int resumed = 0;
  Tween t = Make(0.25f);
  std::optional<Owned> victim;
  struct Killer {
    static Detached Run(Tween t, std::optional<Owned>& victim, int& resumed) {
      co_await t.WaitForCompletion();
      ++resumed;
      victim.reset();
    }
  };
  // This one has to wait before the victim does: awaiters resume in order, so it destroys the
  // victim's frame while that frame is still due to be resumed by the same completion. A count of
  // 1 shows the victim was skipped.
  Killer::Run(t, victim, resumed);
  victim.emplace(AwaitOwned(t, resumed));
  world.StepFrames(2, kDt);
  EXPECT_EQ(resumed, 1);
}

class WaitingBehaviour : public Behaviour {
 public:
  Tween tween;
  int finished = 0;
  Routine Wait() {
    co_await WaitForCompletionRoutine(tween);
    ++finished;
  }
};

TEST_F(TweenAwait, RoutinesWaitForCompletion) {
  GameObject* go = world.CreateGameObject("host");
  auto* b = go->AddComponent<WaitingBehaviour>();
  b->tween = Make(0.25f);
  b->StartRoutine(b->Wait());
  world.Step(kDt);
  EXPECT_EQ(b->finished, 0);
  // The tween ends in the first of these frames; the second leaves the routine one more frame to
  // carry on.
  world.StepFrames(2, kDt);
  EXPECT_EQ(b->finished, 1);

  b->tween = Make(5);
  b->StartRoutine(b->Wait());
  b->tween.Kill();
  world.StepFrames(2, kDt);
  EXPECT_EQ(b->finished, 2);
}

// --- links and destroyed targets ---

class Holder : public Component {
 public:
  float amount = 0;
  bool WantsUpdate() const override { return false; }
};

class TweenLink : public ::testing::Test {
 protected:
  World world;
};

TEST_F(TweenLink, AShortcutTweenDiesWithItsObjectWithoutTouchingIt) {
  GameObject* go = world.CreateGameObject("mover");
  int completes = 0, kills = 0;
  Tween t = DOMove(go->transform(), {10, 0, 0}, 1).OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
  Tween spin = DORotate(go->transform(), {0, 90, 0}, 1);
  Sequence s = DOTween::Sequence();
  s.Append(DOScale(go->transform(), 2, 1));
  world.StepFrames(2, kDt);
  world.Destroy(go);
  world.Step(kDt);            // the object goes at the end of this frame
  world.StepFrames(10, kDt);  // any write into it now is a use after free
  EXPECT_FALSE(t.IsActive());
  EXPECT_FALSE(spin.IsActive());
  EXPECT_FALSE(s.IsActive());
  // The 13 frames stepped are more than the 8 the tween needed, so a count of 0 shows that it was
  // killed and did not run to its end.
  EXPECT_EQ(completes, 0);
  EXPECT_EQ(kills, 1);
}

TEST_F(TweenLink, ALinkedValueTweenIsKilledOnceItsObjectIsGone) {
  GameObject* go = world.CreateGameObject("holder");
  Holder* h = go->AddComponent<Holder>();
  int writes = 0;
  // The lambdas hold a bare pointer, which cannot tell that the component is gone. SetLink ties
  // the tween to the object, so that no write follows its destruction.
  Tween t = DOTween::To<float>([h] { return h->amount; },
                               [h, &writes](float v) {
                                 ++writes;
                                 h->amount = v;
                               },
                               1, 1)
                .SetLink(*go);
  world.Step(kDt);
  EXPECT_EQ(writes, 1);
  world.DestroyImmediate(go);
  world.StepFrames(4, kDt);
  EXPECT_EQ(writes, 1);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenLink, ASequenceGoesOnPastANestedTweenWhoseObjectIsGone) {
  GameObject* a = world.CreateGameObject("a");
  GameObject* b = world.CreateGameObject("b");
  Sequence s = DOTween::Sequence();
  s.Append(DOMoveX(a->transform(), 1, 0.5f).SetEase(Ease::Linear))
      .Append(DOMoveX(b->transform(), 1, 0.5f).SetEase(Ease::Linear));
  world.Step(kDt);
  world.DestroyImmediate(a);
  world.StepFrames(5, kDt);
  // Six frames are 0.75 s. The first 0.5 s belong to the missing object's tween, whose time still
  // counts, and 0.25 s of the next 0.5 s puts b at 0.5.
  EXPECT_FLOAT_EQ(b->transform().position().x, 0.5f);
  EXPECT_TRUE(s.IsActive());
  s.Rewind();  // rewinding goes past the gone object too
  EXPECT_FLOAT_EQ(b->transform().position().x, 0);
}

TEST_F(TweenLink, KillByTransformTarget) {
  GameObject* go = world.CreateGameObject("g");
  DOMove(go->transform(), {1, 1, 1}, 1);
  DOScale(go->transform(), 3, 1);
  world.Step(kDt);
  EXPECT_TRUE(DOTween::IsTweening(&go->transform()));
  // The count covers both tweens, which have the transform as their target. Passing true brings
  // them to their end values before the kill, and a second call then finds none.
  EXPECT_EQ(DOKill(go->transform(), true), 2);
  EXPECT_EQ(go->transform().position(), Vector3(1, 1, 1));
  EXPECT_EQ(go->transform().localScale(), Vector3(3));
  EXPECT_EQ(DOKill(go->transform()), 0);
}

}  // namespace
