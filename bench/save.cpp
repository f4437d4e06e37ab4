// Saving every record (six tables serialised, encrypted and stored, then one atomic flush with
// fsync) against the least any save must do: one fsync'ed write of the same file bytes.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>

#include "engine/core/World.hpp"
#include "engine/platform/PlayerPrefs.hpp"
#include "engine/platform/PreferenceStore.hpp"
#include "game/data/save/CurrenciesData.hpp"
#include "game/data/save/GunsData.hpp"
#include "game/data/save/ProgressService.hpp"
#include "game/data/save/StageData.hpp"
#include "game/data/save/UpgradesData.hpp"

namespace {

// Both benchmarks write beneath the working directory, so the save and the plain write reach the
// same file system. The random suffix keeps runs from sharing a directory; each caller removes its
// own once it is done.
std::filesystem::path BenchDir() {
  std::random_device rd;
  auto dir = std::filesystem::current_path() / ("bench-save-" + std::to_string(rd()));
  std::filesystem::create_directories(dir);
  return dir;
}

// A mid-game player: a few guns, upgrades, seen segments and a large wallet.
void FillRecords() {
  // Edits the loaded records in place, so the caller must already have set up the preference store
  // and the world. Nothing here saves them.
  game::ProgressService::LoadAllProgress();
  auto* currencies = game::ProgressService::GetProgress<game::CurrenciesData>();
  currencies->coins = 1234567;
  currencies->gems = 830;
  auto* guns = game::ProgressService::GetProgress<game::GunsData>();
  for (const char* name : {"RifleWeapon", "SMGWeapon", "ShotgunWeapon"}) {
    game::GunData gun;
    gun.weaponType.SelectedTypeName = name;
    gun.level = 4;
    // Guns are appended to whatever was loaded, while the segment and premium lists below are
    // replaced whole.
    guns->ownedGuns.push_back(gun);
  }
  auto* stage = game::ProgressService::GetProgress<game::StageData>();
  stage->stageLevel = 41;
  stage->attempNum = 57;
  stage->seenSegments = {"SegmentArmored", "SegmentHealer", "SegmentShielded", "SegmentFurious"};
  auto* upgrades = game::ProgressService::GetProgress<game::UpgradesData>();
  upgrades->upgradesLevel = 23;
  upgrades->upgradesPremium = {2, 5, 9, 14};
}

void BM_SaveAllProgress(benchmark::State& state) {
  const auto dir = BenchDir();
  {
    // Declared before the world, so the world is destroyed first, while this store is still in
    // place. Both are gone before the file is measured and its directory deleted.
    engine::ScopedPreferenceStore prefs(std::make_unique<engine::PreferenceStore>(dir / "prefs.json"));
    engine::World world;
    FillRecords();
    for (auto _ : state) {
      if (!game::ProgressService::SaveAllProgress()) state.SkipWithError("the save failed");
    }
  }
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(dir / "prefs.json"));
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SaveAllProgress)->Unit(benchmark::kMicrosecond);

void BM_PlainFsyncedWrite(benchmark::State& state) {
  const auto dir = BenchDir();
  // Lives outside the block so the contents outlast the store and world, which are torn down
  // before timing starts.
  std::string bytes;
  {
    engine::ScopedPreferenceStore prefs(std::make_unique<engine::PreferenceStore>(dir / "prefs.json"));
    engine::World world;
    FillRecords();
    // One untimed save produces the real file, whose exact bytes become the payload of the timed
    // loop.
    game::ProgressService::SaveAllProgress();
    std::ifstream in(dir / "prefs.json", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    bytes = text.str();
  }
  const std::string file = (dir / "plain.json").string();
  for (auto _ : state) {
    // Truncating makes each pass write the full length again from an empty file.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    // The checks short-circuit: a failed open skips the write, and a short write counts as a
    // failure without reaching the fsync.
    if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) || ::fsync(fd) != 0)
      state.SkipWithError("the write failed");
    ::close(fd);
  }
  state.counters["bytes"] = static_cast<double>(bytes.size());
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_PlainFsyncedWrite)->Unit(benchmark::kMicrosecond);

}  // namespace
