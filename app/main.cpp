// The coilfire executable: parses the command line, opens the preference store, builds the
// world through the registered start-up, runs frames (in a window when a window backend is
// registered, else headless at the fixed step) and reports the run as one JSON line.

#include <chrono>
#include <exception>
#include <iostream>
#include <string>

#include "engine/backend/WindowLoop.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/AppHooks.hpp"
#include "engine/platform/AppSettings.hpp"
#include "engine/platform/Application.hpp"
#include "engine/platform/CommandLine.hpp"
#include "engine/platform/DataDirectory.hpp"
#include "engine/platform/Paths.hpp"
#include "engine/platform/PlayerPrefs.hpp"
#include "engine/platform/Random.hpp"
#include "engine/platform/RunReport.hpp"
#include "engine/scene/SceneManager.hpp"

namespace {

int SeedFromClock() {
  const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count() ^
                     std::chrono::system_clock::now().time_since_epoch().count();
  // Non-negative, so that it reads back the same through --seed.
  return static_cast<int>(static_cast<unsigned long long>(ticks) % 2147483647ull);
}

int Run(int argc, char** argv) {
  const auto parsed = engine::CommandLine::Parse(argc, argv);
  if (!parsed.ok()) {
    std::cerr << "coilfire: " << parsed.error << "\n\n" << engine::CommandLine::Usage();
    return engine::CommandLine::kUsageExitCode;
  }
  const engine::CommandLineOptions& options = parsed.options;
  if (options.help) {
    std::cout << engine::CommandLine::Usage();
    return 0;
  }

  if (options.dataDir) engine::DataDirectory::SetOverride(*options.dataDir);
  if (options.assets) engine::Paths::SetAssets(*options.assets);
  // Without its resources the game would run empty and look like it worked.
  if (const std::string problem = engine::Paths::AssetsProblem(engine::Paths::Assets()); !problem.empty()) {
    if (options.assets) {
      std::cerr << "coilfire: --assets " << options.assets->string() << ": the folder " << problem << "\n\n"
                << engine::CommandLine::Usage();
      return engine::CommandLine::kUsageExitCode;
    }
    std::cerr << "coilfire: the resources folder " << engine::Paths::Assets().string() << " " << problem
              << "; point --assets at the game's assets folder\n";
    return 1;
  }
  if (options.saveKey) engine::AppSettings::Set(engine::AppSettings::kSaveKey, *options.saveKey);

  engine::InstallDesktopWindowLoop();
  const engine::AppHooks::WindowLoop& windowLoop = engine::AppHooks::windowLoop();
  const bool windowed = !options.headless && windowLoop;
  if (!options.headless && !windowed) {
    std::cerr << "coilfire: this build has no window backend yet; running headless\n";
  }
  if (options.screenshot && !windowed) {
    std::cerr << "coilfire: --screenshot needs a window, which this run does not have\n";
    return 1;
  }

  const int seed = options.seed.value_or(SeedFromClock());
  if (!options.seed) std::cerr << "coilfire: seed " << seed << " (replay with --seed " << seed << ")\n";
  engine::Random::InitState(seed);

  auto store = engine::PreferenceStore::OpenInDataDirectory();
  if (!store) return 1;  // reported with the path and what to do
  engine::PlayerPrefs::Replace(std::move(store));

  int exitCode = 0;
  std::string report;
  {
    engine::World world;
    engine::AppHooks::RunStartUp(world);
    engine::SceneManager& scenes = world.scenes();
    int first = 0;
    if (options.scene) {
      first = scenes.BuildIndexOf(*options.scene);
      if (first < 0) {
        std::string names;
        for (int i = 0; i < scenes.sceneCountInBuildSettings(); ++i) names += (i ? ", " : "") + scenes.NameOf(i);
        std::cerr << "coilfire: no scene \"" << *options.scene << "\" in the build list (" << names << ")\n";
        return engine::CommandLine::kUsageExitCode;
      }
    }
    if (!scenes.LoadSceneNow(first)) return 1;

    if (windowed) {
      exitCode = windowLoop(world, options);
    } else {
      world.StepFrames(options.HeadlessFrames(), engine::World::kFixedStep);
    }
    world.Quit();
    report = engine::RunReport::Line(scenes.GetActiveScene().name, world.time().frameCount, seed);
    for (const std::string& name : scenes.failedBuilds()) {
      std::cerr << "coilfire: the scene \"" << name << "\" could not be built (see above)\n";
      if (exitCode == 0) exitCode = 1;
    }
  }

  // After the world is gone, so that what its objects stored while going is saved too.
  const bool saved = engine::PlayerPrefs::Save();
  std::cout << report << std::endl;
  if (exitCode != 0) return exitCode;
  return saved ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return Run(argc, argv);
  } catch (const std::exception& e) {
    engine::Log::Error("coilfire stopped: ", e.what());
    return 1;
  }
}
