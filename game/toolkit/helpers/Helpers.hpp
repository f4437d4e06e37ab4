#pragma once

#include <cmath>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <ranges>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/async/Task.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/World.hpp"
#include "engine/data/FieldReader.hpp"
#include "engine/platform/Random.hpp"
#include "engine/ui/EventSystem.hpp"

namespace engine {
class Camera;
class RectTransform;
}  // namespace engine

namespace Brightforge::Helpers {

// The static helper library every subsystem calls: rounding of game numbers, per-level table
// picks, random picks, hierarchy searches, repeats and delayed callbacks. The class shares its
// namespace's name: Brightforge::Helpers::Helpers, or Helpers after
// `using Brightforge::Helpers::Helpers;`.
class Helpers {
 public:
  // ---- numbers -------------------------------------------------------------------------------

  // Nearest integer, an exact half going to the even neighbour. NaN gives 0; results outside the
  // 32-bit range saturate.
  static int RoundToInt(float f);
  // Nearest multiple of `multiple`, halves to even. Throws std::invalid_argument for a multiple of 0.
  static float RoundToNearestMultiple(float value, float multiple);
  // The ties-to-even rule on a double without the integer conversion.
  static double RoundHalfToEven(double value);

  // ---- element pickers -------------------------------------------------------------------------

  // The element at `id` clamped into the sequence; the default of T for an empty one.
  template <std::ranges::input_range R>
  static auto GetClampedElement(const R& collection, int id) {
    using T = std::ranges::range_value_t<R>;
    if constexpr (std::ranges::random_access_range<R> && std::ranges::sized_range<R>) {
      return ClampedAt<T>(collection, id);
    } else {
      const std::vector<T> copy(std::ranges::begin(collection), std::ranges::end(collection));
      return ClampedAt<T>(copy, id);
    }
  }

  // The element at `id` modulo the length; the default of T for an empty list. A negative id is an
  // argument error (std::out_of_range).
  template <std::ranges::random_access_range R>
  static auto GetLoopedElement(const R& list, int id) {
    using T = std::ranges::range_value_t<R>;
    const auto count = static_cast<int>(std::ranges::size(list));
    if (count == 0) return T{};
    const int index = id % count;  // keeps the sign of id, as the positional lookup expects
    if (index < 0) throw std::out_of_range("GetLoopedElement: index must be zero or more");
    return static_cast<T>(list[static_cast<std::size_t>(index)]);
  }

  // A uniformly drawn element from the platform's global generator; the default of T, with no
  // draw, for an empty list.
  template <std::ranges::input_range R>
  static auto GetRandom(const R& list) {
    using T = std::ranges::range_value_t<R>;
    const std::vector<T> copy(std::ranges::begin(list), std::ranges::end(list));
    if (copy.empty()) return T{};
    return copy[static_cast<std::size_t>(GlobalRandomIndex(static_cast<int>(copy.size())))];
  }

  // Fisher-Yates from the end with the helper's own generator: n - 1 draws for n elements.
  template <class T>
  static void Shuffle(std::vector<T>& list) {
    int n = static_cast<int>(list.size());
    while (n > 1) {
      const int k = rng().Range(0, n);
      --n;
      std::swap(list[static_cast<std::size_t>(k)], list[static_cast<std::size_t>(n)]);
    }
  }

  // Position of the first element equal to target, or -1.
  template <std::ranges::input_range R, class U>
  static int IndexOf(const R& collection, const U& target) {
    int i = 0;
    for (const auto& e : collection) {
      if (e == target) return i;
      ++i;
    }
    return -1;
  }

  template <class T>
  static bool TryGetValue(const std::optional<T>& nullable, T& value) {
    if (nullable) {
      value = *nullable;
      return true;
    }
    value = T{};
    return false;
  }

  // Calls callback when value equals expected; returns value either way.
  template <class C, class F>
  static C Case(C value, const C& expected, F&& callback) {
    if (value == expected) std::invoke(std::forward<F>(callback));
    return value;
  }

  // ---- hierarchy -------------------------------------------------------------------------------

  // The T on the object or its nearest ancestor, the root included.
  template <class T>
  static T* FindComponentInParentRecursive(engine::Transform* startFrom) {
    for (engine::Transform* t = startFrom; t; t = t->parent()) {
      if (auto* c = t->gameObject().GetComponent<T>()) return c;
    }
    return nullptr;
  }
  template <class T>
  static bool TryGetComponentInChildren(const engine::Component* component, T*& c) {
    c = component ? component->gameObject().GetComponentInChildren<T>() : nullptr;
    return c != nullptr;
  }
  template <class T>
  static bool TryFindObjectOfType(T*& found) {
    found = engine::World::Current().FindObjectOfType<T>();
    return found != nullptr;
  }

