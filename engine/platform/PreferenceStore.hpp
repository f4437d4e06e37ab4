#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

// The key-value preference store: strings, 32-bit integers and floats, one type per key. Reading
// a key with another type than it holds gives the default, as if the key were missing.
//
// The store lives in one file, "prefs.json" in the data directory, read when the store is opened
// and written by Save(). The file is UTF-8 JSON:
//
//   {
//     "format": "coilfire-prefs",
//     "version": 1,
//     "entries": {
//       "<key>": {"type": "string", "value": "<text>"},
//       "<key>": {"type": "int", "value": <integer from -2147483648 to 2147483647>},
//       "<key>": {"type": "float", "value": <number>, or "nan", "inf", "-inf"}
//     }
//   }
//
// Floats are written in the shortest text that reads back as the same float. Save() replaces the
// file atomically (a temporary file in the same directory, written and synced, renamed over the
// old one, then the directory synced): after a crash the file is the old one or the new one,
// never a mix. A file that cannot be read, is not in this format or is larger than
// kMaxFileBytes is reported, moved aside as "prefs.json.corrupt-YYYYMMDD-HHMMSS" (with "-2",
// "-3", ... when that name is taken) and the store starts empty; it is never written over. A
// save that would make the file larger than that is refused. Temporary files that interrupted
// saves left behind ("prefs.json.tmp-XXXXXX") are removed when the store opens.
//
// Main thread only.
class PreferenceStore {
 public:
  enum class Type { String, Int, Float };

  struct Options {
    // Called once the temporary file is written and synced, just before it replaces the store's
    // file; returning false fails the save there, as a crash or a full disk would.
    std::function<bool(const std::filesystem::path& temporaryFile)> beforeReplace;
    // Names the corrupt file kept aside; the system clock when empty.
    std::function<std::chrono::sys_seconds()> now;
  };

  static constexpr const char* kFileName = "prefs.json";
  // A few hundred times what the game stores; beyond it the file is not a store of this game.
  static constexpr std::size_t kMaxFileBytes = 4u << 20;

  // A store kept in memory only (what the engine uses until the application opens the real one):
  // Save() has nothing to write and succeeds.
  PreferenceStore();
  // Opens the store kept in `file`, reading it when it exists.
  explicit PreferenceStore(std::filesystem::path file, Options options = {});
  // Opens "prefs.json" in the data directory (created when missing); nothing when there is no
  // usable data directory (reported).
  static std::unique_ptr<PreferenceStore> OpenInDataDirectory(Options options = {});

  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
  int GetInt(std::string_view key, int defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  // A key or text that is not valid UTF-8 is refused (logged), since the file could not hold it.
  void SetString(std::string_view key, std::string_view value);
  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);

  bool HasKey(std::string_view key) const;
  std::optional<Type> TypeOf(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();
  std::vector<std::string> Keys() const;

  // Writes the store to its file when anything changed since the last save. False (and a log
  // line naming the file and the cause) when the file could not be written; the old file is then
  // untouched and the changes stay pending for the next save.
  bool Save();

  const std::filesystem::path& file() const { return file_; }
  bool dirty() const { return dirty_; }
  // Where an unreadable file found at open was moved; empty when none was.
  const std::filesystem::path& keptAside() const { return keptAside_; }

 private:
  using Value = std::variant<std::string, int, float>;

  void RemoveStaleTemporaryFiles() const;
  void Load();
  bool KeepAside(std::string_view reason);
  std::string Serialize() const;
  bool WriteAtomically(const std::string& text);
  template <class T>
  void Set(std::string_view key, T value);

  std::filesystem::path file_;
  Options options_;
  std::map<std::string, Value, std::less<>> entries_;
  std::filesystem::path keptAside_;
  bool dirty_ = false;
  // An unreadable file that could not be moved aside: saving would overwrite it.
  bool blocked_ = false;
};

}  // namespace engine
