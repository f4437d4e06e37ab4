#pragma once

#include "engine/core/Component.hpp"
#include "game/toolkit/pool/ObjectPool.hpp"

namespace Brightforge {

// Base of components handed out by an ObjectPool: the pool that last took it out, and spawn and
// despawn hooks.
template <class T>
class Pooled : public engine::Behaviour, public IPoolable<T> {
 public:
  // Nothing once the pool itself is gone.
  ObjectPool<T>* Pool() const override {
    auto p = pool.lock();
    return p ? *p : nullptr;
  }
  void SetPool(ObjectPool<T>* value) override { pool = value ? value->Handle() : std::weak_ptr<ObjectPool<T>*>(); }
  void OnGet(ObjectPool<T>& from) override {
    SetPool(&from);
    OnSpawn();
  }
  void OnRelease() override { OnDespawn(); }

 protected:
  virtual void OnSpawn() = 0;
  virtual void OnDespawn() = 0;

  std::weak_ptr<ObjectPool<T>*> pool;
};

// A component that owns one pool and fills it when it starts.
template <class T>
class PoolSpawner : public engine::Behaviour {
 public:
  void Start() override { objectPool.Initialize(); }

  ObjectPool<T> objectPool;

 protected:
  T* PoolGet(const engine::Vector3& position, const engine::Quaternion& rotation) {
    return objectPool.Get(position, rotation);
  }
};

}  // namespace Brightforge
