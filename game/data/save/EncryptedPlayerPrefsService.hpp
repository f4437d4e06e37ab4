#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/data/save/DataTable.hpp"

namespace game {

// Save records as entries of the preference store. An entry is key + "_data" holding
//   Base64( AES-128-CBC-PKCS#7( UTF-8( compact JSON object of the table ) ) )
// where the AES key and the initialisation vector are both the 16 bytes of the key text, for every
// record and every write (equal tables give equal stored texts).
//
// The key text is the build's COILFIRE_SAVE_KEY (default "5820193746028317"), overridden at run
// time by --save-key or the environment variable COILFIRE_SAVE_KEY. Every build that must read an
// existing store uses the text that wrote it.
class EncryptedPlayerPrefsService {
 public:
  static constexpr const char* kEntrySuffix = "_data";
  static constexpr std::size_t kKeyLength = 16;

  // Writes the table as the entry of `key`; in the store's memory until ApplyModifiedData.
  static void ModifyData(std::string_view key, const DataTable& table);
  // Flushes the preference store; false when the file could not be written (the old one stays).
  static bool ApplyModifiedData();
  // The stored table; nothing for an absent or empty entry. Throws SaveFormatError when the entry
  // cannot be read, also when it holds an int or a float preference.
  static std::optional<DataTable> LoadData(std::string_view key);
  // Removes the entry (not flushed).
  static void DeleteData(std::string_view key);

  static std::string Encrypt(std::string_view text);
  // Throws SaveFormatError for text that is not Base64 or does not decrypt with the key.
  static std::string Decrypt(std::string_view text);

  // The table as one JSON object, members in table order, no white space.
  static std::string Serialize(const DataTable& table);
  // Nothing for a JSON null document; throws SaveFormatError unless the text is a flat object of
  // strings.
  static std::optional<DataTable> Parse(std::string_view json);

  // The key text in use: the override when it has 16 bytes (a bad one is reported and ignored),
  // else the build's.
  static std::string KeyText();
};

}  // namespace game
