/*
 * Runs one world's frame and owns its objects from creation to freeing. RefreshComponent turns a
 * change of active or enabled state into Awake, OnEnable or OnDisable and keeps the start queue,
 * the update list and the type lists in step with it. Those lists are walked by index while
 * callbacks run, so a departing component leaves a null hole, and CompactLists closes the holes in
 * the update and type lists at the end of Step. Destroy only marks and queues; RunDestructionPoint
 * later runs the callbacks and frees the memory.
 */
#include "engine/core/World.hpp"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <exception>

#include "engine/core/ComponentsEpoch.hpp"
#include "engine/core/Log.hpp"
#include "engine/scene/SceneManager.hpp"

namespace engine {
namespace {
World* g_current = nullptr;
}

// Members are built in declaration order, so SceneManager gets a World whose routines_, time_ and
// serial_ are not set up yet: its constructor may keep the reference but not use those.
World::World() : scenes_(std::make_unique<SceneManager>(*this)), routines_(*this) {
  // The first world gets serial 1, because 0 in the per-type caches of Service and LiveComponents
  // means that no world has answered yet.
  static std::atomic<std::uint64_t> lastSerial{0};
  serial_ = ++lastSerial;
  previous_ = g_current;
  g_current = this;
}

World::~World() {
  // From here on service lookups skip the per-type cache and ask services_, so they stop answering
  // once that map is cleared.
  shuttingDown_ = true;
  tearingDown.Raise();
  // Roots first; DestroyNow takes the children with them.
  while (!objects_.empty()) {
    // Each pass removes at least this root from objects_, and objects created by teardown
    // callbacks are picked up by a later pass.
    GameObject* root = objects_.back().get();
    while (root->transform_.parent()) root = &root->transform_.parent()->gameObject();
    root->pendingDestroy_ = true;
    DestroyNow(*root);
  }
  routines_.DestroyAll();
  // Newest first. A service that asks for another in its constructor is pushed after it, so it is
  // also released before the one it depends on.
  for (auto it = serviceOrder_.rbegin(); it != serviceOrder_.rend(); ++it) it->reset();
  serviceOrder_.clear();
  services_.clear();
  scenes_.reset();
  if (g_current == this) g_current = previous_;
}

World& World::Current() {
  if (!g_current) {
    Log::Error("No engine::World exists; make one before using the engine");
    std::terminate();
  }
  return *g_current;
}

World* World::CurrentOrNull() { return g_current; }

GameObject* World::CreateGameObject(std::string name, Transform* parent) {
  std::unique_ptr<GameObject> owned(new GameObject(*this, std::move(name)));
  GameObject* g = owned.get();
  // Must equal the slot the object is about to take: DestroyNow finds the owning pointer through
  // this index.
  g->worldIndex_ = objects_.size();
  g->sceneHandle_ = creationScene_;
  objects_.push_back(std::move(owned));
  if (parent) g->transform_.SetParent(parent, false);
  return g;
}

void World::DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  if (object->transform_.parent()) {
    Log::Warning("DontDestroyOnLoad only works for root objects; '", object->name(), "' has a parent");
    return;
  }
  // Marking the root is enough, since DestroySceneObjects compares the handles of roots only and
  // children share their root's fate.
  object->sceneHandle_ = kDontDestroyOnLoadScene;
}

// Marks the whole subtree at once, so searches and live lists skip it from this moment although it
// is freed later.
void World::MarkForDestroy(GameObject& g) {
  g.pendingDestroy_ = true;
  for (Transform* c : g.transform_.children()) MarkForDestroy(c->gameObject());
}

void World::Destroy(GameObject* object, float delaySeconds) {
  if (!object || object->pendingDestroy_) return;
  if (delaySeconds > 0) {
    // A delayed request does not mark the object: it stays findable until due, and an immediate
    // Destroy can still overtake it. With time 10 and delay 0.5 it falls due at 10.5.
    timedDestroys_.push_back({static_cast<float>(time_.time) + delaySeconds, Ref<Object>(object), false});
    return;
  }
  MarkForDestroy(*object);
  destroyQueue_.push_back(object);
}

