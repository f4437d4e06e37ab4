#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/data/Asset.hpp"
#include "engine/data/AssetRef.hpp"
#include "engine/data/FieldReader.hpp"

namespace game {

struct KeyAssetPair {
  std::string key;
  engine::AssetRef<engine::Asset> asset;
  COILFIRE_FIELDS(KeyAssetPair, key, asset)
};

// The asset hub's table: key/asset pairs, loaded from the resources folder as "AssetHubConfig".
class AssetHubConfig : public engine::Asset {
 public:
  // An editor working list; nothing at run time reads it.
  std::vector<engine::AssetRef<engine::Asset>> assetsToAdd;
  std::vector<KeyAssetPair> assetDataList;
  COILFIRE_FIELDS(AssetHubConfig, assetsToAdd, assetDataList)

  // One entry per key; should a key repeat, its first pair wins.
  std::map<std::string, engine::Asset*, std::less<>> ToDict() const;
  // Editor validation: drops pairs without an asset, then later pairs of a repeated key.
  void Sanitize();
};

}  // namespace game
