#pragma once

#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"

namespace Brightforge::Helpers {

struct GameObjectHelper {
  template <class T>
  static T* GetOrAddComponent(engine::GameObject* gameObject) {
    if (!gameObject) return nullptr;
    if (T* c = gameObject->GetComponent<T>()) return c;
    return gameObject->AddComponent<T>();
  }
  // obj when it refers to a live object, else value; obj itself is left as it is.
  template <class T>
  static T* NullAssignment(const engine::Ref<T>& obj, T* value) {
    T* live = obj.Get();
    return live ? live : value;
  }
  // A destroyed object becomes a true null.
  template <class T>
  static T* OrNull(const engine::Ref<T>& obj) {
    return obj.Get();
  }
};

}  // namespace Brightforge::Helpers
