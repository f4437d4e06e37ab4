#pragma once

// The frame, in order. Every step of World::Step runs these phases one after the other:
//
//   1. Time         deltaTime, time, unscaledDeltaTime and frameCount advance
//   2. Input        pointer and key state for this frame (FramePhase::Input)
//   3. Start        Start() of every component enabled since the last frame, before its first Update
//   4. Physics      trigger enter / stay / exit (FramePhase::Physics)
//   5. Update       Update() of every started, active and enabled component, in enable order
//   6. Routines     frame-loop routines and tasks whose wait is over (FramePhase::Routines)
//   7. Tweens       running tweens advance (FramePhase::Tweens)
//   8. LateUpdate   LateUpdate() of the same components
//   9. EndOfFrame   routines waiting for the end of the frame, drawing (FramePhase::EndOfFrame)
//  10. Destruction  objects whose Destroy() was called (or whose delay ran out) are destroyed:
//                   OnDisable, OnDestroy, then freed; a requested scene load happens here.
//
// Components added during a frame run Awake/OnEnable at once and Start in the next frame.

#include <cstdint>
#include <deque>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/Time.hpp"

namespace engine {

class SceneManager;

enum class FramePhase { Input = 0, Physics, Routines, Tweens, EndOfFrame, Destruction, Count };

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The world the engine's static helpers (Time, Find..., Destroy) act on: the most recently
  // made one that is still alive.
  static World& Current();
  static World* CurrentOrNull();

  // --- objects ---
  GameObject* CreateGameObject(std::string name = "GameObject", Transform* parent = nullptr);
  void Destroy(GameObject* object, float delaySeconds = 0);
  void Destroy(Component* component, float delaySeconds = 0);
  void DestroyImmediate(GameObject* object);
  void DestroyImmediate(Component* component);
  // Keeps a root object (and its children) across scene loads.
  void DontDestroyOnLoad(GameObject* object);

  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (const auto& g : objects_) {
      if (g->pendingDestroy_ || (!includeInactive && !g->activeInHierarchy())) continue;
      for (const auto& c : g->components_) {
        if (c->pendingDestroy_) continue;
        if (!includeInactive && !c->IsEnabledSelf()) continue;
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
      }
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (const auto& g : objects_) {
      if (g->pendingDestroy_ || (!includeInactive && !g->activeInHierarchy())) continue;
      for (const auto& c : g->components_) {
        if (c->pendingDestroy_) continue;
        if (!includeInactive && !c->IsEnabledSelf()) continue;
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
      }
    }
    return out;
  }

  // Every active and enabled component that is a T, in the order they were enabled, without a
  // search of the scene: the world keeps one list per type asked for, joined on enable and left
  // on disable. Components marked for destruction are skipped, as FindObjectsOfType skips them.
  // Safe to walk while components are enabled, disabled or destroyed: the walk sees the list as it
  // was when it began, less those that left.
  template <class T>
  class LiveList;
  template <class T>
  LiveList<T> LiveComponents() {
    // The list of T in the world asked last, remembered by the world's serial (addresses repeat).
    static thread_local struct {
      std::uint64_t world = 0;
      const TypeList* list = nullptr;
    } last;
    if (last.world != serial_) last = {serial_, &TypeListFor(std::type_index(typeid(T)), &CastTo<T>)};
    return LiveList<T>(*last.list);
  }
  // The first of LiveComponents<T>(), or nothing: FindObjectOfType<T>() without the search. While
  // an object's activation goes down its components and children, those not reached yet are
  // active and enabled but not listed, so a search answers then instead.
  template <class T>
  T* FirstLive() {
    if (activating_ > 0) return FindObjectOfType<T>();
    for (T* t : LiveComponents<T>()) return t;
    return nullptr;
  }

  GameObject* FindWithTag(std::string_view tag) const;
  std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
  GameObject* Find(std::string_view name) const;  // active objects only
  std::vector<GameObject*> RootObjects() const;
  std::size_t ObjectCount() const { return objects_.size(); }

