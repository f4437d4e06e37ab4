#pragma once

#include <functional>
#include <string>

namespace engine {

class World;
struct CommandLineOptions;

// How the layers above the engine take part in the application's start-up. The game registers its
// start-up (filling the build list and the rest) from a static initialiser; a window backend
// registers the loop that runs frames in a window.
class AppHooks {
 public:
  using StartUp = std::function<void(World&)>;
  // Runs the frames of a windowed run until the window closes (or options.frames have run, when
  // given) and returns the exit code.
  using WindowLoop = std::function<int(World&, const CommandLineOptions&)>;

  // Returns true so that a registration can initialise a static.
  static bool AddStartUp(std::string name, StartUp startUp);
  static void RemoveStartUp(const std::string& name);
  // Runs every registered start-up in registration order. A world whose build list is still empty
  // afterwards gets one empty scene, kEmptyScene, so that it always has something to load.
  static void RunStartUp(World& world);
  static constexpr const char* kEmptyScene = "Empty";

  static void SetWindowLoop(WindowLoop loop);
  static const WindowLoop& windowLoop();
};

}  // namespace engine
