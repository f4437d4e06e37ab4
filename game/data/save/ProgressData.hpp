#pragma once

#include <string>

#include "engine/data/Asset.hpp"
#include "game/data/save/DataTable.hpp"

namespace game {

// Base of one save record: a data asset whose fields are the live saved state, turned into a flat
// table of strings and back. The six records are CurrenciesData, GunsData, MonetizationData,
// StageData, StoreData and UpgradesData.
class ProgressData : public engine::Asset {
 public:
  // The record's name in the store (the entry is DataKey() + "_data").
  virtual std::string DataKey() const = 0;
  // Always 0; nothing stores or reads it.
  virtual int DataVersion() const { return 0; }
  // Every key of the record with its base value.
  virtual DataTable GetBaseData() const = 0;
  // The current field values as text.
  virtual DataTable GetCurrentData() const = 0;
  // Sets every field from a table holding every base key. Throws SaveFormatError for a value it
  // cannot parse; the fields may then be partly set, so the caller loads the base values after.
  virtual void LoadData(const DataTable& table) = 0;

  // Set when the stored entry could not be read in this run: the record then holds its base
  // values, and saves leave the stored entry as it is so that nothing is lost.
  bool storeUnreadable() const { return storeUnreadable_; }
  void SetStoreUnreadable(bool value) { storeUnreadable_ = value; }
  // Set once the record was read from the store (or the store was cleared) in this run. Until
  // then its fields are the asset's, not the player's, and saving them would write over the
  // player's progress; saves refuse it.
  bool loaded() const { return loaded_; }
  void SetLoaded(bool value) { loaded_ = value; }

 private:
  bool storeUnreadable_ = false;
  bool loaded_ = false;
};

}  // namespace game
