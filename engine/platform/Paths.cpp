#include "engine/platform/Paths.hpp"

#include <system_error>

namespace engine {
namespace {

std::filesystem::path& AssetsSlot() {
  static std::filesystem::path slot;
  return slot;
}

}  // namespace

std::filesystem::path Paths::Assets() { return AssetsSlot().empty() ? DefaultAssets() : AssetsSlot(); }

void Paths::SetAssets(std::filesystem::path directory) { AssetsSlot() = std::move(directory); }

std::filesystem::path Paths::DefaultAssets() {
  std::error_code ec;
  const std::filesystem::path exeDir = ExecutableDirectory();
  if (!exeDir.empty() && std::filesystem::is_directory(exeDir / "assets", ec)) return exeDir / "assets";
#ifdef COILFIRE_SOURCE_DIR
  const std::filesystem::path source = std::filesystem::path(COILFIRE_SOURCE_DIR) / "assets";
  if (std::filesystem::is_directory(source, ec)) return source;
#endif
  return exeDir.empty() ? std::filesystem::path("assets") : exeDir / "assets";
}

std::filesystem::path Paths::ExecutableDirectory() {
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  return exe.parent_path();
}

}  // namespace engine
