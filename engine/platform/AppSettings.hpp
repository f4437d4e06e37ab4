#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Start-up settings the application passes down to the layers above the engine (from its
// command line or environment), by key.
class AppSettings {
 public:
  // The override of the save records' key text (--save-key, or env COILFIRE_SAVE_KEY).
  static constexpr const char* kSaveKey = "saveKey";

  static void Set(std::string_view key, std::string value);
  static std::optional<std::string> Get(std::string_view key);
  static void Remove(std::string_view key);
  static void Clear();

  // The save key override: the set value, else COILFIRE_SAVE_KEY from the environment, else
  // nothing (the game then uses its built-in key).
  static std::optional<std::string> SaveKeyOverride();
};

}  // namespace engine
