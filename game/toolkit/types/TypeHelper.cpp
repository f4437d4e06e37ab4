/*
 * Builds, sorts and caches the list of candidate classes for a base type. GetTypes looks the base
 * up by name in a static map and rebuilds the list when the registry's size has changed since it
 * was made. Both statics live inside functions, so they exist as soon as the first caller needs
 * them, even during static start-up.
 */
#include "game/toolkit/types/TypeHelper.hpp"

#include <algorithm>
#include <cctype>

namespace game {
namespace {
int CompareIgnoringCase(std::string_view a, std::string_view b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    // tolower needs a value in the unsigned char range; a negative char would be undefined
    // behaviour.
    const int x = std::tolower(static_cast<unsigned char>(a[i]));
    const int y = std::tolower(static_cast<unsigned char>(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// Case-insensitive first; then lower case before upper case, as a culture-aware order does.
bool ShortNameLess(const engine::ClassInfo* a, const engine::ClassInfo* b) {
  const std::string_view x = a->ShortName(), y = b->ShortName();
  const int folded = CompareIgnoringCase(x, y);
  if (folded != 0) return folded < 0;
  for (std::size_t i = 0; i < std::min(x.size(), y.size()); ++i) {
    if (x[i] == y[i]) continue;
    const bool xl = std::islower(static_cast<unsigned char>(x[i])) != 0;
    const bool yl = std::islower(static_cast<unsigned char>(y[i])) != 0;
    // Here the letters differ only in case: "button" sorts before "Button".
    if (xl != yl) return xl;
    return x[i] < y[i];
  }
  return false;
}
}  // namespace

std::map<std::string, TypeHelper::Entry>& TypeHelper::subclassesCache() {
  static std::map<std::string, Entry> cache;
  return cache;
}

const std::vector<const engine::ClassInfo*>& TypeHelper::Empty() {
  static const std::vector<const engine::ClassInfo*> empty;
  return empty;
}

const std::vector<const engine::ClassInfo*>& TypeHelper::GetTypes(const engine::ClassInfo& baseType) {
  const engine::ClassRegistry& registry = engine::ClassRegistry::Instance();
  // A map keeps its nodes in place, so references handed out earlier stay valid when other bases
  // are added.
  Entry& entry = subclassesCache()[baseType.name];
  // A new entry has size 0; without the second test an empty registry would match it.
  if (entry.registrySize == registry.size() && entry.registrySize != 0) return entry.types;
  std::vector<const engine::ClassInfo*> kept;
  if (!baseType.isAbstract) kept.push_back(&baseType);
  for (const engine::ClassInfo* c : registry.SubclassesOf(baseType.name)) kept.push_back(c);
  std::stable_sort(kept.begin(), kept.end(), ShortNameLess);
  entry.types = std::move(kept);  // in place: callers may hold the list
  entry.registrySize = registry.size();
  return entry.types;
}

}  // namespace game
