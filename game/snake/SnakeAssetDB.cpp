/*
 * Finds the templates for a segment type through a map filled from the row list at the first
 * template lookup. Rows changed after that do not reach the map, while GetSegmentInfo scans the
 * rows themselves. With two rows for one type, both ways give the first.
 */
#include "game/snake/SnakeAssetDB.hpp"

#include "engine/core/Log.hpp"
#include "engine/data/ClassRegistry.hpp"

namespace game {

void SnakeAssetDB::BuildMap() {
  if (built_) return;
  built_ = true;
  for (const SegmentPrefabPair& row : segmentPrefabs)
    if (!segmentPrefabDictionary_.emplace(row.type, row.prefabs).second)
      engine::Log::Error(name(), ": two rows for segment type ", static_cast<int>(row.type), "; the first one is used");
}

engine::TemplateRef SnakeAssetDB::GetSegmentPrefab(SegmentType type) {
  BuildMap();
  auto it = segmentPrefabDictionary_.find(type);
  // An unknown type gives an empty reference, which SnakeBuilder reports as a failed part.
  return it == segmentPrefabDictionary_.end() ? engine::TemplateRef() : it->second.segmentPrefab;
}

engine::TemplateRef SnakeAssetDB::GetSubSegmentPrefab(SegmentType type) {
  BuildMap();
  auto it = segmentPrefabDictionary_.find(type);
  return it == segmentPrefabDictionary_.end() ? engine::TemplateRef() : it->second.subSegmentPrefab;
}

const SegmentPrefabPair* SnakeAssetDB::GetSegmentInfo(SegmentType type) const {
  for (const SegmentPrefabPair& row : segmentPrefabs)
    if (row.type == type) return &row;
  return nullptr;
}

COILFIRE_REGISTER_CLASS(SnakeAssetDB, engine::Asset);

}  // namespace game
