#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/platform/PreferenceStore.hpp"

namespace engine {

// The static face of the process-wide preference store. Until the application opens the store in
// the data directory (or a test installs its own), the current store is kept in memory only.
class PlayerPrefs {
 public:
  static std::string GetString(std::string_view key, std::string_view defaultValue = "") {
    return Current().GetString(key, defaultValue);
  }
  static int GetInt(std::string_view key, int defaultValue = 0) { return Current().GetInt(key, defaultValue); }
  static float GetFloat(std::string_view key, float defaultValue = 0.0f) {
    return Current().GetFloat(key, defaultValue);
  }
  static void SetString(std::string_view key, std::string_view value) { Current().SetString(key, value); }
  static void SetInt(std::string_view key, int value) { Current().SetInt(key, value); }
  static void SetFloat(std::string_view key, float value) { Current().SetFloat(key, value); }
  static bool HasKey(std::string_view key) { return Current().HasKey(key); }
  static void DeleteKey(std::string_view key) { Current().DeleteKey(key); }
  static void DeleteAll() { Current().DeleteAll(); }
  static bool Save() { return Current().Save(); }

  static PreferenceStore& Current();
  // Installs `store` as the current one (a null store stands for a fresh in-memory one) and hands
  // back the previous one.
  static std::unique_ptr<PreferenceStore> Replace(std::unique_ptr<PreferenceStore> store);
};

// Installs a store for a scope and puts the previous one back afterwards (tests).
class ScopedPreferenceStore {
 public:
  explicit ScopedPreferenceStore(std::unique_ptr<PreferenceStore> store)
      : previous_(PlayerPrefs::Replace(std::move(store))) {}
  ~ScopedPreferenceStore() { PlayerPrefs::Replace(std::move(previous_)); }
  ScopedPreferenceStore(const ScopedPreferenceStore&) = delete;
  ScopedPreferenceStore& operator=(const ScopedPreferenceStore&) = delete;

  PreferenceStore& store() { return PlayerPrefs::Current(); }

 private:
  std::unique_ptr<PreferenceStore> previous_;
};

}  // namespace engine
