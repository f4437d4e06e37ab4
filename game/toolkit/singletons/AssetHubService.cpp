/*
 * Answers key lookups from a config that is loaded lazily and held in per-world state. Config() is
 * the gate: the lookups and AddAsset go through it and give up quietly when it returns null, since
 * the failed load was already logged. Searches walk the pair list itself, so an added pair is
 * found by the next call.
 */
#include "game/toolkit/singletons/AssetHubService.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/data/Resources.hpp"
#include "game/toolkit/helpers/TypeName.hpp"

namespace game {

// Per world, so a fresh world (a fresh run) loads the hub again.
struct AssetHubService::State {
  explicit State(engine::World& /*world*/) {}
  bool loaded = false;
  engine::Ref<AssetHubConfig> config;
};

AssetHubService::State& AssetHubService::state() { return engine::World::Current().Service<State>(); }

AssetHubConfig* AssetHubService::Config() {
  State& s = state();
  if (!s.loaded) {
    // Set before the load, so a failed one is neither retried nor logged again in this world.
    s.loaded = true;
    s.config.Reset(engine::Resources::Load<AssetHubConfig>(kConfigName));
    if (!s.config) engine::Log::Error("WARNING AssetHubConfig not found in Resources");
  }
  return s.config.Get();
}

std::optional<std::map<std::string, engine::Asset*, std::less<>>> AssetHubService::assetDict() {
  AssetHubConfig* config = Config();
  if (!config) return std::nullopt;
  return config->ToDict();
}

// A linear scan where the first match wins, as in ToDict. The result points into assetDataList, so
// don't keep it across an AddAsset, whose push_back may move the pairs.
const KeyAssetPair* AssetHubService::Find(const AssetHubConfig& config, std::string_view key) {
  for (const KeyAssetPair& pair : config.assetDataList)
    if (pair.key == key) return &pair;
  return nullptr;
}

void AssetHubService::WarnMissingKey(std::string_view key) {
  engine::Log::Warning("Key ", key, " does not exist in assetDict");
}

std::string AssetHubService::FullTypeName(const std::type_info& type) {
  // A registered class answers with its registry name unchanged; the rewriting below is only for
  // other types.
  if (const engine::ClassInfo* info = engine::ClassRegistry::Instance().Find(std::type_index(type))) return info->name;
  std::string name = TypeName::Full(type);
  std::string out;
  for (std::size_t i = 0; i < name.size(); ++i) {
    // Each "::" becomes one dot, and the extra increment skips the second colon: "game::Foo" gives
    // "game.Foo". A lone colon is copied as it is.
    if (name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') {
      out += '.';
      ++i;
    } else {
      out += name[i];
    }
  }
  return out;
}

void AssetHubService::WarnNoType(const std::type_info& type) {
  engine::Log::Warning("No asset of type ", FullTypeName(type), " found in Hub");
}

engine::Asset* AssetHubService::GetAsset(std::string_view key) {
  AssetHubConfig* config = Config();
  if (!config) return nullptr;
  const KeyAssetPair* pair = Find(*config, key);
  if (!pair) {
    WarnMissingKey(key);
    return nullptr;
  }
  // Can still be null without a warning, when the key exists but its reference yields no asset.
  return pair->asset.Get();
}

void AssetHubService::AddAsset(engine::Object* object, std::string name) {
  AssetHubConfig* config = Config();
  if (!config || !object) return;
  auto* asset = dynamic_cast<engine::Asset*>(object);
  if (!asset) {
    engine::Log::Error("'", object->GetName(),
                       "' is a scene object and cannot be added to the asset hub; add a data asset");
    return;
  }
  if (Find(*config, asset->GetName())) {
    engine::Log::Warning("asset with name ", asset->GetName(), " already exists in Hub");
    return;
  }
  config->assetDataList.push_back(
      {name.empty() ? asset->GetName() : std::move(name), engine::AssetRef<engine::Asset>(asset)});
  engine::Log::Info("Asset ", asset->GetName(), " Successfully Added to Hub");
}

}  // namespace game
