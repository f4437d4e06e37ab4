#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <string>
#include <vector>

#include "engine/core/ObjectPool.hpp"

namespace engine {

// Index plus generation into the object table; a slot reused by a new object never
// matches an old id.
struct ObjectId {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;
  bool operator==(const ObjectId&) const = default;
};

class Object;

namespace detail {
struct ObjectSlot {
  Object* object = nullptr;
  std::uint32_t generation = 1;
};
// Main-thread only, like everything else in the engine. Constant-initialised, so objects made
// while other files' statics start up find it ready; slot 0 is never given out, so a default id
// is dead.
struct ObjectTable {
  std::vector<ObjectSlot> slots;
  std::vector<std::uint32_t> free;
};
constinit inline ObjectTable objectTable;
}  // namespace detail

// Anything a Ref can point at: scene objects, components and data assets.
class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // Objects of one size share slabs (ObjectPool.hpp). The destructor is virtual, so the size
  // given back is the whole object's.
  static void* operator new(std::size_t size) { return detail::PoolAllocate(size); }
  static void operator delete(void* p, std::size_t size) noexcept { detail::PoolFree(p, size); }
  static void* operator new(std::size_t size, std::align_val_t align) { return ::operator new(size, align); }
  static void operator delete(void* p, std::size_t, std::align_val_t align) noexcept { ::operator delete(p, align); }

  ObjectId Id() const { return id_; }
  const std::string& GetName() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  // False once the object is gone from the table. Inline: every Ref read asks it.
  static bool IsAlive(ObjectId id) {
    const auto& slots = detail::objectTable.slots;
    return id.index != 0 && id.index < slots.size() && slots[id.index].generation == id.generation &&
           slots[id.index].object != nullptr;
  }
  static Object* Lookup(ObjectId id) { return IsAlive(id) ? detail::objectTable.slots[id.index].object : nullptr; }

 protected:
  std::string name_;

 private:
  ObjectId id_;
};

// A weak handle to an Object (or to an interface an Object implements). Once the target is
// destroyed it compares equal to nullptr and yields nullptr.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) { Reset(target); }
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) { Reset(other.Get()); }

  void Reset(T* target) {
    ptr_ = target;
    id_ = {};
    if (target) {
      const Object* obj = AsObject(target);
      if (obj) {
        id_ = obj->Id();
      } else {
        ptr_ = nullptr;
      }
    }
  }

  T* Get() const { return (ptr_ && Object::IsAlive(id_)) ? ptr_ : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  ObjectId Id() const { return id_; }

  bool operator==(std::nullptr_t) const { return Get() == nullptr; }
  template <class U>
  bool operator==(const Ref<U>& other) const {
    return Get() == other.Get();
  }
  bool operator==(const T* other) const { return Get() == other; }

 private:
  static const Object* AsObject(T* target) {
    if constexpr (std::is_base_of_v<Object, T>) {
      return target;
    } else {
      return dynamic_cast<const Object*>(target);
    }
  }

  T* ptr_ = nullptr;
  ObjectId id_;
};

}  // namespace engine
