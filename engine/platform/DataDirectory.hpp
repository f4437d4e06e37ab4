#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// Where the game keeps what it remembers between runs (preferences, service logs). In order of
// precedence: the --data-dir option, the environment variable COILFIRE_DATA_DIR,
// $XDG_DATA_HOME/coilfire, ~/.local/share/coilfire.
class DataDirectory {
 public:
  // What --data-dir sets; an empty path clears it.
  static void SetOverride(std::filesystem::path directory);
  static const std::optional<std::filesystem::path>& Override();

  // The directory the current settings and environment name; empty when none can be found
  // (no override, no environment and no home directory).
  static std::filesystem::path Resolve();

  // Resolves the directory and creates it when missing. On failure: nothing, an error in `error`
  // (when given) and in the log, naming the path and what to do about it.
  static std::optional<std::filesystem::path> Ensure(std::string* error = nullptr);

  // The rule itself, with the inputs given (null or empty means unset).
  static std::filesystem::path ResolveFrom(const std::optional<std::filesystem::path>& override, const char* dataDirEnv,
                                           const char* xdgDataHome, const char* home);
};

}  // namespace engine
