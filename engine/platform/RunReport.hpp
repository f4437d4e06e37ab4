#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine {

// The JSON line a headless run prints at its end: {"scene":...,"frames":...,"seed":...} and then
// the fields the layers above add, in the order they were added. Field functions run while the
// run's world is still alive (World::Current()).
class RunReport {
 public:
  using Field = std::function<nlohmann::json()>;

  // A field of the same name replaces the earlier one; the three fixed names are refused.
  // Returns whether the field was added, so that a registration can initialise a static.
  static bool AddField(std::string name, Field field);
  static void RemoveField(std::string_view name);

  static std::string Line(std::string_view scene, long frames, long long seed);
};

}  // namespace engine
