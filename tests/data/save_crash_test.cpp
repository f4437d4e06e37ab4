// Saves that die half-way: a child process saves every record over and over and is killed at a
// random moment; the store then reads and holds either the last save that completed or the one
// under way (which may have completed unseen), the same one in every record, never a mix.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <random>
#include <thread>
#include <vector>

#include "game/data/save/CurrenciesData.hpp"
#include "game/data/save/MonetizationData.hpp"
#include "game/data/save/StageData.hpp"
#include "game/data/save/StoreData.hpp"
#include "game/data/save/UpgradesData.hpp"
#include "tests/data/SaveFixture.hpp"

namespace {

using testing_data::SaveFixture;

class SaveCrashTest : public SaveFixture {
 public:
  // Every record holds n in one of its fields.
  void Mark(int n) {
    record<game::CurrenciesData>().coins = static_cast<float>(n);
    record<game::StageData>().stageLevel = n;
    record<game::StageData>().winCount = n;
    record<game::UpgradesData>().upgradesLevel = n;
    record<game::MonetizationData>().stagesPlayed = n;
    record<game::StoreData>().watchedCoins = n;
  }
  std::vector<int> Marks() {
    return {static_cast<int>(record<game::CurrenciesData>().coins),
            record<game::StageData>().stageLevel,
            record<game::StageData>().winCount,
            record<game::UpgradesData>().upgradesLevel,
            record<game::MonetizationData>().stagesPlayed,
            record<game::StoreData>().watchedCoins};
  }
};

struct Report {
  char kind;  // 'S' a save starts, 'D' it returned
  std::int32_t n;
};

// Saves n, n + 1, ... until killed, telling the parent before and after each save.
[[noreturn]] void SaveForever(SaveCrashTest& test, int n, int out) {
  for (;; ++n) {
    test.Mark(n);
    Report start{'S', n};
    (void)!::write(out, &start, sizeof start);
    const bool saved = game::ProgressService::SaveAllProgress();
    Report done{saved ? 'D' : 'F', n};
    (void)!::write(out, &done, sizeof done);
  }
}

TEST_F(SaveCrashTest, AKilledSaveLeavesTheLastCompletedOrTheInterruptedOneWhole) {
  constexpr int kTrials = 1000;
  config().LoadAllProgress();
  Mark(0);
  ASSERT_TRUE(game::ProgressService::SaveAllProgress());
  std::mt19937 random(20261229);
  int held = 0;
  int cutMidSave = 0;
  for (int trial = 0; trial < kTrials; ++trial) {
    SCOPED_TRACE("trial " + std::to_string(trial));
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(pipeEnds[0]);
      SaveForever(*this, held + 1, pipeEnds[1]);
    }
    ::close(pipeEnds[1]);
    // Once the first save has begun, a random moment within the next few saves.
    Report first{};
    ASSERT_EQ(::read(pipeEnds[0], &first, sizeof first), static_cast<ssize_t>(sizeof first));
    std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 20000)(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    int started = first.n, completed = held;
    for (Report r{}; ::read(pipeEnds[0], &r, sizeof r) == static_cast<ssize_t>(sizeof r);) {
      ASSERT_NE(r.kind, 'F') << "save " << r.n << " failed without a crash";
      if (r.kind == 'S') started = r.n;
      if (r.kind == 'D') completed = r.n;
    }
    ::close(pipeEnds[0]);
    if (started != completed) ++cutMidSave;

    Reopen();
    ASSERT_TRUE(prefs->store().keptAside().empty()) << "the killed save left a file the store cannot read";
    config().LoadAllProgress();
    for (game::ProgressData* r : config().DataCollection()) ASSERT_FALSE(r->storeUnreadable()) << r->DataKey();
    const std::vector<int> marks = Marks();
    ASSERT_TRUE(marks[0] == completed || marks[0] == started)
        << "holds save " << marks[0] << "; the last completed was " << completed << ", the one under way " << started;
    ASSERT_EQ(marks, std::vector<int>(marks.size(), marks[0])) << "the records come from different saves";
    held = marks[0];
  }
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
    EXPECT_EQ(entry.path().filename(), engine::PreferenceStore::kFileName) << "left behind: " << entry.path();
  EXPECT_GT(cutMidSave, kTrials / 10) << "too few kills landed inside a save to show anything";
}

}  // namespace