  // --- the loop ---
  void Step(float deltaSeconds = kFixedStep);
  void StepFrames(int frames, float deltaSeconds = kFixedStep);
  static constexpr float kFixedStep = 1.0f / 60.0f;
  const TimeState& time() const { return time_; }

  // Engine services (physics, tweens, input, audio, ...) hook into the phases of the frame.
  void OnPhase(FramePhase phase, std::function<void()> step);

  // One instance per world of an engine service, made on first use and destroyed after every
  // object when the world ends.
  template <class T>
  T& Service() {
    auto& last = LastService<T>();
    if (last.world == serial_ && !shuttingDown_) return *last.service;
    T* raw = FindService<T>();
    if (!raw) {
      auto owned = std::make_shared<T>(*this);
      raw = owned.get();
      services_[std::type_index(typeid(T))] = {raw};
      serviceOrder_.push_back(std::shared_ptr<void>(owned, raw));
      if (!shuttingDown_) last = {serial_, raw};
    }
    return *raw;
  }
  template <class T>
  T* FindService() const {
    auto& last = LastService<T>();
    if (last.world == serial_ && !shuttingDown_) return last.service;
    auto it = services_.find(std::type_index(typeid(T)));
    if (it == services_.end()) return nullptr;
    T* raw = static_cast<T*>(it->second.ptr);
    if (!shuttingDown_) last = {serial_, raw};
    return raw;
  }

  SceneManager& scenes() { return *scenes_; }
  RoutineScheduler& routines() { return routines_; }

  // --- application ---
  void SetApplicationPaused(bool paused);
  void SetApplicationFocus(bool focused);
  bool applicationPaused() const { return appPaused_; }
  // Raised once when the application is quitting cleanly (before objects go away).
  Event<> applicationQuitting;
  void Quit();

  // Raised first when the world is torn down, while every object still exists (pending tasks
  // are cancelled here).
  Event<> tearingDown;

  // Called while tearing down: every object in every scene is going away.
  bool shuttingDown() const { return shuttingDown_; }

  // Used by SceneManager.
  void DestroySceneObjects(int sceneHandle, bool immediate);
  void SetCreationScene(int sceneHandle) { creationScene_ = sceneHandle; }
  int creationScene() const { return creationScene_; }
  static constexpr int kDontDestroyOnLoadScene = -1;

 private:
  friend class GameObject;
  friend class Component;
  friend class Behaviour;

  struct ServiceSlot {
    void* ptr;
  };
  // The last world that answered for a service type, and its service: most asks come from one
  // world frame after frame. A world's services live as long as it does; while it is torn down
  // the map answers.
  template <class T>
  struct LastServiceOf {
    std::uint64_t world = 0;
    T* service = nullptr;
  };
  template <class T>
  static LastServiceOf<T>& LastService() {
    static LastServiceOf<T> last;
    return last;
  }
  struct TypeListEntry {
    Component* component;  // null once it left
    void* typed;           // the component as the list's type
  };
  struct TypeList {
    void* (*cast)(Component*);
    std::vector<TypeListEntry> entries;
    bool holes = false;
  };
  template <class T>
  static void* CastTo(Component* c) {
    return dynamic_cast<T*>(c);
  }
  static bool IsGoingAway(const Component& c) { return c.pendingDestroy_ || c.gameObject_->pendingDestroy_; }
  TypeList& TypeListFor(std::type_index type, void* (*cast)(Component*));
  const std::vector<std::uint32_t>& TypeListsOf(Component& c);
  void JoinTypeLists(Component& c);
  void LeaveTypeLists(Component& c);
  void CompactTypeLists();
  struct TimedDestroy {
    float due;
    Ref<Object> target;
    bool isComponent;
  };

