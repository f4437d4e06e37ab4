#pragma once

#include <string>

namespace game {

// The integer preferences the toolkit keeps (the debug switches), on the platform's preference
// store.
struct Preferences {
  static bool HasKey(const std::string& key);
  static int GetInt(const std::string& key, int defaultValue = 0);
  static void SetInt(const std::string& key, int value);
  static void DeleteKey(const std::string& key);
  static void Save();
};

}  // namespace game