  // A new data asset with the same field values (its fields declared with COILFIRE_FIELDS); the
  // caller owns it.
  template <class T>
  static std::unique_ptr<T> CloneSO(const T* so) {
    if (!so) return nullptr;
    nlohmann::json fields = nlohmann::json::object();
    so->WriteFields(fields);
    auto copy = std::make_unique<T>();
    engine::FieldReader reader(so->GetName() + " (clone)");
    reader.ReadObject(fields, *copy);
    copy->SetName(so->GetName() + "(Clone)");
    return copy;
  }

  // Every child is handed to deferred destruction once; they go at the end of the frame.
  static void DeleteAllChildren(engine::Transform* t);
  // The object and its active descendants; inactive descendants keep their layer.
  static void ChangeObjectLayer(engine::Transform* tr, int layer);
  static void ResetTransform(engine::Transform* transform);
  // Every descendant, each child followed by its own subtree, inactive ones included.
  static std::vector<engine::Transform*> GetFamilyTree(engine::Transform* startNode);

  // ---- camera, pointer and canvas ------------------------------------------------------------

  // The main camera, cached; looked up again once the cached one is gone.
  static engine::Camera* mainCamera();
  // Where a world point shows on a canvas, as an offset from the rectangle's centre in its units
  // (the main camera looked up afresh). Zero without a camera.
  static engine::Vector2 WorldToCanvasPosition(const engine::Vector3& worldPosition,
                                               const engine::RectTransform* canvasRectTransform);

  // Whether any UI element lies under the pointer (the first touch, else the mouse). The probe's
  // pointer record and hits stay readable until the next probe.
  static bool IsOverUI();
  static const engine::PointerEventData& eventDataCurrentPosition() { return probe().eventData; }
  static const std::vector<engine::RaycastResult>& results() { return probe().results; }

  // Does nothing outside an editor console.
  static void ClearLog() {}

  // ---- repeats ---------------------------------------------------------------------------------

  template <class F>
  static void Repeat(int count, F&& action) {
    for (int i = 0; i < count; ++i) {
      if constexpr (std::is_invocable_v<F&, int>) {
        action(i);
      } else {
        action();
      }
    }
  }

  // ---- delayed callbacks (scaled game time, on the "Async_Holder" object) -----------------------

  // Host of the delayed callbacks; it lives in the scene that was active when it was made.
  class AsyncHolder : public engine::Behaviour {
   public:
    AsyncHolder* Delay(float secs, std::function<void()> action);
    AsyncHolder* DelayFrames(int frames, std::function<void()> action);
    AsyncHolder* WaitUntil(std::function<bool()> condition, std::function<void()> action);
    bool WantsUpdate() const override { return false; }
  };

  // A reusable timed wait for one exact duration.
  struct TimedWait {
    float seconds = 0;
  };

  static AsyncHolder* Delay(float secs, std::function<void()> action);
  static AsyncHolder* DelayFrames(int frames, std::function<void()> action);
  static AsyncHolder* WaitUntil(std::function<bool()> condition, std::function<void()> action);
  static const TimedWait& GetWait(float time);

  // ---- awaitables -------------------------------------------------------------------------------

  // Completes after secs of scaled game time; tied to no object, so it completes across scene
  // loads; the run's paused flag does not stop it.
  static engine::Task<void> Delay(float secs);
  // Fire-and-forget: runs action after secs of wall-clock time, on the main thread. A failing
  // action is logged.
  static void DelayTask(float secs, std::function<void()> action);
  // Runs fn count times one after another (with 0 .. count - 1 when it takes an index), each time
  // waiting for its task; a failure stops the loop and fails the result.
  template <class F>
  static engine::Task<void> RepeatAsync(int count, F fn) {
    for (int i = 0; i < count; ++i) {
      if constexpr (std::is_invocable_v<F&, int>) {
        co_await fn(i);
      } else {
        co_await fn();
      }
    }
  }
  // Runs action once task has succeeded, without the caller waiting; a failed task is logged and
  // its action skipped.
  static void OnComplete(engine::Task<void> task, std::function<void()> action);
  // The current host, if one is alive.
  static AsyncHolder* Holder() { return asynch().Get(); }

  // The helper's own generator (used only by Shuffle), seeded from the engine's source on first
  // use so a seeded run replays its shuffles too.
  static engine::RandomGenerator& rng();

 private:
  template <class T, class R>
  static T ClampedAt(const R& list, int id) {
    const auto count = static_cast<int>(std::ranges::size(list));
    if (count == 0) return T{};
    if (id < 0) id = 0;
    if (id >= count) id = count - 1;
    return static_cast<T>(list[static_cast<std::size_t>(id)]);
  }
  struct Probe {
    engine::PointerEventData eventData;
    std::vector<engine::RaycastResult> results;
  };
  static Probe& probe();
  static int GlobalRandomIndex(int count);
  static AsyncHolder* EnsureHolder();
  static engine::Ref<AsyncHolder>& asynch();
  static std::map<float, TimedWait>& waitDictionary();
};

}  // namespace Brightforge::Helpers
