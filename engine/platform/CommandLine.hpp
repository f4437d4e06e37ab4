#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct CommandLineOptions {
  bool headless = false;
  std::optional<int> frames;  // headless: 600 when not given; window: until it is closed
  std::optional<int> seed;    // from the clock when not given
  std::optional<std::filesystem::path> dataDir;
  std::optional<std::string> scene;  // build index 0 when not given
  std::optional<std::filesystem::path> assets;
  std::optional<std::filesystem::path> screenshot;
  std::optional<std::string> saveKey;
  // Development builds: the debug options panel is open from the first frame, on this category.
  bool debugPanel = false;
  std::optional<std::string> debugCategory;
  bool help = false;

  int HeadlessFrames() const { return frames.value_or(kDefaultHeadlessFrames); }
  static constexpr int kDefaultHeadlessFrames = 600;
};

// The application's command line:
//   coilfire [--headless] [--frames N] [--seed S] [--data-dir D] [--scene NAME] [--assets DIR]
//            [--screenshot FILE] [--save-key TEXT] [--debug-panel] [--debug-category NAME] [--help]
// Options take their value as the next argument or after "=" (--frames=5).
class CommandLine {
 public:
  // Exit code for an unknown option or a bad value (after the usage text on standard error).
  static constexpr int kUsageExitCode = 2;

  struct Result {
    CommandLineOptions options;
    std::string error;  // empty when the line was good
    bool ok() const { return error.empty(); }
  };

  // The arguments after the program name.
  static Result Parse(const std::vector<std::string>& args);
  static Result Parse(int argc, const char* const* argv);
  static std::string Usage();
};

}  // namespace engine
