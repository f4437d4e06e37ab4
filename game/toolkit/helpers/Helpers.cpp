/*
 * Implements the non-template helpers: rounding, hierarchy edits, pointer and canvas queries, and
 * delayed callbacks. Callbacks on game time or frames go through EnsureHolder, which finds or
 * creates one host object, and run there as routines. DelayTask and OnComplete use detached tasks
 * instead and need no host. Both routes finish in RunAction, which logs what an action throws. The
 * camera, probe, host, wait table and generator are function-local statics, created on first use
 * and shared by all callers.
 */
#include "game/toolkit/helpers/Helpers.hpp"

#include <climits>
#include <cmath>
#include <exception>

#include "engine/async/TaskScheduler.hpp"
#include "engine/camera/Camera.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/RectTransform.hpp"

namespace Brightforge::Helpers {

double Helpers::RoundHalfToEven(double v) {
  if (std::isnan(v)) return v;
  double integer = 0;
  const double fraction = std::modf(v, &integer);
  if (v >= 0) {
    // Exact halves are settled before the general case because floor(v + 0.5) would send 2.5 to 3.
    // Here 2.5 splits into 2 and 0.5, and the even 2 is kept, while 3.5 moves on to 4. The
    // negative branch mirrors this: -2.5 gives -2 and -3.5 gives -4.
    if (fraction == 0.5) return std::fmod(integer, 2.0) == 0 ? integer : integer + 1;
    return std::floor(v + 0.5);
  }
  if (fraction == -0.5) return std::fmod(integer, 2.0) == 0 ? integer : integer - 1;
  return std::ceil(v - 0.5);
}

int Helpers::RoundToInt(float f) {
  if (std::isnan(f)) return 0;
  const double r = RoundHalfToEven(static_cast<double>(f));
  // The limits are tested while the value is still a double, since casting one outside the int
  // range is undefined. Infinities end up here too.
  if (r >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (r <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(r);
}

float Helpers::RoundToNearestMultiple(float value, float multiple) {
  if (multiple == 0) throw std::invalid_argument("RoundToNearestMultiple: multiple must not be 0");
  if (std::fmod(value, multiple) == 0) return value;
  const float quotient = value / multiple;
  // The quotient is what gets rounded, so its halves decide ties: with a multiple of 5, 7.5 gives
  // 1.5, then 2, then 10, and 12.5 gives 2.5, then 2, then 10 as well.
  return static_cast<float>(RoundHalfToEven(static_cast<double>(quotient)) * static_cast<double>(multiple));
}

int Helpers::GlobalRandomIndex(int count) { return engine::Random::Range(0, count); }

engine::RandomGenerator& Helpers::rng() {
  // The first call takes one draw from engine::Random for the seed, which shifts the draws that
  // follow there; later calls take none.
  static engine::RandomGenerator generator{engine::Random::Range(INT_MIN, INT_MAX)};
  return generator;
}

void Helpers::DeleteAllChildren(engine::Transform* t) {
  if (!t) return;
  // Walks a copy, so the loop doesn't depend on the live child list while children are being
  // handed over for destruction.
  const std::vector<engine::Transform*> children = t->ChildrenCopy();
  for (engine::Transform* c : children) t->gameObject().world().Destroy(&c->gameObject());
}

namespace {
void SetLayerOfActive(engine::Transform& t, int layer) {
  for (engine::Transform* c : t.children()) {
    // Skips the whole subtree of an inactive child, not just the child itself.
    if (!c->gameObject().activeInHierarchy()) continue;
    c->gameObject().SetLayer(layer);
    SetLayerOfActive(*c, layer);
  }
}

void CollectFamily(engine::Transform& t, std::vector<engine::Transform*>& out) {
  for (engine::Transform* c : t.children()) {
    out.push_back(c);
    CollectFamily(*c, out);
  }
}
}  // namespace

void Helpers::ChangeObjectLayer(engine::Transform* tr, int layer) {
  if (!tr) return;
  // The starting object gets the layer even when it is inactive; in that case none of its
  // descendants counts as active in the hierarchy, so it is the only one changed.
  tr->gameObject().SetLayer(layer);
  SetLayerOfActive(*tr, layer);
}

void Helpers::ResetTransform(engine::Transform* transform) {
  if (!transform) return;
  transform->SetLocalPosition({0, 0, 0});
  transform->SetLocalRotation(engine::Quaternion(1, 0, 0, 0));
  transform->SetLocalScale({1, 1, 1});
}

std::vector<engine::Transform*> Helpers::GetFamilyTree(engine::Transform* startNode) {
  std::vector<engine::Transform*> out;
  if (startNode) CollectFamily(*startNode, out);
  return out;
}

engine::Camera* Helpers::mainCamera() {
  static engine::Ref<engine::Camera> cam;
  // While the cached camera lives, a change of main camera goes unnoticed here;
  // WorldToCanvasPosition asks for the current one instead.
  if (!cam) cam.Reset(engine::Camera::main());
  return cam.Get();
}

engine::Vector2 Helpers::WorldToCanvasPosition(const engine::Vector3& worldPosition,
                                               const engine::RectTransform* canvasRectTransform) {
  const engine::Camera* camera = engine::Camera::main();
  if (!camera || !canvasRectTransform) {
    engine::Log::Warning("WorldToCanvasPosition: needs a main camera and a canvas rectangle");
    return {0, 0};
  }
  const engine::Vector3 v = camera->WorldToViewportPoint(worldPosition);
  const engine::Vector2 size = canvasRectTransform->size();
  // Moves the origin from the corner to the centre: on a canvas 800 wide, a viewport x of 0.75
  // gives 600 - 400 = 200, and 0.5 gives 0.
  return {v.x * size.x - size.x * 0.5f, v.y * size.y - size.y * 0.5f};
}

Helpers::Probe& Helpers::probe() {
  static Probe p;
  return p;
}

bool Helpers::IsOverUI() {
  Probe& p = probe();
  p.eventData = engine::PointerEventData();
  if (engine::Input::touchCount() > 0) {
    p.eventData.position = engine::Input::GetTouch(0).position;
  } else {
    const engine::Vector3 mouse = engine::Input::mousePosition();
    p.eventData.position = {mouse.x, mouse.y};
  }
  p.results = engine::EventSystem::current().RaycastAll(p.eventData.position);
  return !p.results.empty();
}

// ---- delayed callbacks ------------------------------------------------------------------------

namespace {
// A failing action is reported and dropped; it never ends the game.
void RunAction(const std::function<void()>& action, const char* what) {
  if (!action) return;
  try {
    action();
  } catch (const std::exception& e) {
    engine::Log::Error("Helpers.", what, ": the delayed action threw: ", e.what());
  } catch (...) {
    engine::Log::Error("Helpers.", what, ": the delayed action threw an unknown error");
  }
}

// The coroutine keeps wait as a reference, so the referenced object must outlive the caller.
// Entries from GetWait do: std::map doesn't move its nodes on insertion, and nothing here erases
// them. The action is taken by value for the same reason.
engine::Routine TimedRoutine(const Helpers::TimedWait& wait, std::function<void()> action) {
  co_await engine::WaitForSeconds(wait.seconds);
  RunAction(action, "Delay");
}

engine::Routine FrameRoutine(int frames, std::function<void()> action) {
  // With a count of zero or less the loop is skipped and the action runs without waiting for a
  // frame.
  while (frames > 0) {
    co_await engine::NextFrame();
    --frames;
  }
  RunAction(action, "DelayFrames");
}

engine::Routine ConditionRoutine(std::function<bool()> condition, std::function<void()> action) {
  // An empty condition counts as already met.
  if (condition) co_await engine::WaitUntil(std::move(condition));
  RunAction(action, "WaitUntil");
}
}  // namespace

engine::Ref<Helpers::AsyncHolder>& Helpers::asynch() {
  static engine::Ref<AsyncHolder> holder;
  return holder;
}

std::map<float, Helpers::TimedWait>& Helpers::waitDictionary() {
  static std::map<float, TimedWait> waits;
  return waits;
}

const Helpers::TimedWait& Helpers::GetWait(float time) {
  auto& waits = waitDictionary();
  auto it = waits.find(time);
  if (it == waits.end()) it = waits.emplace(time, TimedWait{time}).first;
  return it->second;
}

Helpers::AsyncHolder* Helpers::EnsureHolder() {
  AsyncHolder* holder = asynch().Get();
  // A host already marked for destruction is passed over and replaced, so that no callback is
  // started on an object about to go.
  if (holder && !holder->gameObject().IsPendingDestroy()) return holder;
  engine::GameObject* host = engine::World::Current().CreateGameObject("Async_Holder");
  holder = host->AddComponent<AsyncHolder>();
  asynch().Reset(holder);
  return holder;
}

Helpers::AsyncHolder* Helpers::AsyncHolder::Delay(float secs, std::function<void()> action) {
  // Each call starts its own routine, so chained calls run side by side: in Delay(1, a)->Delay(2,
  // b), b is due 2 seconds after the call, not 3.
  StartRoutine(TimedRoutine(GetWait(secs), std::move(action)));
  return this;
}

Helpers::AsyncHolder* Helpers::AsyncHolder::DelayFrames(int frames, std::function<void()> action) {
  StartRoutine(FrameRoutine(frames, std::move(action)));
  return this;
}

Helpers::AsyncHolder* Helpers::AsyncHolder::WaitUntil(std::function<bool()> condition, std::function<void()> action) {
  StartRoutine(ConditionRoutine(std::move(condition), std::move(action)));
  return this;
}

engine::Task<void> Helpers::Delay(float secs) { co_await engine::Delay(secs); }

namespace {
engine::Task<void> WallClockDelay(float secs, std::function<void()> action) {
  // The wait is given in milliseconds, so 1.5 seconds becomes 1500.
  co_await engine::DelayRealtime(static_cast<double>(secs) * 1000.0);
  RunAction(action, "DelayTask");
}

engine::Task<void> Continue(engine::Task<void> task, std::function<void()> action) {
  try {
    co_await std::move(task);
  } catch (const engine::OperationCanceledException&) {
    co_return;
  } catch (const std::exception& e) {
    engine::Log::Error("Helpers.OnComplete: the awaited task failed: ", e.what());
    co_return;
  } catch (...) {
    engine::Log::Error("Helpers.OnComplete: the awaited task failed");
    co_return;
  }
  // Kept outside the try block, so an error from the action is reported as the action's own and
  // not as a failure of the task.
  RunAction(action, "OnComplete");
}
}  // namespace

// No owner: a wall-clock wait that the caller's action guards for itself.
void Helpers::DelayTask(float secs, std::function<void()> action) { WallClockDelay(secs, std::move(action)).Forget(); }

void Helpers::OnComplete(engine::Task<void> task, std::function<void()> action) {
  // No owner: it lives exactly as long as the task it continues.
  Continue(std::move(task), std::move(action)).Forget();
}

Helpers::AsyncHolder* Helpers::Delay(float secs, std::function<void()> action) {
  return EnsureHolder()->Delay(secs, std::move(action));
}

Helpers::AsyncHolder* Helpers::DelayFrames(int frames, std::function<void()> action) {
  return EnsureHolder()->DelayFrames(frames, std::move(action));
}

Helpers::AsyncHolder* Helpers::WaitUntil(std::function<bool()> condition, std::function<void()> action) {
  return EnsureHolder()->WaitUntil(std::move(condition), std::move(action));
}

}  // namespace Brightforge::Helpers
