#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/data/ClassRegistry.hpp"

namespace game {

// Candidate classes of a base: every registered class deriving from it (abstract ones too), plus
// the base itself when it can be made. Sorted by short name, ignoring case first, case breaking
// ties; equal names keep the registry's order. Cached per base; a list asked for while classes
// were still registering (static start-up) is made again once more have come.
class TypeHelper {
 public:
  static const std::vector<const engine::ClassInfo*>& GetTypes(const engine::ClassInfo& baseType);
  template <class Base>
  static const std::vector<const engine::ClassInfo*>& GetTypes() {
    const engine::ClassInfo* base = engine::ClassRegistry::Instance().InfoOf<Base>();
    if (!base) return Empty();
    return GetTypes(*base);
  }

 private:
  static const std::vector<const engine::ClassInfo*>& Empty();
  struct Entry {
    std::size_t registrySize = 0;  // classes registered when the list was made
    std::vector<const engine::ClassInfo*> types;
  };
  static std::map<std::string, Entry>& subclassesCache();
};

}  // namespace game
