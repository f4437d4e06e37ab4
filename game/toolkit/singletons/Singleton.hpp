#pragma once

#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/World.hpp"
#include "game/toolkit/helpers/TypeName.hpp"

namespace game {

// The per-type registration slot of a scene manager. A destroyed instance counts as absent.
template <class T>
class ISingleton {
 public:
  // The registered instance, else the first active T in the loaded scenes (stored even when the
  // search finds nothing), else nothing. The world's list of live Ts answers a miss without a
  // search of the scene.
  static T* Instance() {
    if (T* live = slot().Get()) return live;
    engine::World* world = engine::World::CurrentOrNull();
    T* found = world ? world->FirstLive<T>() : nullptr;
    slot().Reset(found);
    return found;
  }

  // The live instance, or a new object "Singleton: T" carrying one.
  static T* Create() {
    if (T* live = slot().Get()) return live;
    engine::GameObject* host = engine::World::Current().CreateGameObject("Singleton: " + TypeName::Short<T>());
    T* made = host->template AddComponent<T>();
    slot().Reset(made);
    return made;
  }

 protected:
  static engine::Ref<T>& slot() {
    static engine::Ref<T> instance;
    return instance;
  }
};

// Base of every scene manager: the first instance registers itself, a duplicate destroys its own
// object, and with dontDestroyOnLoad (default on) the registered one survives scene loads.
template <class T>
class Singleton : public engine::Behaviour, public ISingleton<T> {
 public:
  static T* Instance() { return ISingleton<T>::Instance(); }
  static T* Create() { return ISingleton<T>::Create(); }

  bool DontDestroyOnLoad() const { return dontDestroyOnLoad; }
  // The editor flag; code that builds a scene sets it before the object becomes active.
  void SetDontDestroyOnLoad(bool value) { dontDestroyOnLoad = value; }

  // Destroys the manager's whole object.
  virtual void Dispose() { world().Destroy(&gameObject()); }

 protected:
  // The creation step. Subclasses override it and call the base first; their own set-up then also
  // runs on a duplicate whose object is about to go.
  void Awake() override {
    auto& slot = ISingleton<T>::slot();
    T* self = static_cast<T*>(this);
    if (slot.Get() == self) return;  // found by an early Instance read: already registered
    if (slot.Get()) {
      world().Destroy(&gameObject());
      return;
    }
    slot.Reset(self);
    if (dontDestroyOnLoad) {
      transform().SetParent(nullptr, true);
      world().DontDestroyOnLoad(&gameObject());
    }
    OnAwake();
  }

  virtual void OnAwake() {}

  bool dontDestroyOnLoad = true;
};

}  // namespace game
