#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

namespace engine {
class World;
}

namespace fuzz {

// A temporary folder of this process, removed at exit; a target writes its input into it.
const std::filesystem::path& ScratchDirectory();
// One world over the game's assets for the whole process, made on first use.
engine::World& GameWorld();
// Replaces `file` with the bytes.
void WriteBytes(const std::filesystem::path& file, const std::uint8_t* data, std::size_t size);
// Reports a broken promise with the input's reader named, then aborts so that the input is kept.
[[noreturn]] void Fail(std::string_view reader, std::string_view what);

}  // namespace fuzz
