/*
 * Keeps integer preferences in one in-memory map, created on first use and shared by all these
 * functions.
 */
#include "game/toolkit/logging/Preferences.hpp"

#include <map>

namespace game {
namespace {
std::map<std::string, int>& Store() {
  static std::map<std::string, int> store;
  return store;
}
}  // namespace

bool Preferences::HasKey(const std::string& key) { return Store().contains(key); }
// Uses find, not the subscript operator, so reading a missing key does not add it and HasKey stays
// false.
int Preferences::GetInt(const std::string& key, int defaultValue) {
  const auto it = Store().find(key);
  return it == Store().end() ? defaultValue : it->second;
}
void Preferences::SetInt(const std::string& key, int value) { Store()[key] = value; }
void Preferences::DeleteKey(const std::string& key) { Store().erase(key); }
void Preferences::Save() {}

}  // namespace game