  void RefreshComponent(Component& c);
  void AddToStart(Component& c);
  void AddToUpdate(Component& c);
  void RemoveFromLists(Component& c);
  void RunStartPhase();
  void RunUpdatePhase(bool late);
  void RunDestructionPoint();
  void RunPhase(FramePhase phase);
  void CompactLists();

  void MarkForDestroy(GameObject& g);
  void DestroyNow(GameObject& g);
  void DestroyComponentNow(Component& c);
  void DisableAndDestroyCallbacks(GameObject& g);
  void RunDestroyCallbacks(Component& c);
  void TellEnabledComponents(const char* what, void (Component::*fn)(bool), bool value);
  void SafeCall(Component& c, const char* what, void (Component::*fn)());

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Component*> startQueue_;
  std::vector<Component*> updatables_;
  bool updatablesDirty_ = false;
  // Weak: an object queued here may still be destroyed at once (a scene load) before the queue drains.
  std::vector<Ref<GameObject>> destroyQueue_;
  std::vector<Ref<Component>> componentDestroyQueue_;
  std::vector<TimedDestroy> timedDestroys_;
  // A deque: a service made during a phase step may add its own step without moving the running one.
  std::deque<std::function<void()>> phases_[static_cast<int>(FramePhase::Count)];
  std::map<std::type_index, ServiceSlot> services_;
  std::vector<std::unique_ptr<TypeList>> typeLists_;
  std::unordered_map<std::type_index, std::uint32_t> typeListIds_;
  // For each concrete component type met so far, the lists it belongs to.
  std::unordered_map<std::type_index, std::vector<std::uint32_t>> typeListsOfType_;
  bool typeListHoles_ = false;
  int activating_ = 0;    // activations under way (GameObject::UpdateActiveInHierarchy)
  std::uint64_t serial_;  // unique to this world in the process
  std::vector<std::shared_ptr<void>> serviceOrder_;
  std::unique_ptr<SceneManager> scenes_;
  RoutineScheduler routines_;
  TimeState time_;
  World* previous_ = nullptr;
  int creationScene_ = 0;
  bool appPaused_ = false;
  bool shuttingDown_ = false;
  bool quitRaised_ = false;
};

template <class T>
class World::LiveList {
 public:
  class iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = T*;
    using difference_type = std::ptrdiff_t;
    using pointer = T**;
    using reference = T*;
    iterator(const TypeList* list, std::size_t i, std::size_t end) : list_(list), i_(i), end_(end) { Skip(); }
    T* operator*() const { return static_cast<T*>(list_->entries[i_].typed); }
    iterator& operator++() {
      ++i_;
      Skip();
      return *this;
    }
    bool operator==(const iterator& o) const { return i_ == o.i_; }
    bool operator!=(const iterator& o) const { return i_ != o.i_; }

   private:
    void Skip() {
      while (i_ < end_) {
        const Component* c = list_->entries[i_].component;
        if (c && !World::IsGoingAway(*c)) return;
        ++i_;
      }
    }
    const TypeList* list_;
    std::size_t i_, end_;
  };
  explicit LiveList(const TypeList& list) : list_(&list), end_(list.entries.size()) {}
  iterator begin() const { return iterator(list_, 0, end_); }
  iterator end() const { return iterator(list_, end_, end_); }
  std::vector<T*> ToVector() const { return std::vector<T*>(begin(), end()); }

 private:
  const TypeList* list_;
  std::size_t end_;
};

// Static forms that act on World::Current().
inline GameObject* Instantiate(std::string name = "GameObject", Transform* parent = nullptr) {
  return World::Current().CreateGameObject(std::move(name), parent);
}
inline void Destroy(GameObject* object, float delay = 0) { World::Current().Destroy(object, delay); }
inline void Destroy(Component* component, float delay = 0) { World::Current().Destroy(component, delay); }
inline void DestroyImmediate(GameObject* object) { World::Current().DestroyImmediate(object); }
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  return World::Current().FindObjectOfType<T>(includeInactive);
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  return World::Current().FindObjectsOfType<T>(includeInactive);
}

}  // namespace engine
