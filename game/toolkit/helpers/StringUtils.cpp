/*
 * Rewrites identifiers and names for display, and cuts suffixes from type names. Letter case is
 * handled for ASCII only, independent of locale; other bytes, such as those of UTF-8 sequences,
 * pass through unchanged.
 */
#include "game/toolkit/helpers/StringUtils.hpp"

namespace game {
namespace {
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsLower(char c) { return c >= 'a' && c <= 'z'; }
char ToUpper(char c) { return IsLower(c) ? static_cast<char>(c - 'a' + 'A') : c; }
char ToLower(char c) { return IsUpper(c) ? static_cast<char>(c - 'A' + 'a') : c; }

std::string TitleCaseWord(const std::string& word) {
  bool hasLetter = false;
  bool allCapitals = true;
  for (char c : word) {
    if (IsLower(c)) allCapitals = false;
    if (IsLower(c) || IsUpper(c)) hasLetter = true;
  }
  if (hasLetter && allCapitals) return word;  // an acronym such as ID stays
  std::string out = word;
  bool first = true;
  for (char& c : out) {
    // Characters that aren't letters don't use up the capital, so "(max" becomes "(Max".
    if (!(IsLower(c) || IsUpper(c))) continue;
    c = first ? ToUpper(c) : ToLower(c);
    first = false;
  }
  return out;
}
}  // namespace

std::string StringUtils::FormatToPascalCase(std::string_view name) {
  std::string out;
  bool startOfWord = true;
  for (char c : name) {
    if (IsSpace(c)) {
      startOfWord = true;
      continue;
    }
    // The rest of each word is lowered, so "max HP" becomes "MaxHp".
    out.push_back(startOfWord ? ToUpper(c) : ToLower(c));
    startOfWord = false;
  }
  return out;
}

std::string StringUtils::FormatToTitleCase(std::string_view id) {
  if (id.empty()) return {};
  std::string spaced;
  for (std::size_t i = 0; i < id.size(); ++i) {
    const char c = id[i];
    if (c == '_' || c == '-') {
      spaced.push_back(' ');
      continue;
    }
    // Splits camel case only where a capital follows a small letter, which keeps a run of capitals
    // whole: "playerID_max" becomes "player ID max" here and "Player ID Max" after the second
    // pass.
    if (i > 0 && IsUpper(c) && IsLower(id[i - 1])) spaced.push_back(' ');
    spaced.push_back(c);
  }
  std::string out;
  std::string word;
  for (char c : spaced) {
    if (IsSpace(c)) {
      out += TitleCaseWord(word);
      word.clear();
      out.push_back(c);
    } else {
      word.push_back(c);
    }
  }
  // The last word has no space after it to trigger the append, so it is added here.
  out += TitleCaseWord(word);
  return out;
}

std::string StringUtils::RemoveSuffix(std::string_view typeName, std::string_view suffix) {
  // A name equal to the suffix passes this test and comes back empty.
  if (typeName.empty() || suffix.empty() || !typeName.ends_with(suffix)) return std::string(typeName);
  return std::string(typeName.substr(0, typeName.size() - suffix.size()));
}

}  // namespace game
