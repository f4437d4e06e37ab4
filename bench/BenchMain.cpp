// The benchmarks' main: every program runs with a data directory of its own under the temporary
// folder, removed at the end, so that what the game writes there (the analytics log, service
// files) never reaches the player's.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/platform/DataDirectory.hpp"

int main(int argc, char** argv) {
  std::string dir = (std::filesystem::temp_directory_path() / "coilfire-bench-data-XXXXXX").string();
  if (!::mkdtemp(dir.data())) {
    std::perror("mkdtemp");
    return 1;
  }
  engine::DataDirectory::SetOverride(dir);
  ::setenv("COILFIRE_DATA_DIR", dir.c_str(), 1);

  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  return 0;
}
