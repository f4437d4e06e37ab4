#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/data/ClassRegistry.hpp"
#include "engine/data/FieldReader.hpp"
#include "game/toolkit/types/TypeHelper.hpp"

namespace game {

// A reference to a class derived from T, stored by its registered full name so it can live in
// data assets and save records. A stored name resolves only among T's family.
template <class T>
class TypeSelector {
 public:
  // Selects the first candidate class.
  TypeSelector() {
    const auto& all = AllTypes();
    if (!all.empty()) SelectedTypeName = all.front()->name;
  }
  explicit TypeSelector(const engine::ClassInfo* type) { SetSelectedType(type); }

  // The class, or nothing: nothing for an empty name; "Type <name> not found" (or not of T's
  // family) is logged for a name that does not resolve.
  const engine::ClassInfo* SelectedType() const {
    if (SelectedTypeName.empty()) return nullptr;
    return engine::ClassRegistry::Instance().Resolve<T>(SelectedTypeName);
  }
  // Keeps the previous selection (logged) for a class outside the candidates.
  void SetSelectedType(const engine::ClassInfo* type) {
    const auto& all = AllTypes();
    if (type && std::find(all.begin(), all.end(), type) != all.end()) {
      SelectedTypeName = type->name;
      return;
    }
    const engine::ClassInfo* base = engine::ClassRegistry::Instance().InfoOf<T>();
    engine::Log::Error("Type ", type ? std::string(type->ShortName()) : std::string("null"), " is not a subclass of ",
                       base ? std::string(base->ShortName()) : std::string("?"));
  }

  static const std::vector<const engine::ClassInfo*>& AllTypes() { return TypeHelper::GetTypes<T>(); }

  operator const engine::ClassInfo*() const { return SelectedType(); }
  // The selected class's short name; empty when nothing resolves.
  virtual std::string ToString() const {
    const engine::ClassInfo* type =
        SelectedTypeName.empty() ? nullptr : engine::ClassRegistry::Instance().Find(SelectedTypeName);
    return type ? std::string(type->ShortName()) : std::string();
  }
  virtual ~TypeSelector() = default;
  TypeSelector(const TypeSelector&) = default;
  TypeSelector& operator=(const TypeSelector&) = default;

  // The same class (both nothing counts as the same).
  bool operator==(const TypeSelector& other) const { return SelectedType() == other.SelectedType(); }

  // In data: the full name as text; empty or null is no selection.
  bool ReadField(engine::FieldReader& reader, const nlohmann::json& value) {
    if (value.is_null()) {
      SelectedTypeName.clear();
      return true;
    }
    if (!value.is_string()) return reader.ReportType("a class name (a string)", value), false;
    SelectedTypeName = value.get<std::string>();
    return true;
  }
  nlohmann::json WriteField() const { return SelectedTypeName; }

  std::string SelectedTypeName;
};

}  // namespace game
