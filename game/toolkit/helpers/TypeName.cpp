/*
 * Builds readable class names in stages: the runtime type name is demangled, namespaces are cut
 * off, and template arguments are replaced by their count.
 */
#include "game/toolkit/helpers/TypeName.hpp"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace game {

std::string TypeName::Full(const std::type_info& type) {
  int status = 0;
  // The demangler returns a malloc buffer, so std::free must release it. On failure the mangled
  // name is returned instead.
  std::unique_ptr<char, void (*)(void*)> text(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  return status == 0 && text ? std::string(text.get()) : std::string(type.name());
}

std::string TypeName::StripNamespaces(const std::string& qualified) {
  // The last "::" outside template brackets starts the short name.
  int depth = 0;
  std::size_t start = 0;
  for (std::size_t i = 0; i < qualified.size(); ++i) {
    const char c = qualified[i];
    if (c == '<' || c == '(') ++depth;
    if (c == '>' || c == ')') --depth;
    // For "game::Box<game::Item>" only the first "::" is at depth 0, so start becomes 6 and the
    // result is "Box<game::Item>".
    if (depth == 0 && c == ':' && i + 1 < qualified.size() && qualified[i + 1] == ':') {
      start = i + 2;
      ++i;
    }
  }
  return qualified.substr(start);
}

std::string TypeName::GenericArity(const std::string& shortName) {
  const std::size_t open = shortName.find('<');
  if (open == std::string::npos) return shortName;
  int depth = 0;
  int args = 1;
  for (std::size_t i = open; i < shortName.size(); ++i) {
    const char c = shortName[i];
    if (c == '<') ++depth;
    if (c == '>') --depth;
    // Only commas at depth 1 separate this template's own arguments: "Map<int, Pair<a, b>>" has
    // one, so args is 2 and the result is "Map`2".
    if (c == ',' && depth == 1) ++args;
  }
  return shortName.substr(0, open) + "`" + std::to_string(args);
}

std::string TypeName::Short(const std::type_info& type) { return StripNamespaces(Full(type)); }

std::string TypeName::Simple(const std::type_info& type) { return GenericArity(Short(type)); }

}  // namespace game
