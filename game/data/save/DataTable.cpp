/*
 * Converts record values to text and back for the save tables. The parsers that take a table look
 * up the key through Get, pass the text to a culture or Boolean parser, and call Fail when no
 * usable value comes back. A caller therefore gets either a valid value or a SaveFormatError.
 */
#include "game/data/save/DataTable.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/platform/Culture.hpp"

namespace game {

namespace {

// Never returns, which is why the parsers can dereference their optional right after calling it.
[[noreturn]] void Fail(std::string_view key, const std::string& value, const char* expected) {
  throw SaveFormatError("\"" + std::string(key) + "\" holds \"" + value + "\", expected " + expected);
}

// The result is a view into the caller's text and must not outlive it.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  // The sizes are compared first because std::equal reads as many characters from b as a has.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

std::string SaveValue::FormatInt(int value) { return engine::Culture::FormatInt(value); }
std::string SaveValue::FormatFloat(float value) { return engine::Culture::FormatFloat(value); }
std::string SaveValue::FormatBool(bool value) { return value ? "True" : "False"; }

// The reference points into the table, whose entries lie in a vector, so adding or erasing entries
// can invalidate it.
const std::string& SaveValue::Get(const DataTable& table, std::string_view key) {
  auto it = table.find(std::string(key));
  if (it == table.end()) throw SaveFormatError("\"" + std::string(key) + "\" is missing");
  return it->second;
}

int SaveValue::ParseInt(const DataTable& table, std::string_view key) {
  const std::string& text = Get(table, key);
  auto value = engine::Culture::ParseInt(text);
  if (!value) Fail(key, text, "a whole number");
  return *value;
}

float SaveValue::ParseFloat(const DataTable& table, std::string_view key) {
  const std::string& text = Get(table, key);
  auto value = engine::Culture::ParseFloat(text);
  // No saved amount is endless: "nan" or "inf" is damage, and would stick in every sum after it.
  if (!value || !std::isfinite(*value)) Fail(key, text, "a finite number with \".\" as its decimal point");
  return *value;
}

// Only the two words count: " TRUE " gives true, while "1" or "yes" gives nothing, which ParseBool
// turns into an error.
std::optional<bool> SaveValue::ParseBoolText(std::string_view text) {
  text = Trim(text);
  if (EqualsIgnoreCase(text, "true")) return true;
  if (EqualsIgnoreCase(text, "false")) return false;
  return std::nullopt;
}

bool SaveValue::ParseBool(const DataTable& table, std::string_view key) {
  const std::string& text = Get(table, key);
  auto value = ParseBoolText(text);
  if (!value) Fail(key, text, "True or False");
  return *value;
}

}  // namespace game
