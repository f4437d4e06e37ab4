#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Transform.hpp"

namespace engine {

class World;

// A scene object: name, tag, layer, active flag, transform and components. Owned by its World.
class GameObject final : public Object {
 public:
  ~GameObject() override;

  World& world() const { return *world_; }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  const std::string& name() const { return name_; }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer);

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  // The scene the object belongs to (its root's scene).
  int sceneHandle() const;

  // Adds a component; its Awake and OnEnable run inside this call when the object is active.
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    static_cast<Component*>(raw)->triggerCallbacks_ = Component::TriggerCallbacksOf<T>();
    Attach(std::move(owned));
    return raw;
  }

  // Answers from a per-object memo keyed by type: the scan with its dynamic_casts runs again only
  // after a component is added or removed, or when the remembered one is marked for destruction.
  template <class T>
  T* GetComponent() const {
    const void* key = &componentKey<T>;
    if (lookupVersion_ != componentsVersion_) {
      lookup_.clear();
      lookupVersion_ = componentsVersion_;
    }
    Lookup* entry = nullptr;
    for (Lookup& l : lookup_)
      if (l.key == key) {
        if (!l.owner || !l.owner->pendingDestroy_) return static_cast<T*>(l.found);
        entry = &l;
        break;
      }
    if (!entry) entry = &lookup_.emplace_back(Lookup{key, nullptr, nullptr});
    entry->owner = nullptr;
    entry->found = nullptr;
    for (const auto& c : components_)
      if (!c->pendingDestroy_)
        if (auto* t = dynamic_cast<T*>(c.get())) {
          entry->owner = c.get();
          entry->found = const_cast<void*>(static_cast<const void*>(t));
          return t;
        }
    return nullptr;
  }
  template <class T>
  bool TryGetComponent(T*& out) const {
    out = GetComponent<T>();
    return out != nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    // Most objects hold none: the remembered GetComponent answers that without a walk.
    if (!GetComponent<T>()) return out;
    for (const auto& c : components_)
      if (!c->pendingDestroy_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  // Self first, then children depth first; inactive objects only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (Transform* child : transform_.children())
      if (auto* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive);
    return out;
  }
  // Self first, then each parent in turn.
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) {
    for (GameObject* g = this; g; g = g->transform_.parent() ? &g->transform_.parent()->gameObject() : nullptr) {
      if (!includeInactive && !g->activeInHierarchy_) continue;
      if (auto* t = g->GetComponent<T>()) return t;
    }
    return nullptr;
  }

  const PooledVector<std::unique_ptr<Component>>& components() const { return components_; }
  // Changes whenever a component is added or removed, for caches of the component list.
  std::uint32_t componentsVersion() const { return componentsVersion_; }
  bool IsPendingDestroy() const { return pendingDestroy_; }

 private:
  friend class World;
  friend class Transform;
  friend class Component;
  GameObject(World& world, std::string name);

  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_)
      if (!c->pendingDestroy_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (Transform* child : transform_.children()) child->gameObject().CollectInChildren(out, includeInactive);
  }

  struct Lookup {
    const void* key;
    Component* owner;  // the component found, or nothing
    void* found;       // it as the asked type
  };
  template <class T>
  static constexpr char componentKey = 0;

  void Attach(std::unique_ptr<Component> component);
  void UpdateActiveInHierarchy();

  World* world_;
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool pendingDestroy_ = false;
  bool destroying_ = false;
  // The fields above and Object's make 64 bytes, and the pool starts large objects on a cache
  // line, so the transform (what a move and the next read of its world values touch) starts one.
  Transform transform_;
  std::string tag_ = "Untagged";
  int sceneHandle_ = 0;
  std::size_t worldIndex_ = 0;
  std::uint32_t componentsVersion_ = 0;
  PooledVector<std::unique_ptr<Component>> components_;
  mutable std::uint32_t lookupVersion_ = 0;
  mutable PooledVector<Lookup> lookup_;
};

template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}

}  // namespace engine
