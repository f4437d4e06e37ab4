#pragma once

#include <string>
#include <typeinfo>

namespace game {

// Readable class names for logs and generated object names.
struct TypeName {
  // "Brightforge::Timer" for Brightforge::Timer, "game::GameEventPayloadSO<int>" for a template.
  static std::string Full(const std::type_info& type);
  // The name without namespaces: "Timer", "GameEventPayloadSO<int>".
  static std::string Short(const std::type_info& type);
  // The short name with template arguments replaced by their count, the form the debug switches
  // are keyed by: "GameEventPayloadSO`1".
  static std::string Simple(const std::type_info& type);

  // Pieces of the above on already demangled text.
  static std::string StripNamespaces(const std::string& qualified);
  static std::string GenericArity(const std::string& shortName);

  template <class T>
  static std::string Full() {
    return Full(typeid(T));
  }
  template <class T>
  static std::string Short() {
    return Short(typeid(T));
  }
};

}  // namespace game
