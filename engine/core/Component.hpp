#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/async/Task.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"

namespace engine {

class GameObject;
class Transform;
class World;
class Collider;

// Something attached to a GameObject. Callbacks are virtual and optional; the World calls them
// in the frame order written down in World.hpp.
class Component : public Object {
 public:
  ~Component() override = default;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  World& world() const;
  const std::string& tag() const;
  bool CompareTag(std::string_view tag) const;

  template <class T>
  T* GetComponent() const;

  // Enabled flag of behaviours (and of colliders, renderers); plain components are always on.
  virtual bool IsEnabledSelf() const { return true; }
  // Active in the hierarchy and enabled: the component receives updates and contacts.
  bool isActiveAndEnabled() const { return enabledState_; }
  // Destroy() was called on it or its object; it goes at the end of the frame.
  bool IsPendingDestroy() const;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerStay(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  // Which trigger callbacks its class overrides (kHearsEnter, kHearsStay, kHearsExit), so that
  // contacts pass by the components that would only run the empty ones. Colliders hear none.
  static constexpr std::uint8_t kHearsEnter = 1, kHearsStay = 2, kHearsExit = 4;
  std::uint8_t triggerCallbacks() const { return triggerCallbacks_; }

  // Whether Update/LateUpdate are worth calling; components that never update say false so the
  // loop skips them.
  virtual bool WantsUpdate() const { return true; }

  // Subscriptions owned by the component: a handler (a callable, or a method of the component)
  // stays subscribed until the component is disabled (ListenWhileEnabled, from OnEnable) or
  // destroyed (Listen). Nothing to remove by hand, and an event never calls a gone component.
  template <class... Args, class F>
  void ListenWhileEnabled(Event<Args...>& event, F&& handler) {
    Own(event.Subscribe(Bind<Args...>(std::forward<F>(handler))), true);
  }
  template <class... Args, class F>
  void Listen(Event<Args...>& event, F&& handler) {
    Own(event.Subscribe(Bind<Args...>(std::forward<F>(handler))), false);
  }

  // Starts a task owned by the component: `start` makes it (a coroutine call, such as
  // [this] { return Run(); }). Once the component is destroyed the task ends, silently, at its
  // next resumption; the code after an await never runs on a gone component.
  template <class F>
  void StartTask(F&& start) {
    detail::SetPendingTaskOwner(this);
    Task<void> task = std::forward<F>(start)();
    detail::SetPendingTaskOwner(nullptr);
    task.Forget();
  }

 protected:
  Component() = default;
  // Re-evaluates enabled state after the enabled flag changed.
  void RefreshEnabled();

 private:
  friend class GameObject;
  friend class World;

  // An override shows as a member of a class below Component; anything unclear (overloads, a
  // hidden override) counts as one.
  template <class T>
  static constexpr std::uint8_t TriggerCallbacksOf() {
    if constexpr (std::is_base_of_v<Collider, T>) {
      return 0;  // its trigger callbacks are final and empty
    } else {
      using Inherited = void (Component::*)(Collider&);
      std::uint8_t hears = 0;
      if (!requires { requires std::is_same_v<decltype(&T::OnTriggerEnter), Inherited>; }) hears |= kHearsEnter;
      if (!requires { requires std::is_same_v<decltype(&T::OnTriggerStay), Inherited>; }) hears |= kHearsStay;
      if (!requires { requires std::is_same_v<decltype(&T::OnTriggerExit), Inherited>; }) hears |= kHearsExit;
      return hears;
    }
  }

  struct OwnedSubscriptions {
    std::vector<Subscription> whileEnabled;
    std::vector<Subscription> whileAlive;
  };
  template <class... Args, class F>
  std::function<void(Args...)> Bind(F&& handler) {
    if constexpr (std::is_member_function_pointer_v<std::decay_t<F>>) {
      using Class = typename MemberClass<std::decay_t<F>>::type;
      return [self = static_cast<Class*>(this), handler](Args... args) { (self->*handler)(args...); };
    } else {
      return std::function<void(Args...)>(std::forward<F>(handler));
    }
  }
  template <class M>
  struct MemberClass;
  template <class R, class C, class... P>
  struct MemberClass<R (C::*)(P...)> {
    using type = C;
  };
  template <class R, class C, class... P>
  struct MemberClass<R (C::*)(P...) const> {
    using type = const C;
  };
  void Own(Subscription subscription, bool whileEnabled);
  // Ends the subscriptions of the disabled (or, with `destroyed`, every) kind.
  void EndSubscriptions(bool destroyed);
  std::unique_ptr<OwnedSubscriptions> subscriptions_;

  GameObject* gameObject_ = nullptr;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledState_ = false;
  bool destroyed_ = false;  // OnDestroy has run
  bool pendingDestroy_ = false;
  std::uint8_t triggerCallbacks_ = kHearsEnter | kHearsStay | kHearsExit;
  int updateIndex_ = -1;
  int startIndex_ = -1;
  // (type list, index in it) of each of the world's per-type lists that holds this component.
  PooledVector<std::pair<std::uint32_t, std::uint32_t>> typeSlots_;
};

// A component with an enabled flag (the game's scripts derive from this).
class Behaviour : public Component {
 public:
  bool enabled() const { return enabled_; }
  void SetEnabled(bool value);
  bool IsEnabledSelf() const override { return enabled_; }

  // Frame-loop routines hosted by this behaviour (see Routine.hpp).
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();
  // co_await Nested(SomeRoutine()) inside a routine runs it to its end first.
  detail::RoutineAwait Nested(Routine routine);

 private:
  bool enabled_ = true;
};

}  // namespace engine
