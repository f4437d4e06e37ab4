#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace Brightforge::Helpers {

// JSON of plain records (those with nlohmann to_json/from_json), plus the array form: a bare
// array is read through a one-member wrapper object {"array": [...]}.
struct JsonHelper {
  template <class T>
  static T FromJson(const std::string& json) {
    return nlohmann::json::parse(json).get<T>();
  }
  template <class T>
  static std::string ToJson(const T& data) {
    return nlohmann::json(data).dump();
  }
  template <class T>
  static std::vector<T> FromJsonArray(const std::string& json) {
    return FromJson<Wrapper<T>>("{\"array\":" + json + "}").array;
  }
  // Writes the wrapper, not a bare array: {"array":[1,2,3]}.
  template <class T>
  static std::string ToJsonArray(const std::vector<T>& array) {
    return ToJson(Wrapper<T>{array});
  }

  template <class T>
  struct Wrapper {
    std::vector<T> array;
    friend void to_json(nlohmann::json& j, const Wrapper& w) { j = nlohmann::json{{"array", w.array}}; }
    friend void from_json(const nlohmann::json& j, Wrapper& w) { j.at("array").get_to(w.array); }
  };
};

}  // namespace Brightforge::Helpers
