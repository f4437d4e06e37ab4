/*
 * Keeps named callbacks and, when a line is asked for, runs them and joins their JSON onto the
 * three fixed fields. The line is built as text because a default nlohmann object would sort its
 * keys and lose the order of registration.
 */
#include "engine/platform/RunReport.hpp"

#include <exception>
#include <utility>
#include <vector>

#include "engine/core/Log.hpp"

namespace engine {
namespace {

// A local static exists by the first call, so AddField can run from static initialisers in other
// translation units.
std::vector<std::pair<std::string, RunReport::Field>>& Fields() {
  static std::vector<std::pair<std::string, RunReport::Field>> fields;
  return fields;
}

// Invalid UTF-8 is written as the replacement character; the default handler would throw.
std::string Dump(const nlohmann::json& value) {
  return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

bool RunReport::AddField(std::string name, Field field) {
  if (name == "scene" || name == "frames" || name == "seed") {
    Log::Error("run report field \"", name, "\" is one of the fixed fields; pick another name");
    return false;
  }
  if (!field) return false;
  for (auto& [existing, f] : Fields()) {
    if (existing == name) {
      // The replacement keeps the earlier field's place in the line.
      f = std::move(field);
      return true;
    }
  }
  Fields().emplace_back(std::move(name), std::move(field));
  return true;
}

void RunReport::RemoveField(std::string_view name) {
  std::erase_if(Fields(), [&](const auto& entry) { return entry.first == name; });
}

std::string RunReport::Line(std::string_view scene, long frames, long long seed) {
  // Appended piece by piece: "literal" + std::string&& trips a false -Wrestrict in GCC 12 at -O3.
  std::string line = "{\"scene\":";
  line += Dump(std::string(scene));
  line += ",\"frames\":";
  line += std::to_string(frames);
  line += ",\"seed\":";
  line += std::to_string(seed);
  for (const auto& [name, field] : Fields()) {
    // Starts as null, so a field that throws std::exception still appears, as "name":null.
    nlohmann::json value;
    try {
      value = field();
    } catch (const std::exception& e) {
      Log::Error("run report field \"", name, "\" threw: ", e.what());
    }
    line += ',';
    line += Dump(name);
    line += ':';
    line += Dump(value);
  }
  line += "}";
  return line;
}

}  // namespace engine