void World::Destroy(Component* component, float delaySeconds) {
  if (!component || component->pendingDestroy_) return;
  if (delaySeconds > 0) {
    timedDestroys_.push_back({static_cast<float>(time_.time) + delaySeconds, Ref<Object>(component), true});
    return;
  }
  // Only the flag changes here. The component stays in the update list and keeps getting its
  // callbacks until the destruction point.
  component->pendingDestroy_ = true;
  componentDestroyQueue_.push_back(component);
}

void World::DestroyImmediate(GameObject* object) {
  // Tests destroying_ rather than pendingDestroy_, so an object already queued can still be
  // destroyed now; its weak queue entry then reads as null.
  if (!object || object->destroying_) return;
  MarkForDestroy(*object);
  DestroyNow(*object);
}

void World::DestroyImmediate(Component* component) {
  if (!component || component->destroyed_) return;
  component->pendingDestroy_ = true;
  DestroyComponentNow(*component);
}

void World::SafeCall(Component& c, const char* what, void (Component::*fn)()) {
  // Taken before the call because the callback may destroy c; afterwards the name is read only if
  // this id is still alive.
  const ObjectId id = c.Id();
  try {
    (c.*fn)();
  } catch (const std::exception& e) {
    Log::Error(what, " of '", Object::IsAlive(id) ? c.gameObject().name() : std::string("<destroyed>"),
               "' threw: ", e.what());
  } catch (...) {
    Log::Error(what, " threw an unknown error");
  }
}

void World::RefreshComponent(Component& c) {
  if (c.destroyed_) return;
  const Ref<Component> ref(&c);
  GameObject& g = *c.gameObject_;
  if (g.activeInHierarchy_ && !c.awoken_) {
    // Set before the call, so a refresh triggered from inside Awake does not run it twice. Awake
    // needs only an active object, even when the component itself is disabled.
    c.awoken_ = true;
    SafeCall(c, "Awake", &Component::Awake);
    if (!ref || c.destroyed_) return;
  }
  // Worked out after Awake, which may have switched the component or its object off.
  const bool want = g.activeInHierarchy_ && c.IsEnabledSelf();
  if (want && !c.enabledState_) {
    // State and lists are updated before OnEnable, so a callback that disables the component again
    // finds it enabled and takes the other branch properly.
    c.enabledState_ = true;
    JoinTypeLists(c);
    // The first enable queues for Start, and RunStartPhase moves it on to the update list; later
    // enables go there directly.
    if (!c.started_)
      AddToStart(c);
    else
      AddToUpdate(c);
    SafeCall(c, "OnEnable", &Component::OnEnable);
  } else if (!want && c.enabledState_) {
    c.enabledState_ = false;
    LeaveTypeLists(c);
    RemoveFromLists(c);
    SafeCall(c, "OnDisable", &Component::OnDisable);
    c.EndSubscriptions(false);
  }
}

void World::AddToStart(Component& c) {
  // An index of -1 means not queued, so a component holds at most one slot.
  if (c.startIndex_ >= 0) return;
  c.startIndex_ = static_cast<int>(startQueue_.size());
  startQueue_.push_back(&c);
}

void World::AddToUpdate(Component& c) {
  if (c.updateIndex_ >= 0 || !c.WantsUpdate()) return;
  c.updateIndex_ = static_cast<int>(updatables_.size());
  updatables_.push_back(&c);
}

void World::RemoveFromLists(Component& c) {
  if (c.updateIndex_ >= 0) {
    // Nulled instead of erased: a phase may be walking this vector, and erasing would shift the
    // indices stored in other components.
    updatables_[static_cast<std::size_t>(c.updateIndex_)] = nullptr;
    c.updateIndex_ = -1;
    updatablesDirty_ = true;
  }
  if (c.startIndex_ >= 0) {
    startQueue_[static_cast<std::size_t>(c.startIndex_)] = nullptr;
    c.startIndex_ = -1;
  }
}

