#pragma once

#include <string>
#include <string_view>

namespace game {

// Turns designer-given names into preference keys and display labels. The rules fix saved keys
// ("Onboarding" + FormatToPascalCase(name) + "Completed"), so they must not drift.
class StringUtils {
 public:
  // White space separates words and is dropped; the first letter of each word is upper-cased and
  // every other letter lower-cased (culture-independent): "win streak" -> "WinStreak".
  static std::string FormatToPascalCase(std::string_view name);
  // "_" and "-" become spaces, a space goes before an upper-case letter that follows a lower-case
  // one, then title casing keeps all-capital words: "myObjectID" -> "My Object ID".
  static std::string FormatToTitleCase(std::string_view id);
  // typeName without the exact, case-sensitive suffix; unchanged when it does not end with it.
  static std::string RemoveSuffix(std::string_view typeName, std::string_view suffix);
};

}  // namespace game
