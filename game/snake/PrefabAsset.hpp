#pragma once

#include "engine/data/Asset.hpp"
#include "engine/data/FieldReader.hpp"
#include "engine/data/TemplateRef.hpp"

namespace game {

// A scene-object template as a data asset, so that the asset hub can name one by key.
class PrefabAsset : public engine::Asset {
 public:
  engine::TemplateRef prefab;
  COILFIRE_FIELDS(PrefabAsset, prefab)
};

}  // namespace game
