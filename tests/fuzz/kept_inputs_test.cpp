// Every input kept from the fuzzing runs goes through its reader again in the ordinary build:
// the seeds under fuzz/corpus (and the game's assets for the asset loader) and the inputs of fixed
// faults under fuzz/regressions.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/FuzzTargets.hpp"

namespace {

std::vector<std::filesystem::path> KeptInputs(std::string_view target) {
  std::vector<std::filesystem::path> files;
  for (const char* kind : {"corpus", "regressions"}) {
    const std::filesystem::path dir = std::filesystem::path(COILFIRE_FUZZ_INPUTS) / kind / target;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
      if (entry.is_regular_file()) files.push_back(entry.path());
  }
  // The game's own assets are the asset loader's first seeds (template overrides are not assets).
  if (target == "asset_loader") {
    const std::filesystem::path assets = std::filesystem::path(COILFIRE_FUZZ_INPUTS) / ".." / "assets";
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(assets, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
      if (it->is_directory() && it->path().filename() == "templates") it.disable_recursion_pending();
      if (it->is_regular_file() && it->path().extension() == ".json") files.push_back(it->path());
    }
  }
  std::sort(files.begin(), files.end());
  return files;
}

class ReaderInputs : public ::testing::TestWithParam<fuzz::Target> {};

TEST_P(ReaderInputs, EveryKeptInputReadsWithoutAFault) {
  const fuzz::Target& target = GetParam();
  const auto files = KeptInputs(target.name);
  ASSERT_FALSE(files.empty()) << "no kept inputs for " << target.name;
  for (const auto& file : files) {
    SCOPED_TRACE(file.string());
    std::ifstream in(file, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(target.run(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Readers, ReaderInputs, ::testing::ValuesIn(fuzz::kTargets),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
