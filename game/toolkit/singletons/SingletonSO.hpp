#pragma once

#include "engine/core/Object.hpp"
#include "engine/data/Asset.hpp"
#include "game/toolkit/singletons/AssetHubService.hpp"

namespace game {

// Base of every tuning table: Instance is the first T in the asset hub, cached once found. While
// the hub has none, every read looks again (and warns again).
template <class T>
class SingletonSO : public engine::Asset {
 public:
  static T* Instance() {
    engine::Ref<T>& cached = instance();
    if (T* live = cached.Get()) return live;
    T* found = AssetHubService::FirstOfType<T>();
    cached.Reset(found);
    return found;
  }

  // Editor command "Add Instance".
  void AddInstanceToHub() { AssetHubService::AddAsset(this); }

 private:
  static engine::Ref<T>& instance() {
    static engine::Ref<T> slot;
    return slot;
  }
};

// No fields of its own; nothing reads it.
class ScenesConfig : public SingletonSO<ScenesConfig> {};

}  // namespace game
