/*
 * Chooses the data folder from a process-wide override and the environment, and creates it on
 * request. Resolve gathers the inputs and ResolveFrom applies the precedence to them without
 * reading any global state; Ensure adds the work on disk. The choice is not cached, so a changed
 * override or environment counts from the next call.
 */
#include "engine/platform/DataDirectory.hpp"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

#include "engine/core/Log.hpp"

namespace engine {
namespace {

std::optional<std::filesystem::path>& OverrideSlot() {
  static std::optional<std::filesystem::path> slot;
  return slot;
}

bool Set(const char* value) { return value != nullptr && value[0] != '\0'; }

// The password database is asked when HOME is unset or empty. The pointer belongs to the C library
// and a later lookup may overwrite it, so copy the text soon; ResolveFrom does so by building a
// path.
const char* HomeDirectory() {
  const char* home = std::getenv("HOME");
  if (Set(home)) return home;
  if (const passwd* pw = getpwuid(getuid()); pw != nullptr && Set(pw->pw_dir)) return pw->pw_dir;
  return nullptr;
}

}  // namespace

void DataDirectory::SetOverride(std::filesystem::path directory) {
  if (directory.empty()) {
    OverrideSlot().reset();
  } else {
    OverrideSlot() = std::move(directory);
  }
}

const std::optional<std::filesystem::path>& DataDirectory::Override() { return OverrideSlot(); }

std::filesystem::path DataDirectory::ResolveFrom(const std::optional<std::filesystem::path>& override,
                                                 const char* dataDirEnv, const char* xdgDataHome, const char* home) {
  if (override && !override->empty()) return *override;
  // Taken as it stands, relative or not, with no "coilfire" folder added, unlike the two rules
  // below.
  if (Set(dataDirEnv)) return dataDirEnv;
  // The XDG rules ignore a relative XDG_DATA_HOME.
  if (Set(xdgDataHome) && xdgDataHome[0] == '/') return std::filesystem::path(xdgDataHome) / "coilfire";
  // With no override, an XDG value of "data" and a home of "/home/u", this gives
  // "/home/u/.local/share/coilfire".
  if (Set(home)) return std::filesystem::path(home) / ".local" / "share" / "coilfire";
  return {};
}

std::filesystem::path DataDirectory::Resolve() {
  return ResolveFrom(OverrideSlot(), std::getenv("COILFIRE_DATA_DIR"), std::getenv("XDG_DATA_HOME"), HomeDirectory());
}

std::optional<std::filesystem::path> DataDirectory::Ensure(std::string* error) {
  auto fail = [&](std::string message) -> std::optional<std::filesystem::path> {
    // Logged first, because the next line moves the message away.
    Log::Error(message);
    if (error) *error = std::move(message);
    return std::nullopt;
  };
  const std::filesystem::path dir = Resolve();
  if (dir.empty()) {
    return fail("no data directory: HOME is not set; pass --data-dir DIR or set COILFIRE_DATA_DIR");
  }
  std::error_code ec;
  if (std::filesystem::is_directory(dir, ec)) return dir;
  // Something other than a folder holds the name, which create_directories could not cure, so it
  // gets its own advice.
  if (std::filesystem::exists(dir, ec)) {
    return fail(
        Log::Join("data directory ", dir.string(), " exists but is not a directory; remove it or pass --data-dir DIR"));
  }
  std::filesystem::create_directories(dir, ec);
  if (ec || !std::filesystem::is_directory(dir)) {
    return fail(Log::Join("cannot create the data directory ", dir.string(), ": ", ec.message(),
                          "; pass --data-dir DIR or set COILFIRE_DATA_DIR to a writable place"));
  }
  return dir;
}

}  // namespace engine
