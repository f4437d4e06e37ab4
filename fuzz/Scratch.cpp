/*
 * Gives the fuzz targets their shared temporary folder and world, each made on first use, and
 * their file writing and failure report.
 */
#include "fuzz/Scratch.hpp"

#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/core/World.hpp"

namespace fuzz {

namespace {

struct Folder {
  std::filesystem::path path;
  Folder() {
    // mkdtemp replaces the six X's in place, so it needs a writable string, which then holds the
    // real path.
    std::string pattern = (std::filesystem::temp_directory_path() / "coilfire-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
      std::perror("mkdtemp");
      std::abort();
    }
    path = pattern;
  }
  ~Folder() {
    // The error_code overload keeps a failed removal from throwing out of a destructor, which
    // would terminate the process.
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

}  // namespace

const std::filesystem::path& ScratchDirectory() {
  static Folder folder;
  return folder.path;
}

engine::World& GameWorld() {
  // Never destroyed: the engine's own tables may be gone by the time static objects are.
  static engine::World* world = new engine::World();
  return *world;
}

void WriteBytes(const std::filesystem::path& file, const std::uint8_t* data, std::size_t size) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

void Fail(std::string_view reader, std::string_view what) {
  std::fprintf(stderr, "%.*s: %.*s\n", static_cast<int>(reader.size()), reader.data(), static_cast<int>(what.size()),
               what.data());
  // Aborting skips static destructors, so the scratch folder stays on disk after a failure.
  std::abort();
}

}  // namespace fuzz
