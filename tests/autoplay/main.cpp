// The autoplay run: plays stages headless from seeds and prints one JSON line per stage.
//
//   autoplay [--seeds A-B | --seed N] [--stages N] [--first-stage-won] [--memory] [--first-stage N]
//
// --first-stage starts from a save whose next stage is N (the menu's tutorials of later stages).
// --first-stage-won fails the run when any seed loses its first stage; --memory adds the resident
// memory to each line and fails when it grows by more than --memory-growth-mib (64) between the
// tenth stage and the last. A stage that does not end in time always fails the run.
#include <stdlib.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/autoplay/AutoPlayer.hpp"

namespace {

long ResidentKib() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  return -1;
}

int Usage() {
  std::cerr << "usage: autoplay [--seeds A-B | --seed N] [--stages N] [--first-stage-won] [--memory] "
               "[--memory-growth-mib N] [--first-stage N]\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  int firstSeed = 1, lastSeed = 1, stages = 1, firstStage = 1;
  bool firstStageWon = false, memory = false;
  long growthLimitMib = 64;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
    if (arg == "--seed" && value) {
      firstSeed = lastSeed = std::atoi(argv[++i]);
    } else if (arg == "--seeds" && value && std::strchr(value, '-')) {
      firstSeed = std::atoi(value);
      lastSeed = std::atoi(std::strchr(value, '-') + 1);
      ++i;
    } else if (arg == "--stages" && value) {
      stages = std::atoi(argv[++i]);
    } else if (arg == "--first-stage" && value) {
      firstStage = std::atoi(argv[++i]);
    } else if (arg == "--memory-growth-mib" && value) {
      growthLimitMib = std::atol(argv[++i]);
    } else if (arg == "--first-stage-won") {
      firstStageWon = true;
    } else if (arg == "--memory") {
      memory = true;
    } else {
      return Usage();
    }
  }
  if (stages < 1 || lastSeed < firstSeed || firstStage < 1) return Usage();

  int failures = 0;
  for (int seed = firstSeed; seed <= lastSeed; ++seed) {
    std::string dir = (std::filesystem::temp_directory_path() / "coilfire-autoplay-XXXXXX").string();
    if (!::mkdtemp(dir.data())) {
      std::perror("mkdtemp");
      return 1;
    }
    long afterTenth = -1, last = -1;
    int played = 0;
    {
      autoplay::AutoPlayer player({.seed = seed, .dataDirectory = dir, .firstStage = firstStage});
      const auto results = player.Play(stages, [&](const autoplay::StageResult& r) {
        ++played;
        nlohmann::ordered_json line = nlohmann::ordered_json::parse(r.JsonLine());
        line["seed"] = seed;
        if (memory) {
          last = ResidentKib();
          if (played == 10) afterTenth = last;
          line["residentKiB"] = last;
        }
        std::cout << line.dump() << std::endl;
      });
      if (results.empty() || results.back().timedOut) {
        std::cerr << "autoplay: seed " << seed << ": a stage did not end in time\n";
        ++failures;
      } else if (firstStageWon && !results.front().won) {
        std::cerr << "autoplay: seed " << seed << ": the first stage was lost\n";
        ++failures;
      }
    }
    if (memory && afterTenth > 0 && last - afterTenth > growthLimitMib * 1024) {
      std::cerr << "autoplay: seed " << seed << ": resident memory grew from " << afterTenth / 1024 << " MiB after the "
                << "tenth stage to " << last / 1024 << " MiB\n";
      ++failures;
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  return failures == 0 ? 0 : 1;
}