void World::OnPhase(FramePhase phase, std::function<void()> step) {
  phases_[static_cast<int>(phase)].push_back(std::move(step));
}

void World::RunPhase(FramePhase phase) {
  auto& steps = phases_[static_cast<int>(phase)];
  // The size is read again on each turn, so a step added to this phase while it runs is also run
  // in this pass.
  for (std::size_t i = 0; i < steps.size(); ++i) {
    try {
      steps[i]();
    } catch (const std::exception& e) {
      Log::Error("engine phase ", static_cast<int>(phase), " threw: ", e.what());
    }
  }
}

void World::RunStartPhase() {
  // Fixed up front: components enabled by a Start call land behind n and wait for the next frame.
  const std::size_t n = startQueue_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = startQueue_[i];
    if (!c) continue;
    // The slot is given up and started_ set before the call, so a component that disables and
    // re-enables itself in Start joins the update list instead of queueing again.
    startQueue_[i] = nullptr;
    c->startIndex_ = -1;
    c->started_ = true;
    const Ref<Component> ref(c);
    SafeCall(*c, "Start", &Component::Start);
    if (ref && c->enabledState_) AddToUpdate(*c);
  }
  // Drops the handled part and renumbers the rest. With n = 3 and two late arrivals at 3 and 4,
  // those two end up at 0 and 1.
  startQueue_.erase(startQueue_.begin(), startQueue_.begin() + static_cast<std::ptrdiff_t>(n));
  for (std::size_t i = 0; i < startQueue_.size(); ++i)
    if (startQueue_[i]) startQueue_[i]->startIndex_ = static_cast<int>(i);
}

void World::RunUpdatePhase(bool late) {
  // Components joining during the walk are not visited by it, but LateUpdate takes a new count and
  // so includes those that joined during Update.
  const std::size_t n = updatables_.size();
  auto fn = late ? &Component::LateUpdate : &Component::Update;
  const char* what = late ? "LateUpdate" : "Update";
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = updatables_[i];
    if (c) SafeCall(*c, what, fn);
  }
}

// The id is the list's position in typeLists_, and lists are never removed. Each is held by
// pointer, so the address LiveComponents remembers survives growth of the vector.
World::TypeList& World::TypeListFor(std::type_index type, void* (*cast)(Component*)) {
  auto it = typeListIds_.find(type);
  if (it != typeListIds_.end()) return *typeLists_[it->second];
  const auto id = static_cast<std::uint32_t>(typeLists_.size());
  typeListIds_.emplace(type, id);
  auto list = std::make_unique<TypeList>();
  list->cast = cast;
  typeLists_.push_back(std::move(list));
  typeListsOfType_.clear();  // every concrete type may belong to the new list too
  // The one search: what is already enabled joins now, later ones on enable.
  TypeList& made = *typeLists_.back();
  // Components enabled before the list existed enter in objects_ order, not in the order they were
  // enabled.
  for (const auto& g : objects_)
    for (const auto& c : g->components_)
      if (c->enabledState_)
        if (void* typed = cast(c.get())) {
          c->typeSlots_.emplace_back(id, static_cast<std::uint32_t>(made.entries.size()));
          made.entries.push_back({c.get(), typed});
        }
  return made;
}

// Casts are tried once per concrete type and the answer is kept until TypeListFor adds a list and
// clears it.
const std::vector<std::uint32_t>& World::TypeListsOf(Component& c) {
  const std::type_index type(typeid(c));
  auto it = typeListsOfType_.find(type);
  if (it != typeListsOfType_.end()) return it->second;
  std::vector<std::uint32_t> ids;
  for (std::uint32_t i = 0; i < typeLists_.size(); ++i)
    if (typeLists_[i]->cast(&c)) ids.push_back(i);
  return typeListsOfType_.emplace(type, std::move(ids)).first->second;
}

