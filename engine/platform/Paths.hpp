#pragma once

#include <filesystem>

namespace engine {

// Engine-wide folder settings.
class Paths {
 public:
  // The resources folder. Set by --assets; otherwise "assets" next to the executable when that
  // exists (an installed game), else the source tree's "assets" (a development build).
  static std::filesystem::path Assets();
  static void SetAssets(std::filesystem::path directory);  // an empty path restores the default
  static std::filesystem::path DefaultAssets();

  // The folder of the running executable; empty when it cannot be read.
  static std::filesystem::path ExecutableDirectory();
};

}  // namespace engine
