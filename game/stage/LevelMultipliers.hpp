#pragma once

#include <string>
#include <vector>

#include "engine/data/Asset.hpp"
#include "engine/data/AssetRef.hpp"
#include "engine/data/FieldReader.hpp"
#include "game/toolkit/types/ConvertedList.hpp"

namespace game {

// One row of a difficulty table: enemy toughness, hit-point growth, experience and coins.
struct LevelMulti {
  float difficulty = 0;
  float hpIncrement = 0;
  float xpRequiredIncrement = 0;
  float coinsMultiplier = 0;
  COILFIRE_FIELDS(LevelMulti, difficulty, hpIncrement, xpRequiredIncrement, coinsMultiplier)

  static LevelMulti Default() { return {1, 1, 1, 1}; }
  std::string ToString() const;
};

template <class T>
class ILevelInfoGetter {
 public:
  virtual ~ILevelInfoGetter() = default;
  virtual T operator[](int index) const = 0;
};

// A difficulty table: four columns by stage level, combined into rows when loaded.
class LevelMultipliers : public engine::Asset, public ILevelInfoGetter<LevelMulti> {
 public:
  static constexpr const char* HEADER_LINES = "-----------------------------------------";

  ConvertedList<float> difficultyMultipliers;
  ConvertedList<float> hpIncrementMultipliers;
  ConvertedList<float> xpRequiredIncrementMultipliers;
  ConvertedList<float> coinsMultipliers;
  std::vector<LevelMulti> levelMultipliers;
  COILFIRE_FIELDS(LevelMultipliers, difficultyMultipliers, hpIncrementMultipliers, xpRequiredIncrementMultipliers,
                  coinsMultipliers)

  // An empty table would give zero hit points and a zero experience requirement: it is
  // reported here, where the data is read, and then answers the default row.
  void OnLoaded() override;
  // Rebuilds the rows from the columns: as many rows as the longest column, each column's last
  // value repeated past its end, 1 for an empty column.
  void RebuildRows();

  LevelMulti GetLevelMulti(int level) const;
  LevelMulti operator[](int index) const override { return GetLevelMulti(index); }

 private:
  bool refused_ = false;
};

// A difficulty table under its balance identifier.
struct LevelMultiplierConfig {
  std::string id;
  engine::AssetRef<LevelMultipliers> config;
  COILFIRE_FIELDS(LevelMultiplierConfig, id, config)
};

}  // namespace game