void World::JoinTypeLists(Component& c) {
  // Existing slots mean the component has already joined; joining again would list it twice.
  if (typeLists_.empty() || !c.typeSlots_.empty()) return;
  for (std::uint32_t id : TypeListsOf(c)) {
    TypeList& list = *typeLists_[id];
    c.typeSlots_.emplace_back(id, static_cast<std::uint32_t>(list.entries.size()));
    list.entries.push_back({&c, list.cast(&c)});
  }
}

void World::LeaveTypeLists(Component& c) {
  for (const auto& [id, index] : c.typeSlots_) {
    TypeList& list = *typeLists_[id];
    // The entry stays in place so that running iterators keep their positions; they skip a null
    // component.
    list.entries[index].component = nullptr;
    list.holes = true;
  }
  if (!c.typeSlots_.empty()) typeListHoles_ = true;
  c.typeSlots_.clear();
}

// Between frames, when nothing walks a list: the holes left by departed components close.
void World::CompactTypeLists() {
  if (!typeListHoles_) return;
  typeListHoles_ = false;
  for (std::uint32_t id = 0; id < typeLists_.size(); ++id) {
    TypeList& list = *typeLists_[id];
    if (!list.holes) continue;
    list.holes = false;
    std::size_t w = 0;
    for (std::size_t r = 0; r < list.entries.size(); ++r) {
      const TypeListEntry e = list.entries[r];
      if (!e.component) continue;
      // Until the first hole, entries do not move and their slots are right. For A, hole, B, the
      // entry B moves from 2 to 1 and its slot for this list must follow.
      if (w != r)
        for (auto& slot : e.component->typeSlots_)
          if (slot.first == id) slot.second = static_cast<std::uint32_t>(w);
      list.entries[w++] = e;
    }
    list.entries.resize(w);
  }
}

// Call only when no walk over these lists is under way, since entries change position.
void World::CompactLists() {
  CompactTypeLists();
  if (!updatablesDirty_) return;
  std::size_t w = 0;
  for (std::size_t r = 0; r < updatables_.size(); ++r) {
    if (Component* c = updatables_[r]) {
      c->updateIndex_ = static_cast<int>(w);
      updatables_[w++] = c;
    }
  }
  updatables_.resize(w);
  updatablesDirty_ = false;
}

void World::Step(float dt) {
  using Clock = std::chrono::steady_clock;
  // Shared by all worlds and set by the first Step in the process, so real time counts from there
  // and not from the making of this world.
  static const auto start = Clock::now();
  time_.deltaTime = dt;
  time_.unscaledDeltaTime = dt;
  time_.time += dt;
  time_.unscaledTime += dt;
  time_.realtimeSinceStartup = std::chrono::duration<double>(Clock::now() - start).count();
  ++time_.frameCount;

  RunPhase(FramePhase::Input);
  RunStartPhase();
  RunPhase(FramePhase::Physics);
  RunUpdatePhase(false);
  routines_.Tick(false);
  RunPhase(FramePhase::Routines);
  RunPhase(FramePhase::Tweens);
  RunUpdatePhase(true);
  routines_.Tick(true);
  RunPhase(FramePhase::EndOfFrame);
  // Comes after every update and routine tick, so objects destroyed during the frame remain valid
  // memory until here, unless DestroyImmediate was used.
  RunDestructionPoint();
  CompactLists();
}

void World::StepFrames(int frames, float dt) {
  for (int i = 0; i < frames; ++i) Step(dt);
}

