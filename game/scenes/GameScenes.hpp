#pragma once

#include <string>
#include <vector>

#include "game/core/SceneNames.hpp"

namespace engine {
class World;
}

namespace game {

// The game's build list: the splash (index 0), the boot scene "Entry" (1), "Menu" and "Gameplay",
// and in development builds the test scene "Lab".
// Registered with the application's start-up; the run report names the scenes a run went through.
class GameScenes : public SceneNames {
 public:
  // Fills the world's build list (what the start-up hook does).
  static void Register(engine::World& world);
  // Names of the scenes loaded in this run, in order.
  static const std::vector<std::string>& Visited();

  static void BuildSplash(engine::World& world);
  static void BuildEntry(engine::World& world);
  static void BuildMenu(engine::World& world);
  static void BuildGameplay(engine::World& world);
  // The test scene of development builds: a run with the lab's keys and its bats.
  static constexpr const char* kLab = "Lab";
  static void BuildLab(engine::World& world);
};

}  // namespace game
