/*
 * Holds the named start-up functions and the window loop for the whole process, so that other
 * layers can register them before the application asks for them.
 */
#include "engine/platform/AppHooks.hpp"

#include <exception>
#include <utility>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/scene/SceneManager.hpp"

namespace engine {
namespace {

// A function-local static is built on first use, so static initialisers elsewhere can register in
// whatever order they run.
std::vector<std::pair<std::string, AppHooks::StartUp>>& StartUps() {
  static std::vector<std::pair<std::string, AppHooks::StartUp>> list;
  return list;
}

AppHooks::WindowLoop& Loop() {
  static AppHooks::WindowLoop loop;
  return loop;
}

}  // namespace

bool AppHooks::AddStartUp(std::string name, StartUp startUp) {
  // Registering a name again replaces the earlier entry and moves it to the end of the order.
  RemoveStartUp(name);
  StartUps().emplace_back(std::move(name), std::move(startUp));
  return true;
}

void AppHooks::RemoveStartUp(const std::string& name) {
  std::erase_if(StartUps(), [&](const auto& entry) { return entry.first == name; });
}

void AppHooks::RunStartUp(World& world) {
  const auto list = StartUps();  // a start-up may register more; they run next time
  for (const auto& [name, startUp] : list) {
    try {
      startUp(world);
    } catch (const std::exception& e) {
      // A start-up that throws a std::exception is logged and the rest still run.
      Log::Error("start-up '", name, "' threw: ", e.what());
    }
  }
  if (world.scenes().sceneCountInBuildSettings() == 0) world.scenes().AddToBuildList(kEmptyScene, nullptr);
}

void AppHooks::SetWindowLoop(WindowLoop loop) { Loop() = std::move(loop); }
const AppHooks::WindowLoop& AppHooks::windowLoop() { return Loop(); }

}  // namespace engine
