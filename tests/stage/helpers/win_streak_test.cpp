// The win streak and the hired helpers over the saved stage record.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HelpersFixture.hpp"
#include "engine/data/Resources.hpp"
#include "engine/platform/PlayerPrefs.hpp"
#include "game/data/onboarding/Onboarding.hpp"
#include "game/player/PlayerHealth.hpp"
#include "game/stage/StageManager.hpp"

namespace {

using game::PlayerHealth;
using game::StageManager;

// Plays wins and losses through the stage and player events and checks what the streak answers
// against what the saved stage record holds. Win() and Lose() only raise static events, so a count
// moves only if the streak is listening to them. The streak's own tutorial is open when a test
// begins and keeps wins from counting, so tests that build a streak call PastTheTutorial() first,
// while the menu test swaps in its own tutorial with GateByTutorial(). Hired stages are a second
// counter in the same record, changed by direct calls rather than by events.
class WinStreakTest : public helpers_tests::HelpersFixture {
 protected:
  void Win() { StageManager::OnStageCompleted().Raise(); }
  void Lose() { PlayerHealth::OnDied().Raise(); }
  // A win-streak tutorial that is not completed yet.
  game::Onboarding* GateByTutorial() {
    auto tutorial = std::make_unique<game::Onboarding>();
    tutorial->Name = "win streak";
    // The move empties the local pointer, so the raw pointer that Add() returns is the only way
    // left to reach the tutorial here, and the caller does not own it.
    game::Onboarding* raw = world->Service<engine::Resources>().Add("Onboarding_WinStreak_Test", std::move(tutorial));
    streak().onboarding = engine::AssetRef<game::Onboarding>(raw);
    return raw;
  }
  // A player past the shipped win-streak tutorial: every win counts.
  void PastTheTutorial() {
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_NE(streak().onboarding.Get(), nullptr);
    streak().onboarding->SetIsCompleted(true);
  }
};

TEST_F(WinStreakTest, TheShippedTableWantsThreeWinsAndHiresThreeStagesAtATime) {
  EXPECT_EQ(streak().WinStreakMax(), 3);
  EXPECT_EQ(streak().NumberHiredHelper(), 3);
  ASSERT_NE(streak().onboarding.Get(), nullptr);
  EXPECT_EQ(streak().onboarding->Name, "Win Streak");
  EXPECT_FALSE(streak().WinStreakOnboardCompleted()) << "the win-streak tutorial holds the streak back";
  EXPECT_EQ(streak().WinStreakInitial(), 1) << "the tutorial's menu shows the first win flying in";
  EXPECT_EQ(streak().WinCount(), 0);
  EXPECT_EQ(streak().HiredHelperAmount(), 0);
  EXPECT_FALSE(streak().HelperFreeActive());
  EXPECT_FALSE(streak().HelperHiredActive());
}

// Each step: the event, then the saved count, the menu's clamped count and the free helper.
struct StreakStep {
  char event;  // 'W' a won stage, 'L' a lost run
  int count;
  int clamped;
  bool free;
};

TEST_F(WinStreakTest, WinsBuildTheStreakAndOnlyALossAtTheMaximumResetsIt) {
  PastTheTutorial();
  // The two losses start from different sides of the maximum of 3: a count of 2 is kept, a count
  // of 4 drops to 0. The reset therefore has to cover counts above the maximum, not just a count
  // equal to it.
  const std::vector<StreakStep> road = {
      {'W', 1, 1, false}, {'W', 2, 2, false}, {'L', 2, 2, false},  // a loss below the maximum keeps the streak
      {'W', 3, 3, true},  {'W', 4, 3, true},                       // no upper limit; the menu shows 3
      {'L', 0, 0, false},                                          // the first loss at the maximum
      {'L', 0, 0, false}, {'W', 1, 1, false},
  };
  for (std::size_t i = 0; i < road.size(); ++i) {
    const StreakStep& step = road[i];
    step.event == 'W' ? Win() : Lose();
    SCOPED_TRACE("step " + std::to_string(i) + " (" + step.event + ")");
    EXPECT_EQ(streak().WinCount(), step.count);
    EXPECT_EQ(streak().WinCountClamped(), step.clamped);
    EXPECT_EQ(streak().HelperFreeActive(), step.free);
    // The record is read directly, so a count held only in memory would fail here.
    EXPECT_EQ(stageRecord().winCount, step.count) << "written to the stage record";
  }
}

TEST_F(WinStreakTest, EveryChangeOfACounterIsSavedAtOnce) {
  PastTheTutorial();
  Win();
  Win();
  streak().ApplyHiredHelper();
  // The test makes no save call of its own between the changes and the new run.
  NewRun();
  EXPECT_EQ(streak().WinCount(), 2);
  EXPECT_EQ(streak().HiredHelperAmount(), 3);
  // The new run's table listens again: the third win reaches the maximum.
  Win();
  EXPECT_TRUE(streak().HelperFreeActive());
}

TEST_F(WinStreakTest, WhileTheTutorialRunsTheMenuPinsTheCountAndWinsDoNotCount) {
  game::Onboarding* tutorial = GateByTutorial();
  // The pin is 2 because the shipped value is 1 and an untouched count is 0, so a count of 2 can
  // only come from this field.
  streak().winStreakInitial = 2;
  EXPECT_FALSE(streak().WinStreakOnboardCompleted());
  game::WinStreakConfig::OnMenuLoaded.Raise();
  EXPECT_EQ(streak().WinCount(), 2);
  Win();
  EXPECT_EQ(streak().WinCount(), 2) << "wins do not count before the tutorial is completed";
  // Put back to 0 by hand, so the next 2 cannot be left over from the first menu visit.
  stageRecord().winCount = 0;
  game::WinStreakConfig::OnMenuLoaded.Raise();
  EXPECT_EQ(streak().WinCount(), 2) << "each menu visit pins it again";

  // Completion is written to the stored preference rather than through the tutorial object, so the
  // streak has to notice the stored value.
  engine::PlayerPrefs::SetInt(tutorial->CompletedKey(), 1);
  EXPECT_TRUE(streak().WinStreakOnboardCompleted());
  game::WinStreakConfig::OnMenuLoaded.Raise();
  EXPECT_EQ(streak().WinCount(), 2) << "a completed tutorial leaves the count alone";
  Win();
  EXPECT_EQ(streak().WinCount(), 3);
}

TEST_F(WinStreakTest, HiresAddStagesAndEachJoinUsesOneDownToZeroNeverBelow) {
  streak().ApplyHiredHelper();
  EXPECT_EQ(streak().HiredHelperAmount(), 3);
  EXPECT_TRUE(streak().HelperHiredActive());
  // One hire gives 3, so the calls leave 2, 1 and 0. The call that uses the last stage still
  // returns true; the next one returns false.
  for (int left = 2; left >= 0; --left) {
    EXPECT_TRUE(streak().DecreaseHiredHelper());
    EXPECT_EQ(streak().HiredHelperAmount(), left);
    EXPECT_EQ(stageRecord().hiredHelperAmount, left);
  }
  EXPECT_FALSE(streak().HelperHiredActive());
  EXPECT_FALSE(streak().DecreaseHiredHelper()) << "nothing left to use";
  EXPECT_EQ(streak().HiredHelperAmount(), 0);

  streak().AddHiredHelper(2);
  EXPECT_EQ(streak().HiredHelperAmount(), 2);
  // 2 - 5 would give -3, but the amount stops at 0.
  streak().AddHiredHelper(-5);
  EXPECT_EQ(streak().HiredHelperAmount(), 0);
  streak().SetWinCount(-3);
  EXPECT_EQ(streak().WinCount(), 0);
  // A stored negative count (an older save) reads as none.
  stageRecord().hiredHelperAmount = -1;
  EXPECT_EQ(streak().HiredHelperAmount(), 0);
  EXPECT_FALSE(streak().DecreaseHiredHelper());
  // The negative value is clamped when it is read, not repaired in the record.
  EXPECT_EQ(stageRecord().hiredHelperAmount, -1) << "nothing is written when nothing is used";
}

TEST_F(WinStreakTest, CreatingAStageMarksTheReturnButUsesNoHiredStageByItself) {
  streak().AddHiredHelper(1);
  EXPECT_FALSE(streak().ReturnedFromAStage());
  StageManager::OnStageCreated().Raise();
  StageManager::OnStageCreated().Raise();  // two stages close together
  // Leaves 180 steps for a delayed reaction to the two events to show up in the amount.
  Step(60 * 3);
  EXPECT_TRUE(streak().ReturnedFromAStage());
  EXPECT_EQ(streak().HiredHelperAmount(), 1) << "only a helper that joins a stage uses it";
  streak().ResetReturnedFromAStage();
  EXPECT_FALSE(streak().ReturnedFromAStage());
}

}  // namespace
