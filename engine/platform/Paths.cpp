/*
 * Finds the resources folder: a path set by SetAssets wins, otherwise DefaultAssets looks at the
 * disk on each call. Assets does not check that the folder it returns exists or holds anything;
 * AssetsProblem is the separate test for that.
 */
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
  // Neither candidate exists, so this path names a folder that was not found; AssetsProblem can
  // then say so.
  return exeDir.empty() ? std::filesystem::path("assets") : exeDir / "assets";
}

std::string Paths::AssetsProblem(const std::filesystem::path& directory) {
  std::error_code ec;
  const auto status = std::filesystem::status(directory, ec);
  // Tested before ec, since a missing path may set the error code as well and would otherwise be
  // reported as unreadable.
  if (status.type() == std::filesystem::file_type::not_found) return "does not exist";
  if (ec) return "cannot be read (" + ec.message() + ")";
  if (!std::filesystem::is_directory(status)) return "is not a folder";
  // The search covers subfolders and stops at the first regular .json file. An error while
  // stepping ends the loop and is reported after it.
  for (auto it = std::filesystem::recursive_directory_iterator(
           directory, std::filesystem::directory_options::skip_permission_denied, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    if (it->path().extension() == ".json" && it->is_regular_file(ec)) return {};
  }
  if (ec) return "cannot be read (" + ec.message() + ")";
  return "holds no assets (no .json file)";
}

std::filesystem::path Paths::ExecutableDirectory() {
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  return exe.parent_path();
}

}  // namespace engine
