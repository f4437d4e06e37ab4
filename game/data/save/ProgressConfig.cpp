/*
 * Loads, saves and clears the save records through EncryptedPlayerPrefsService, with
 * ProgressService as a static front to the same work. Two flags on each record steer it: Write
 * refuses a record that is not loaded, and passes over one whose stored entry was unreadable
 * without counting that as a failure. Loading or clearing must therefore come before saving. A
 * save puts the accepted records into the store's memory and then flushes once.
 */
#include "game/data/save/ProgressConfig.hpp"

#include "engine/core/Log.hpp"
#include "engine/data/ClassRegistry.hpp"
#include "engine/platform/PlayerPrefs.hpp"
#include "game/data/save/EncryptedPlayerPrefsService.hpp"
#include "game/data/save/ProgressService.hpp"

namespace game {

COILFIRE_REGISTER_CLASS(ProgressConfig, engine::Asset);

std::vector<ProgressData*> ProgressConfig::DataCollection() const {
  std::vector<ProgressData*> out;
  for (const auto& ref : dataCollection)
    if (ProgressData* data = ref.Get()) out.push_back(data);
  return out;
}

std::string ProgressConfig::DictToString(const DataTable* table) {
  if (!table) return "null";
  std::string out;
  for (const auto& [key, value] : *table) out += key + " : " + value + "\n";
  return out;
}

DataTable ProgressConfig::FillEmptyWithBase(std::optional<DataTable> stored, const DataTable& base) {
  DataTable table = stored ? std::move(*stored) : DataTable();
  // Stored values win and only missing keys are filled, which gives LoadData the complete table it
  // requires. With coins "5" stored and a base of coins "0" and gems "0", the result is coins "5"
  // and gems "0".
  for (const auto& [key, value] : base)
    if (table.find(key) == table.end()) table[key] = value;
  return table;
}

bool ProgressConfig::Write(ProgressData& record) {
  if (!record.loaded()) {
    engine::Log::Error("the save record \"", record.DataKey(), EncryptedPlayerPrefsService::kEntrySuffix,
                       "\" was never loaded in this run, so it holds no progress of the player; not saved, the ",
                       "stored one is kept (load the records before anything changes them)");
    return false;
  }
  if (record.storeUnreadable()) return true;  // the stored entry could not be read: keep it as it is
  EncryptedPlayerPrefsService::ModifyData(record.DataKey(), record.GetCurrentData());
  return true;
}

bool ProgressConfig::SaveAllProgress() {
  bool written = true;
  // Write stands first so that it runs for every record; the other way round, one refusal would
  // skip all the records after it.
  for (ProgressData* record : DataCollection()) written = Write(*record) && written;
  // The flush also comes first, so the accepted records reach the file even when another was
  // refused.
  return EncryptedPlayerPrefsService::ApplyModifiedData() && written;
}

void ProgressConfig::LoadUnloadedProgress() {
  // Skipping loaded records protects changes not yet saved; LoadAllProgress, by contrast, reads
  // every record again and replaces its live fields.
  for (ProgressData* record : DataCollection())
    if (!record->loaded()) LoadProgress(*record);
}

void ProgressConfig::LoadProgress(ProgressData& record) {
  // Set before the read, so a record that falls back to base values also counts as loaded.
  // Clearing the unreadable flag lets a repeated load lift an earlier failure.
  record.SetLoaded(true);
  record.SetStoreUnreadable(false);
  try {
    record.LoadData(FillEmptyWithBase(EncryptedPlayerPrefsService::LoadData(record.DataKey()), record.GetBaseData()));
  } catch (const std::exception& e) {
    engine::Log::Error("the saved record \"", record.DataKey(), EncryptedPlayerPrefsService::kEntrySuffix,
                       "\" cannot be read (", e.what(), "); this run starts it from its base values and ",
                       "leaves the stored entry untouched");
    record.SetStoreUnreadable(true);
    // The failed LoadData may have set some fields already, so the base values are loaded over
    // them.
    record.LoadData(record.GetBaseData());
  }
}

void ProgressConfig::LoadAllProgress() {
  for (ProgressData* record : DataCollection()) LoadProgress(*record);
}

void ProgressConfig::ClearAllProgress() {
  engine::PlayerPrefs::DeleteAll();
  for (ProgressData* record : DataCollection()) {
    record->SetLoaded(true);
    record->SetStoreUnreadable(false);  // nothing is stored any more, so nothing can be lost
    record->LoadData(record->GetBaseData());
  }
}

bool ProgressConfig::SaveProgress(ProgressData& record) {
  const bool written = Write(record);
  return EncryptedPlayerPrefsService::ApplyModifiedData() && written;
}

void ProgressConfig::ClearProgress(ProgressData& record) {
  EncryptedPlayerPrefsService::DeleteData(record.DataKey());
  // Marking the record loaded and readable lets the next save store its base values, even if its
  // old entry was unreadable.
  record.SetLoaded(true);
  record.SetStoreUnreadable(false);
  record.LoadData(record.GetBaseData());
}

// --- the facade ---

ProgressConfig* ProgressService::config() {
  // Logs a missing configuration here, so the callers below only have to skip their work.
  ProgressConfig* c = ProgressConfig::Instance();
  if (!c) engine::Log::Error("ProgressService: no ProgressConfig in the asset hub (assets/AssetHubConfig.json)");
  return c;
}

bool ProgressService::SaveAllProgress() {
  ProgressConfig* c = config();
  // A missing configuration counts as a failed save.
  return c && c->SaveAllProgress();
}

void ProgressService::LoadAllProgress() {
  if (ProgressConfig* c = config()) c->LoadAllProgress();
}

void ProgressService::LoadUnloadedProgress() {
  if (ProgressConfig* c = config()) c->LoadUnloadedProgress();
}

void ProgressService::ClearAllProgress() {
  if (ProgressConfig* c = config()) c->ClearAllProgress();
}

}  // namespace game