void World::RunDestructionPoint() {
  if (!timedDestroys_.empty()) {
    std::vector<TimedDestroy> due;
    std::erase_if(timedDestroys_, [&](const TimedDestroy& t) {
      if (!t.target) return true;
      // The slack absorbs rounding of the float due time: due 0.5 fires at time 0.4999995 instead
      // of a frame later.
      if (t.due <= time_.time + 1e-6) {
        due.push_back(t);
        return true;
      }
      return false;
    });
    for (auto& t : due) {
      if (!t.target) continue;
      if (t.isComponent)
        Destroy(static_cast<Component*>(t.target.Get()));
      else
        Destroy(static_cast<GameObject*>(t.target.Get()));
    }
  }
  // Destroying can queue more (OnDestroy destroying others): drain until empty.
  while (!componentDestroyQueue_.empty() || !destroyQueue_.empty()) {
    // Moved out so that callbacks queue into an empty vector while this one is walked; the outer
    // loop handles the newcomers in the same frame.
    auto comps = std::move(componentDestroyQueue_);
    componentDestroyQueue_.clear();
    for (auto& c : comps)
      if (c) DestroyComponentNow(*c);
    auto objs = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (auto& g : objs)
      if (g && !g->destroying_) DestroyNow(*g);
  }
  RunPhase(FramePhase::Destruction);
  // Runs after the queues have drained, so a plain Destroy made from here waits for the next
  // frame's destruction point.
  scenes_->Tick();
}

// OnDisable (when enabled) and OnDestroy (when awoken), once; its routines end first.
void World::RunDestroyCallbacks(Component& c) {
  c.pendingDestroy_ = true;
  if (auto* b = dynamic_cast<Behaviour*>(&c)) routines_.StopAllOf(*b);
  if (c.enabledState_) {
    c.enabledState_ = false;
    LeaveTypeLists(c);
    RemoveFromLists(c);
    SafeCall(c, "OnDisable", &Component::OnDisable);
    c.EndSubscriptions(false);
  }
  // OnDisable may have enabled the component again and so put it back in the lists. This takes it
  // out before it is freed, and does nothing if it is not listed.
  LeaveTypeLists(c);
  RemoveFromLists(c);
  // A component whose object was never active has had no Awake and gets no OnDestroy either.
  if (c.awoken_) SafeCall(c, "OnDestroy", &Component::OnDestroy);
  c.EndSubscriptions(true);
  c.destroyed_ = true;
}

void World::DisableAndDestroyCallbacks(GameObject& g) {
  g.destroying_ = true;
  g.pendingDestroy_ = true;
  // Indexed with a fresh size each turn, because callbacks may add components and make the vector
  // reallocate.
  for (std::size_t i = 0; i < g.components_.size(); ++i) {
    Component& c = *g.components_[i];
    if (!c.destroyed_) RunDestroyCallbacks(c);
  }
  // A copy, since callbacks may add or reparent children during the walk.
  const std::vector<Transform*> children = g.transform_.ChildrenCopy();
  for (Transform* t : children)
    if (!t->gameObject().destroying_) DisableAndDestroyCallbacks(t->gameObject());
}

// Works in passes: callbacks for the whole subtree, unlinking, then freeing. Callbacks can
// therefore still reach other objects of the subtree.
void World::DestroyNow(GameObject& g) {
  if (g.destroying_) return;
  DisableAndDestroyCallbacks(g);
  // Callbacks may have added children; collect the whole subtree now.
  std::vector<GameObject*> subtree;
  std::vector<GameObject*> stack{&g};
  while (!stack.empty()) {
    GameObject* x = stack.back();
    stack.pop_back();
    subtree.push_back(x);
    for (Transform* t : x->transform_.children()) stack.push_back(&t->gameObject());
  }
  for (GameObject* x : subtree)
    if (!x->destroying_) DisableAndDestroyCallbacks(*x);
  if (Transform* p = g.transform_.parent()) {
    auto& s = p->children_;
    s.erase(std::find(s.begin(), s.end(), &g.transform_));
    g.transform_.parent_ = nullptr;
  }
  // Links are cut before anything is freed, so no transform in the subtree is left pointing at a
  // freed one.
  for (GameObject* x : subtree) {
    x->transform_.children_.clear();
    x->transform_.parent_ = nullptr;
  }
  for (GameObject* x : subtree) {
    // Read inside the loop because an earlier removal may have moved x. Removing slot 1 of 5 puts
    // the object from slot 4 into slot 1, so objects_ does not keep creation order.
    const std::size_t idx = x->worldIndex_;
    std::unique_ptr<GameObject> owned = std::move(objects_[idx]);
    if (idx + 1 != objects_.size()) {
      objects_[idx] = std::move(objects_.back());
      objects_[idx]->worldIndex_ = idx;
    }
    objects_.pop_back();
    // Freed last, when objects_ and its indices are consistent again for whatever the destructor
    // touches.
    owned.reset();
  }
}

