#include <memory>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/PlayerPrefs.hpp"
#include "fuzz/FuzzTargets.hpp"
#include "fuzz/Scratch.hpp"
#include "game/data/save/EncryptedPlayerPrefsService.hpp"
#include "game/data/save/ProgressConfig.hpp"
#include "game/data/save/ProgressService.hpp"

namespace fuzz {

namespace {

// The game's records over a store kept in memory, made once: loading a record sets all of it.
struct Records {
  engine::World& world = GameWorld();
  engine::ScopedPreferenceStore prefs{std::make_unique<engine::PreferenceStore>()};
  game::ProgressConfig* config = game::ProgressService::config();
};

}  // namespace

// The first byte picks the record (low bits) and whether the rest is the stored entry as it is
// (the Base64 of the cipher text) or the plain table text, encrypted here so that the search
// reaches the table parser and the record's own reading. A record that loads must save and load
// back to the same values.
int SaveRecordReader(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  engine::LogCapture quiet;
  static Records& records = *new Records();  // lives as long as the world it reads
  if (!records.config) Fail("save record", "the game's assets have no ProgressConfig");
  const auto collection = records.config->DataCollection();
  if (collection.empty()) return 0;
  game::ProgressData& record = *collection[(data[0] & 0x7F) % collection.size()];
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  const bool plain = (data[0] & 0x80) != 0;

  const std::string entry = record.DataKey() + game::EncryptedPlayerPrefsService::kEntrySuffix;
  engine::PlayerPrefs::DeleteAll();
  engine::PlayerPrefs::SetString(entry, plain ? game::EncryptedPlayerPrefsService::Encrypt(text) : text);
  records.config->LoadProgress(record);
  if (record.storeUnreadable()) {
    // Refused: the entry stays as it was, and the record holds its base values.
    if (engine::PlayerPrefs::HasKey(entry) && !records.config->SaveProgress(record))
      Fail("save record", "saving a record whose entry was refused failed");
    return 0;
  }
  const game::DataTable loaded = record.GetCurrentData();
  // Amounts that are not finite would stick: every sum and comparison with them goes wrong.
  for (const auto& [key, value] : loaded)
    if (value == "nan" || value == "-nan" || value == "inf" || value == "-inf")
      Fail("save record", "\"" + key + "\" was read as " + value);
  if (!records.config->SaveProgress(record)) Fail("save record", "a loaded record cannot be saved");
  records.config->LoadProgress(record);
  if (record.storeUnreadable()) Fail("save record", "a saved record cannot be read back");
  if (const game::DataTable back = record.GetCurrentData(); back != loaded)
    Fail("save record", "\"" + record.DataKey() + "\" reads back other values than it saved:\n" +
                            game::ProgressConfig::DictToString(&loaded) + "--- read back ---\n" +
                            game::ProgressConfig::DictToString(&back));
  return 0;
}

}  // namespace fuzz
