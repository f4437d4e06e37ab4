#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// Entry points that take untrusted bytes the way the game meets them on disk: the preference
// file, a stored save record, an asset file and the remote configuration file. libFuzzer drives
// them (fuzz/LibFuzzerEntry.cpp, built with clang); tests/fuzz feeds them every kept input with
// the ordinary build. Each returns 0 and aborts when an input breaks a promise of the reader.
namespace fuzz {

int PreferenceStoreReader(const std::uint8_t* data, std::size_t size);
int SaveRecordReader(const std::uint8_t* data, std::size_t size);
int AssetLoader(const std::uint8_t* data, std::size_t size);
int RemoteConfigReader(const std::uint8_t* data, std::size_t size);

struct Target {
  std::string_view name;  // also the folder of its inputs under fuzz/corpus and fuzz/regressions
  int (*run)(const std::uint8_t*, std::size_t);
};

inline constexpr Target kTargets[] = {
    {"preference_store", &PreferenceStoreReader},
    {"save_record", &SaveRecordReader},
    {"asset_loader", &AssetLoader},
    {"remote_config", &RemoteConfigReader},
};

}  // namespace fuzz