void World::DestroyComponentNow(Component& c) {
  if (c.destroyed_) return;
  RunDestroyCallbacks(c);
  GameObject& g = *c.gameObject_;
  auto& list = g.components_;
  // Looked up only after the callbacks, which may have changed the component list.
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
  if (it != list.end()) {
    list.erase(it);  // frees c
    ++g.componentsVersion_;
    ++detail::componentsEpoch;
  }
}

void World::DestroySceneObjects(int sceneHandle, bool immediate) {
  // Weak references gathered first: destroying reorders objects_, and one root's callbacks may
  // destroy another root.
  std::vector<Ref<GameObject>> roots;
  for (const auto& g : objects_)
    if (!g->transform_.parent() && g->sceneHandle_ == sceneHandle) roots.emplace_back(g.get());
  for (auto& r : roots) {
    if (!r) continue;
    if (immediate)
      DestroyImmediate(r.Get());
    else
      Destroy(r.Get());
  }
}

GameObject* World::FindWithTag(std::string_view tag) const {
  for (const auto& g : objects_)
    if (!g->pendingDestroy_ && g->activeInHierarchy() && g->tag_ == tag) return g.get();
  return nullptr;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (const auto& g : objects_)
    if (!g->pendingDestroy_ && g->activeInHierarchy() && g->tag_ == tag) out.push_back(g.get());
  return out;
}

GameObject* World::Find(std::string_view name) const {
  for (const auto& g : objects_)
    if (!g->pendingDestroy_ && g->activeInHierarchy() && g->name() == name) return g.get();
  return nullptr;
}

// Unlike the searches above, includes inactive objects and those marked for destruction.
std::vector<GameObject*> World::RootObjects() const {
  std::vector<GameObject*> out;
  for (const auto& g : objects_)
    if (!g->transform_.parent()) out.push_back(g.get());
  return out;
}

void World::TellEnabledComponents(const char* what, void (Component::*fn)(bool), bool value) {
  // Collected before any call, since handlers may create or destroy objects. A component disabled
  // by an earlier handler is still told; a destroyed one is skipped.
  std::vector<Ref<Component>> targets;
  for (const auto& g : objects_)
    for (const auto& c : g->components_)
      if (c->enabledState_) targets.emplace_back(c.get());
  for (auto& c : targets)
    if (c) try {
        ((*c).*fn)(value);
      } catch (const std::exception& e) {
        Log::Error(what, " threw: ", e.what());
      }
}

void World::SetApplicationPaused(bool paused) {
  // Stored first, so handlers that ask applicationPaused() see the new value. Repeating the same
  // value notifies again.
  appPaused_ = paused;
  TellEnabledComponents("OnApplicationPause", &Component::OnApplicationPause, paused);
}

void World::SetApplicationFocus(bool focused) {
  TellEnabledComponents("OnApplicationFocus", &Component::OnApplicationFocus, focused);
}

void World::Quit() {
  if (quitRaised_) return;
  // Set before raising, so a handler that calls Quit returns at once. Nothing is destroyed here.
  quitRaised_ = true;
  applicationQuitting.Raise();
}

}  // namespace engine
