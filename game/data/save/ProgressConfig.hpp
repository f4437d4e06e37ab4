#pragma once

#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/data/AssetRef.hpp"
#include "engine/data/FieldReader.hpp"
#include "game/data/save/DataTable.hpp"
#include "game/data/save/ProgressData.hpp"
#include "game/toolkit/singletons/SingletonSO.hpp"

namespace game {

// The six save records as one set: get one by type, load them all at start-up, save them all
// after each change, clear them for the debug tools.
//
// A stored record that cannot be read is reported, takes its base values, and is left as it is in
// the store for the rest of the run (saves skip it), so that nothing is lost; the others load and
// save normally. A record that was never loaded in this run is not saved either (reported).
class ProgressConfig : public SingletonSO<ProgressConfig> {
 public:
  static constexpr const char* MENU_PATH = "Brightforge/Progress/Data/";

  std::vector<engine::AssetRef<ProgressData>> dataCollection;
  COILFIRE_FIELDS(ProgressConfig, dataCollection)

  // The records in array order (missing entries skipped).
  std::vector<ProgressData*> DataCollection() const;

  // The first record whose class is exactly T; nothing when none is.
  template <class T>
  T* GetProgress() const {
    for (const auto& ref : dataCollection)
      if (ProgressData* data = ref.Get(); data && typeid(*data) == typeid(T)) return static_cast<T*>(data);
    return nullptr;
  }

  // Writes every record and flushes once. False when the flush failed (the old file stays) or a
  // record was refused for never having been loaded.
  bool SaveAllProgress();
  void LoadAllProgress();
  // Loads the records that were not loaded yet in this run.
  void LoadUnloadedProgress();
  // Deletes every preference of the application and resets every record; nothing is flushed.
  void ClearAllProgress();

  bool SaveProgress(ProgressData& record);
  void LoadProgress(ProgressData& record);
  void ClearProgress(ProgressData& record);

  // "null" for no table; otherwise "key : value\n" per entry.
  static std::string DictToString(const DataTable* table);

 private:
  static DataTable FillEmptyWithBase(std::optional<DataTable> stored, const DataTable& base);
  // False when the record is refused (never loaded).
  static bool Write(ProgressData& record);
};

}  // namespace game
