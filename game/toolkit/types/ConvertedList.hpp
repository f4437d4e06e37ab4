#pragma once

#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/data/FieldReader.hpp"

namespace game {

// A list of values that the editor fills from pasted text (a spreadsheet column); at run time only
// `values` is read.
template <class T>
class ConvertedList {
  static_assert(std::is_same_v<T, int> || std::is_same_v<T, float> || std::is_same_v<T, std::string>,
                "ConvertedList holds int, float or string values");

 public:
  ConvertedList() = default;
  ConvertedList(std::initializer_list<T> init) : values(init) {}

  const T& operator[](std::size_t index) const { return values[index]; }
  T& operator[](std::size_t index) { return values[index]; }
  const std::vector<T>& Values() const { return values; }
  operator const std::vector<T>&() const { return values; }
  std::size_t size() const { return values.size(); }
  bool empty() const { return values.empty(); }
  auto begin() const { return values.begin(); }
  auto end() const { return values.end(); }

  // Parses autoSetterField into values. A paste that yields no values is a failure: the previous
  // values stay and the text is kept so it can be corrected.
  bool ValidateAndSet(bool clearField) {
    if (autoSetterField.empty()) {
      engine::Log::Warning("AutoSetterField is empty");
      return false;
    }
    std::optional<std::vector<T>> items = LinesToItems(autoSetterField);
    if (!items || items->empty()) return false;
    values = std::move(*items);
    if (clearField) autoSetterField.clear();
    engine::Log::Info("Set ", values.size(), " items from text");
    return true;
  }

  // Pieces split at carriage return, line feed and space; nothing when the text has no piece.
  // Unparsable pieces are logged and skipped.
  static std::optional<std::vector<T>> LinesToItems(std::string_view text) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
      if (i == text.size() || text[i] == '\r' || text[i] == '\n' || text[i] == ' ') {
        if (i > start) pieces.push_back(text.substr(start, i - start));
        start = i + 1;
      }
    }
    if (pieces.empty()) return std::nullopt;
    std::vector<T> out;
    for (std::string_view piece : pieces) {
      const std::string_view trimmed = Trim(piece);
      if (trimmed.empty()) continue;
      T value{};
      if (TryParse(std::string(trimmed), value)) out.push_back(std::move(value));
    }
    return out;
  }

  static bool TryParse(const std::string& line, T& value) {
    std::string failure;
    if constexpr (std::is_same_v<T, std::string>) {
      value = line;
      return true;
    } else {
      std::string_view s = line;
      if (!s.empty() && s.front() == '+') s.remove_prefix(1);
      T parsed{};
      const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), parsed);
      if (ec == std::errc() && end == s.data() + s.size() && !s.empty()) {
        value = parsed;
        return true;
      }
      failure = ec == std::errc::result_out_of_range ? "the value is out of range" : "the text is not a number";
    }
    engine::Log::Error("Failed to parse line '", line, "' as ", TypeLabel(), ": ", failure);
    value = T{};
    return false;
  }

  std::string autoSetterField;
  std::vector<T> values;
  COILFIRE_FIELDS(ConvertedList, autoSetterField, values)

 private:
  static std::string_view Trim(std::string_view s) {
    const auto isSpace = [](char c) {
      return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
    };
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
    return s;
  }
  static const char* TypeLabel() {
    if constexpr (std::is_same_v<T, int>) return "int";
    if constexpr (std::is_same_v<T, float>) return "float";
    return "string";
  }
};

// The two-field row of small editor tables.
template <class TObject1, class TObject2>
struct ObjectPair {
  TObject1 Object1{};
  TObject2 Object2{};
  bool operator==(const ObjectPair&) const = default;
  COILFIRE_FIELDS(ObjectPair, Object1, Object2)
};

}  // namespace game
