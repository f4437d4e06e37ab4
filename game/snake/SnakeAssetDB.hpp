/*
 * Describes the table that links each segment type to its templates and display texts. The row
 * list is the source, and the private map is a copy of its template pairs made on demand for quick
 * lookup.
 */
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/data/FieldReader.hpp"
#include "engine/data/TemplateRef.hpp"
#include "game/snake/SegmentType.hpp"
#include "game/toolkit/singletons/SingletonSO.hpp"

namespace game {

struct SegmentPrefabs {
  engine::TemplateRef segmentPrefab;
  engine::TemplateRef subSegmentPrefab;
  COILFIRE_FIELDS(SegmentPrefabs, segmentPrefab, subSegmentPrefab)
};

struct SegmentPrefabPair {
  std::string title;
  std::string description;
  engine::TemplateRef presentation;
  SegmentPrefabs prefabs;
  // A row whose type is not set counts as BODY_BASIC.
  SegmentType type = SegmentType::BODY_BASIC;
  COILFIRE_FIELDS(SegmentPrefabPair, title, description, presentation, prefabs, type)
  int Xp() const { return 30; }
};

// The templates of every kind of snake part.
class SnakeAssetDB : public SingletonSO<SnakeAssetDB> {
 public:
  std::vector<SegmentPrefabPair> segmentPrefabs;
  COILFIRE_FIELDS(SnakeAssetDB, segmentPrefabs)

  // Empty when the kind has no row.
  engine::TemplateRef GetSegmentPrefab(SegmentType type);
  engine::TemplateRef GetSubSegmentPrefab(SegmentType type);
  // Null when the kind has no row. The pointer leads into segmentPrefabs, so it must not be kept
  // across a change to that vector.
  const SegmentPrefabPair* GetSegmentInfo(SegmentType type) const;

 private:
  void BuildMap();
  std::map<SegmentType, SegmentPrefabs> segmentPrefabDictionary_;
  // Set by the first BuildMap, even when the table is empty.
  bool built_ = false;
};

}  // namespace game
