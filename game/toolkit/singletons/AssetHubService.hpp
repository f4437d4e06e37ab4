#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>

#include "engine/core/Object.hpp"
#include "engine/data/Asset.hpp"
#include "engine/data/AssetRef.hpp"
#include "engine/data/ClassRegistry.hpp"
#include "game/toolkit/singletons/AssetHubConfig.hpp"

namespace engine {
class World;
}

namespace game {

// The global table from keys to data assets. Its config is loaded from the resources folder on
// first use (once per run: per World) and never reloaded. Misses are logged and answered with
// nothing.
class AssetHubService {
 public:
  static constexpr const char* kConfigName = "AssetHubConfig";

  static AssetHubConfig* Config();
  // Built anew on every read; nothing without a config.
  static std::optional<std::map<std::string, engine::Asset*, std::less<>>> assetDict();

  static engine::Asset* GetAsset(std::string_view key);
  template <class T>
  static T* GetAsset(std::string_view key) {
    AssetHubConfig* config = Config();
    if (!config) return nullptr;
    const KeyAssetPair* pair = Find(*config, key);
    if (!pair) {
      WarnMissingKey(key);
      return nullptr;
    }
    return dynamic_cast<T*>(pair->asset.Get());
  }

  // The first asset in table order that is a T (or derives from it).
  template <class T>
  static T* FirstOfType() {
    AssetHubConfig* config = Config();
    if (!config) return nullptr;
    for (const KeyAssetPair& pair : config->assetDataList)
      if (T* asset = dynamic_cast<T*>(pair.asset.Get())) return asset;
    WarnNoType(typeid(T));
    return nullptr;
  }

  template <class T>
  static int CountType() {
    AssetHubConfig* config = Config();
    if (!config) return 0;
    int n = 0;
    for (const KeyAssetPair& pair : config->assetDataList)
      if (dynamic_cast<T*>(pair.asset.Get())) ++n;
    return n;
  }

  // Editor use: appends a pair keyed by `name`, or by the asset's own name when none is given.
  static void AddAsset(engine::Object* asset, std::string name = "");

  // "Brightforge.X" style: the registered class name, else the C++ name with dots.
  static std::string FullTypeName(const std::type_info& type);

 private:
  struct State;
  static State& state();
  static const KeyAssetPair* Find(const AssetHubConfig& config, std::string_view key);
  static void WarnMissingKey(std::string_view key);
  static void WarnNoType(const std::type_info& type);
};

}  // namespace game
