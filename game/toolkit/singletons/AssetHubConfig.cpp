/*
 * Turns the pair list into a lookup map and strips it of unusable entries.
 */
#include "game/toolkit/singletons/AssetHubConfig.hpp"

#include <set>

#include "engine/data/ClassRegistry.hpp"

namespace game {

std::map<std::string, engine::Asset*, std::less<>> AssetHubConfig::ToDict() const {
  std::map<std::string, engine::Asset*, std::less<>> dict;
  for (const KeyAssetPair& pair : assetDataList) dict.emplace(pair.key, pair.asset.Get());
  return dict;
}

void AssetHubConfig::Sanitize() {
  // Runs before the duplicate pass so an empty pair cannot claim a key: (a, none), (a, X) keeps X.
  std::erase_if(assetDataList, [](const KeyAssetPair& p) { return !p.asset; });
  std::set<std::string> seen;
  std::erase_if(assetDataList, [&](const KeyAssetPair& p) { return !seen.insert(p.key).second; });
}

COILFIRE_REGISTER_CLASS(AssetHubConfig, engine::Asset);

}  // namespace game
