#pragma once

#include <memory>
#include <string>
#include <unordered_set>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/data/FieldReader.hpp"
#include "engine/data/TemplateRef.hpp"
#include "engine/data/TemplateRegistry.hpp"
#include "game/toolkit/helpers/TypeName.hpp"

namespace game {

template <class T>
class GenericPool;

// A weak handle to a pool: pools live inside their owner component and may go before the objects
// they handed out.
template <class T>
class PoolRef {
 public:
  PoolRef() = default;
  GenericPool<T>* Get() const {
    auto p = self_.lock();
    return p ? *p : nullptr;
  }
  GenericPool<T>* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const GenericPool<T>* other) const { return Get() == other; }

 private:
  friend class GenericPool<T>;
  explicit PoolRef(std::weak_ptr<GenericPool<T>*> self) : self_(std::move(self)) {}
  std::weak_ptr<GenericPool<T>*> self_;
};

// What pooled objects hear: made, taken and returned.
template <class T>
class IPoolable {
 public:
  virtual ~IPoolable() = default;
  virtual PoolRef<T> Pool() const = 0;
  virtual void SetPool(PoolRef<T> pool) = 0;
  virtual void OnGet(GenericPool<T>& pool) = 0;
  virtual void OnRelease() = 0;
  virtual void OnCreated() = 0;
};

// A pool of components of class T copied from one template, embedded in its owner and set up in
// the editor: filled once by Init, growing by one when dry. Idle copies are inactive under
// `parent`; a taken copy belongs to its user until Release.
template <class T>
class GenericPool {
 public:
  GenericPool() = default;
  GenericPool(engine::TemplateRef original, int amount, engine::Transform* parent)
      : _amount(amount), _original(std::move(original)) {
    SetParent(parent);
  }
  virtual ~GenericPool() = default;
  GenericPool(const GenericPool&) = delete;
  GenericPool& operator=(const GenericPool&) = delete;

  int Amount() const { return _amount; }
  const engine::TemplateRef& Original() const { return _original; }
  engine::Transform* Parent() const { return parent.Get() ? &parent->transform() : nullptr; }
  void SetParent(engine::Transform* node) { parent.Reset(node ? &node->gameObject() : nullptr); }
  bool initialized() const { return _initialized; }
  PoolRef<T> Ref() const { return PoolRef<T>(self_); }

  void Init() {
    if (_initialized) return;
    _initialized = true;
    CreateObjects(_original, _amount, Parent(), false);
  }

  // At the template's own world position and rotation.
  T* Get() {
    if (!EnsureIdle(Parent())) return nullptr;
    return Get(originalPosition_, originalRotation_);
  }

  // Active, at the top of the scene, at the given world placement; nothing (logged) when the pool
  // has no template and no idle copy.
  virtual T* Get(const engine::Vector3& position, const engine::Quaternion& rotation) {
    if (!EnsureIdle(Parent())) return nullptr;
    T* obj = TakeIdle();
    engine::Transform& t = obj->transform();
    t.SetParent(nullptr, true);
    t.SetPosition(position);
    t.SetRotation(rotation);
    return HandOut(obj);
  }

  // Active, under the node at its local origin.
  virtual T* Get(engine::Transform* under) {
    if (!EnsureIdle(under)) return nullptr;
    T* obj = TakeIdle();
    engine::Transform& t = obj->transform();
    t.SetParent(under, false);
    t.SetLocalPosition({0, 0, 0});
    t.SetLocalRotation(engine::Quaternion(1, 0, 0, 0));
    return HandOut(obj);
  }

  // Returns a taken object. An object that is already idle is refused, so one copy never serves
  // two users.
  virtual void Release(T* obj) {
    if (!obj) {
      engine::Log::Warning("Pool of '", _original.name(), "': Release of nothing ignored");
      return;
    }
    if (idleIds_.contains(Key(obj))) {
      engine::Log::Error("Pool of '", _original.name(), "': '", obj->gameObject().name(),
                         "' is already idle; release each taken object exactly once");
      return;
    }
    obj->gameObject().SetActive(false);
    obj->transform().SetParent(Parent(), true);
    if (auto* p = dynamic_cast<IPoolable<T>*>(obj)) p->OnRelease();
    PushIdle(obj);
  }

  // Destroys every idle copy; taken ones are untouched.
  virtual void Dispose() {
    while (T* obj = PopLive()) obj->world().Destroy(&obj->gameObject());
  }

  void SetOriginal(engine::TemplateRef newOriginal) { _original = std::move(newOriginal); }
  void SetInit(bool flag) { _initialized = flag; }

  // Idle copies that still exist.
  virtual int IdleCount() const = 0;

  COILFIRE_FIELDS(GenericPool, _amount, _original)

 protected:
  virtual void CreateObjects(const engine::TemplateRef& original, int amount, engine::Transform* under, bool active) {
    if (original.empty()) return;
    for (int i = 0; i < amount; ++i) {
      engine::GameObject* copy = engine::Instantiate(original, under);
      T* obj = copy ? copy->GetComponent<T>() : nullptr;
      if (!obj) {
        if (copy) {
          engine::Log::Error("Pool: template '", original.name(), "' has no ", TypeLabel(), " on its root");
          copy->world().DestroyImmediate(copy);
        }
        return;
      }
      if (!madeAny_) {
        madeAny_ = true;
        originalPosition_ = copy->transform().localPosition();
        originalRotation_ = copy->transform().localRotation();
      }
      copy->SetActive(active);
      if (auto* p = dynamic_cast<IPoolable<T>*>(obj)) p->OnCreated();
      PushIdle(obj);
    }
  }

  virtual void PushIdleRef(engine::Ref<T> obj) = 0;
  // The next idle copy (dead ones skipped and dropped), or nothing.
  virtual T* PopLive() = 0;

  int _amount = 0;
  engine::TemplateRef _original;
  engine::Ref<engine::GameObject> parent;
  bool _initialized = false;

 private:
  static std::uint64_t Key(const engine::Object* o) {
    return (static_cast<std::uint64_t>(o->Id().index) << 32) | o->Id().generation;
  }
  static std::string TypeLabel() { return TypeName::Short<T>(); }

  void PushIdle(T* obj) {
    idleIds_.insert(Key(obj));
    PushIdleRef(engine::Ref<T>(obj));
  }
  T* TakeIdle() {
    T* obj = PopLive();
    if (obj) idleIds_.erase(Key(obj));
    return obj;
  }
  bool EnsureIdle(engine::Transform* under) {
    if (!_initialized) Init();  // a Get before Init fills the pool first
    if (IdleCount() == 0) CreateObjects(_original, 1, under, false);
    if (IdleCount() > 0) return true;
    engine::Log::Error("Pool: no idle object and no template to copy ('", _original.name(),
                       "'); set the pool's template");
    return false;
  }
  T* HandOut(T* obj) {
    obj->gameObject().SetActive(true);
    if (auto* p = dynamic_cast<IPoolable<T>*>(obj)) {
      p->SetPool(Ref());
      p->OnGet(*this);
    }
    return obj;
  }

  std::shared_ptr<GenericPool*> self_ = std::make_shared<GenericPool*>(this);
  std::unordered_set<std::uint64_t> idleIds_;
  engine::Vector3 originalPosition_{0, 0, 0};
  engine::Quaternion originalRotation_{1, 0, 0, 0};
  bool madeAny_ = false;
};

}  // namespace game
