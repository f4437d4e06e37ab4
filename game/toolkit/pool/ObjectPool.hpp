#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <unordered_set>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/data/FieldReader.hpp"
#include "engine/data/TemplateRef.hpp"
#include "engine/data/TemplateRegistry.hpp"

namespace Brightforge {

template <class T>
class ObjectPool;

// What objects of a capped pool hear when taken and returned.
template <class T>
class IPoolable {
 public:
  virtual ~IPoolable() = default;
  virtual ObjectPool<T>* Pool() const = 0;
  virtual void SetPool(ObjectPool<T>* pool) = 0;
  virtual void OnGet(ObjectPool<T>& pool) = 0;
  virtual void OnRelease() = 0;
};

// A pool with an initial size, a cap on the copies it ever makes (maxSize; 0: no growth after the
// initial fill) and shrinking of idle surplus above the initial size. Copies that were made count
// against the cap even after shrinking destroyed them.
template <class T>
class ObjectPool {
 public:
  ObjectPool() = default;
  ObjectPool(engine::TemplateRef templateRef, int initial, int max, engine::Transform* parentNode)
      : template_(std::move(templateRef)), initialSize(initial), maxSize(max) {
    SetParent(parentNode);
  }
  ObjectPool(const ObjectPool&) = delete;
  ObjectPool& operator=(const ObjectPool&) = delete;

  // A weak handle for the objects handed out: the pool's owner may go before them.
  std::weak_ptr<ObjectPool*> Handle() const { return self_; }

  const engine::TemplateRef& Template() const { return template_; }
  void SetTemplate(engine::TemplateRef t) { template_ = std::move(t); }
  engine::Transform* Parent() const { return parent.Get() ? &parent->transform() : nullptr; }
  void SetParent(engine::Transform* node) { parent.Reset(node ? &node->gameObject() : nullptr); }
  int CurrentCount() const { return currentCount; }
  float LastUsedTime() const { return lastUsedTime; }
  int IdleCount() const {
    int n = 0;
    for (const auto& r : pool)
      if (r) ++n;
    return n;
  }

  void Initialize() {
    CreateObjects(initialSize);
    lastUsedTime = Now();
  }

  // An idle object, activated; nothing when every allowed copy is out.
  T* Get() {
    Purge();
    if (pool.empty()) {
      if (currentCount >= maxSize) return nullptr;
      CreateObjects(1);
      if (pool.empty()) return nullptr;
    }
    T* obj = pool.front().Get();
    pool.pop_front();
    idle_.erase(Key(obj));
    obj->gameObject().SetActive(true);
    if (auto* p = dynamic_cast<IPoolable<T>*>(obj)) {
      p->SetPool(this);
      p->OnGet(*this);
    }
    lastUsedTime = Now();
    return obj;
  }
  // The spawn hook runs before the object is placed.
  T* Get(const engine::Vector3& position) {
    T* obj = Get();
    if (obj) obj->transform().SetPosition(position);
    return obj;
  }
  T* Get(const engine::Vector3& position, const engine::Quaternion& rotation) {
    T* obj = Get();
    if (obj) {
      obj->transform().SetPosition(position);
      obj->transform().SetRotation(rotation);
    }
    return obj;
  }

  // Takes an object back; nothing for no object, and an object that is already idle is refused
  // so that it never serves two users.
  void Release(T* instance) {
    if (!instance) return;
    if (idle_.contains(Key(instance))) {
      engine::Log::Error("ObjectPool: '", instance->gameObject().name(), "' is already idle; release it once");
      return;
    }
    instance->gameObject().SetActive(false);
    instance->transform().SetParent(Parent(), true);
    if (auto* p = dynamic_cast<IPoolable<T>*>(instance)) p->OnRelease();
    lastUsedTime = Now();
    Enqueue(instance);
  }

  // Adopts an object the pool did not make; it does not count as a copy made.
  void RegisterToPool(T* instance, bool getImmediately) {
    if (!instance) return;
    if (idle_.contains(Key(instance))) return;
    instance->transform().SetParent(Parent(), true);
    if (getImmediately) {
      instance->gameObject().SetActive(true);
      if (auto* p = dynamic_cast<IPoolable<T>*>(instance)) {
        p->SetPool(this);
        p->OnGet(*this);
      }
    } else {
      instance->gameObject().SetActive(false);
      if (auto* p = dynamic_cast<IPoolable<T>*>(instance)) p->OnRelease();
      Enqueue(instance);
    }
    lastUsedTime = Now();
  }

  bool CanShrink(float idleTime) const {
    if (IdleCount() <= initialSize) return false;
    return (Now() - lastUsedTime) > idleTime;
  }

  // Destroys up to `amount` of the longest-idle surplus objects.
  void Shrink(int amount) {
    for (int i = 0; i < amount; ++i) {
      Purge();
      if (static_cast<int>(pool.size()) <= initialSize) return;
      T* obj = pool.front().Get();
      pool.pop_front();
      idle_.erase(Key(obj));
      obj->world().Destroy(&obj->gameObject());
    }
  }

  engine::TemplateRef template_;
  int initialSize = 0;
  int maxSize = 0;
  engine::Ref<engine::GameObject> parent;
  float lastUsedTime = 0;
  int currentCount = 0;

  COILFIRE_FIELDS(ObjectPool, template_, initialSize, maxSize)

 private:
  static float Now() {
    engine::World* w = engine::World::CurrentOrNull();
    return w ? static_cast<float>(w->time().time) : 0.0f;
  }
  static std::uint64_t Key(const engine::Object* o) {
    return (static_cast<std::uint64_t>(o->Id().index) << 32) | o->Id().generation;
  }
  void Enqueue(T* obj) {
    idle_.insert(Key(obj));
    pool.emplace_back(obj);
  }
  // Idle copies destroyed from outside (with their scene) count as gone.
  void Purge() {
    std::erase_if(pool, [](const engine::Ref<T>& r) { return !r; });
  }

  void CreateObjects(int amount) {
    if (amount <= 0 || template_.empty()) return;
    for (int i = 0; i < amount; ++i) {
      if (maxSize > 0 && currentCount >= maxSize) return;
      engine::GameObject* copy = engine::Instantiate(template_, Parent());
      T* obj = copy ? copy->GetComponent<T>() : nullptr;
      if (!obj) {
        if (copy) {
          engine::Log::Error("ObjectPool: template '", template_.name(), "' lacks the pooled component on its root");
          copy->world().DestroyImmediate(copy);
        }
        return;
      }
      copy->SetActive(false);
      Enqueue(obj);
      ++currentCount;
    }
  }

  std::deque<engine::Ref<T>> pool;
  std::unordered_set<std::uint64_t> idle_;
  std::shared_ptr<ObjectPool*> self_ = std::make_shared<ObjectPool*>(this);
};

}  // namespace Brightforge
