#pragma once

#include <filesystem>
#include <string>

namespace engine {

// Engine-wide folder settings.
class Paths {
 public:
  // The resources folder. Set by --assets; otherwise "assets" next to the executable when that
  // exists (an installed game), else the source tree's "assets" (a development build).
  static std::filesystem::path Assets();
  static void SetAssets(std::filesystem::path directory);  // an empty path restores the default
  static std::filesystem::path DefaultAssets();
  // What makes `directory` unusable as a resources folder (missing, not a folder, no asset file
  // in it), or empty when it can be used.
  static std::string AssetsProblem(const std::filesystem::path& directory);

  // The folder of the running executable; empty when it cannot be read.
  static std::filesystem::path ExecutableDirectory();
};

}  // namespace engine
