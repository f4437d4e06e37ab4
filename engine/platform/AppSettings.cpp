/*
 * Keeps text settings in one process-wide map, with an environment fallback for the save key.
 */
#include "engine/platform/AppSettings.hpp"

#include <cstdlib>

namespace engine {
namespace {

// The transparent comparator lets find take a string_view without building a string.
std::map<std::string, std::string, std::less<>>& Values() {
  static std::map<std::string, std::string, std::less<>> values;
  return values;
}

}  // namespace

void AppSettings::Set(std::string_view key, std::string value) {
  const auto it = Values().find(key);
  if (it == Values().end()) {
    Values().emplace(std::string(key), std::move(value));
  } else {
    it->second = std::move(value);
  }
}

std::optional<std::string> AppSettings::Get(std::string_view key) {
  const auto it = Values().find(key);
  if (it == Values().end()) return std::nullopt;
  return it->second;
}

void AppSettings::Remove(std::string_view key) {
  const auto it = Values().find(key);
  if (it != Values().end()) Values().erase(it);
}

void AppSettings::Clear() { Values().clear(); }

std::optional<std::string> AppSettings::SaveKeyOverride() {
  // A stored value wins even when it is empty, since only the presence of the key is checked; an
  // empty environment variable counts as unset.
  if (auto set = Get(kSaveKey)) return set;
  if (const char* env = std::getenv("COILFIRE_SAVE_KEY"); env != nullptr && env[0] != '\0') return std::string(env);
  return std::nullopt;
}

}  // namespace engine
