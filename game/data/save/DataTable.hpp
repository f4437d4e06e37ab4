#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace game {

// A record's flat table of string keys to string values. Insertion-ordered: members are written in
// the order they were added, and writing a key again keeps its first position.
using DataTable = nlohmann::ordered_map<std::string, std::string>;

// A stored record that cannot be read: not Base64, not decryptable with the key, not a flat JSON
// object of strings, or holding a value its record cannot parse.
class SaveFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The text encodings of record values, in the engine's fixed culture. Parses throw
// SaveFormatError naming the key and the expected form.
struct SaveValue {
  static std::string FormatInt(int value);
  static std::string FormatFloat(float value);
  // "True" or "False".
  static std::string FormatBool(bool value);

  // The value of `key`; a missing key is an error (the loader fills base values in first).
  static const std::string& Get(const DataTable& table, std::string_view key);
  static int ParseInt(const DataTable& table, std::string_view key);
  static float ParseFloat(const DataTable& table, std::string_view key);
  // "true" or "false" in any letter case, surrounding white space allowed.
  static bool ParseBool(const DataTable& table, std::string_view key);
  static std::optional<bool> ParseBoolText(std::string_view text);
};

}  // namespace game
