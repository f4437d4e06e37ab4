/*
 * Checks the win-streak and hire widgets of the home tab and the windows they open, mostly on a
 * stage where no tutorial holds them back. The streak widget shows the saved win count, held one
 * lower until the icon of a new win has landed. The hire widget gives three stages of help, free
 * while its tutorial is open and for a watched advert afterwards. Saved values are set before the
 * menu is loaded, because the widgets start from them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/PlayerPrefs.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/data/save/ProgressService.hpp"
#include "tests/screens/HelperMenuFixture.hpp"

namespace {

class HelperWidgetsTest : public testing_menu::HelperMenuFixture {
 protected:
  // Past both tutorials' stages: nothing holds the widgets back.
  static constexpr int kLateStage = 9;
};

TEST_F(HelperWidgetsTest, TheStreakCountsTheWinJustEarnedWhenTheIconLands) {
  struct Case {
    const char* name;
    int wins;  // saved
    bool won;  // the menu follows a won stage
    std::string before, after;
    bool plays;
  };
  // After a win the count starts one lower, so 2 saved wins show 1/3 and then 2/3. Five wins are
  // cut to 3/3 on both sides, which leaves nothing to animate, and with 0 wins there is none to
  // take away.
  const std::vector<Case> cases = {
      {"a win inside the streak", 2, true, "1/3", "2/3", true}, {"the win that fills it", 3, true, "2/3", "3/3", true},
      {"above the maximum", 5, true, "3/3", "3/3", false},      {"no win counted yet", 0, true, "0/3", "0/3", false},
      {"no stage just won", 2, false, "2/3", "2/3", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewRun();
    game::GameScenes::Register(*world);
    Tutorial("WinStreak")->SetIsCompleted(true);
    Arrive(kLateStage, c.won);
    record<game::StageData>().winCount = c.wins;
    Load();
    Step(2);
    EXPECT_EQ(Count(), c.before);
    Seconds(0.4f);
    EXPECT_EQ(Count(), c.before) << "the icon waits before it flies";
    Seconds(2.5f);
    EXPECT_EQ(Count(), c.after);
    // The end is reported only when an animation really played; a count that stayed still leaves
    // it false.
    EXPECT_EQ(streak->IsAnimationEnd(), c.plays);
    EXPECT_FALSE(Shown(streak->winIconCount)) << "the icon is gone once landed";
    // Playing the animation uses up the mark of a stage just won, so the same win is not shown
    // again on the next visit.
    if (c.plays) {
      EXPECT_FALSE(Config().ReturnedFromAStage());
    }
    const bool full = c.after == "3/3";
    EXPECT_EQ(Shown(streak->winReached), full);
    EXPECT_EQ(Shown(streak->sparkles), full);
    EXPECT_EQ(Shown(streak->winNoReached), !full);
  }
}

TEST_F(HelperWidgetsTest, AStreakWidgetHiddenByItsTutorialPlaysNothing) {
  Arrive(1, true);  // long before the win-streak tutorial's stage
  record<game::StageData>().winCount = 1;
  Load();
  Seconds(3);
  EXPECT_FALSE(Shown(streak));
  EXPECT_FALSE(streak->IsAnimationEnd());
  // A hidden widget must leave the mark alone, or the win would be lost without having been seen.
  EXPECT_TRUE(Config().ReturnedFromAStage()) << "the next visible animation still has its win to show";
}

TEST_F(HelperWidgetsTest, TheStreakWindowShowsTheGoalAndTheBarEasesInWholeNumbers) {
  Tutorial("WinStreak")->SetIsCompleted(true);
  Arrive(kLateStage, false);
  record<game::StageData>().winCount = 2;
  Load();
  Step(2);
  TapOn(streak->gameObject());
  ASSERT_TRUE(Shown(streakWindow));
  EXPECT_EQ(streakWindow->levelReachedText->text, "Win 3 stages");
  auto* bar = world->FirstLive<game::UIWinStreakBar>();
  ASSERT_NE(bar, nullptr);
  // 4 % of the gap a frame: the slider moves at once, the text only in whole wins.
  EXPECT_GT(bar->count, 0);
  EXPECT_LT(bar->count, 0.2f);
  EXPECT_NEAR(bar->slider->value(), bar->count, 1e-5f);
  EXPECT_EQ(bar->numbers->text, "0/3");
  // With 4 % of the gap closed each frame, 20 frames bring the count from 0 to 2 × (1 - 0.96^20),
  // about 1.12, which reads as 1/3.
  Step(20);
  EXPECT_GT(bar->count, 0.5f);
  EXPECT_LT(bar->count, 1.5f);
  EXPECT_EQ(bar->numbers->text, "1/3");
  Seconds(3);
  // The easing nears 2 from below without quite reaching it, so the text has to round; cutting off
  // the fraction would leave it at 1/3.
  EXPECT_NEAR(bar->count, 2, 0.01f);
  EXPECT_EQ(bar->numbers->text, "2/3");

  EXPECT_TRUE(Shown(streakWindow->contentDisabled));
  EXPECT_FALSE(Shown(streakWindow->contentEnabled));
  streakWindow->SetHelperEnabled(true);
  Step(1);
  EXPECT_FALSE(Shown(streakWindow->contentDisabled));
  EXPECT_TRUE(Shown(streakWindow->contentEnabled));
  EXPECT_TRUE(streakWindow->animatorHelper->GetBool("Enabled"));
  TapOn(streakWindow->button->gameObject());
  EXPECT_FALSE(Shown(streakWindow));
  EXPECT_FALSE(streakWindow->helperEnabled) << "the helper's content lasts until the window closes";

  // Opened again, the bar starts from nothing.
  TapOn(streak->gameObject());
  EXPECT_LT(bar->count, 0.2f);
}

TEST_F(HelperWidgetsTest, TheFirstHireIsFreeThroughTheWindowAndLeavesOnlyFromTheConfirmation) {
  Arrive(6, false);  // the hire tutorial's stage: the widget's tutorial is due
  // Marks only the coded flow as done, which keeps the menu unlocked. The widget's own tutorial
  // stays open, and that is what makes this hire free.
  engine::PlayerPrefs::SetInt("rentahelperOnboardCompleted", 1);  // the pointing hand is not tested here
  Load();
  Step(2);
  ASSERT_TRUE(Shown(hire));
  EXPECT_FALSE(Shown(hire->adIcon)) << "no advert mark on the free hire";
  EXPECT_EQ(Config().HiredHelperAmount(), 0);
  hire->button->Press();
  Step(1);
  ASSERT_TRUE(Shown(hireWindow));
  EXPECT_EQ(adverts->Current(), nullptr);
  EXPECT_EQ(hireWindow->disableMessage->text, "It will help you for 3 stages");
  // On the offer the window ignores the request to close; only the confirmation after recruiting
  // lets the player out.
  hireWindow->CloseModal();  // continue on the offer
  EXPECT_TRUE(Shown(hireWindow));
  hireWindow->buttonRecruit->Press();
  // Comes in the same step as the first press. Were it counted, there would be two hires, or a
  // second one would start an advert.
  hireWindow->buttonRecruit->Press();  // a second tap on the way out
  Step(1);
  EXPECT_EQ(Config().HiredHelperAmount(), 3) << "one hire, free";
  EXPECT_TRUE(Shown(hireWindow->contentEnabled));
  EXPECT_EQ(hireWindow->enableMessage->text, "Your helper will fight alongside you for 3 stages!");
  EXPECT_TRUE(hireWindow->animatorHelper->GetBool("Enabled"));
  EXPECT_EQ(hire->numbers->text, "3x");
  EXPECT_FALSE(Shown(hire->button)) << "no second hire while one runs";
  EXPECT_TRUE(Shown(hire->hiredPurchased));
  hireWindow->buttonContinue->Press();
  Step(1);
  EXPECT_FALSE(Shown(hireWindow));

  // Saved: a restart reads the hire back.
  game::ProgressService::LoadAllProgress();
  EXPECT_EQ(Config().HiredHelperAmount(), 3);
  // The amount runs 3, 2, 1 at the check in each round, and the button stays hidden throughout.
  // The third decrease brings it to 0.
  for (int used = 1; used <= 3; ++used) {
    EXPECT_FALSE(Shown(hire->button));
    Config().DecreaseHiredHelper();  // a stage built with the helper
    Step(1);
  }
  EXPECT_EQ(hire->numbers->text, "0x");
  EXPECT_TRUE(Shown(hire->button)) << "the button returns once the hire is used up";
  EXPECT_TRUE(Shown(hire->hiredNoPurchased));
}

TEST_F(HelperWidgetsTest, OnceItsTutorialIsDoneAHireIsPaidByAWatchedAdvert) {
  Tutorial("RentAHelper")->SetIsCompleted(true);
  Arrive(kLateStage, false);
  Load();
  Step(2);
  EXPECT_TRUE(Shown(hire->adIcon));

  // Closed early: nothing hired, no window.
  hire->button->Press();
  Step(1);
  ASSERT_NE(adverts->Current(), nullptr);
  EXPECT_FALSE(Shown(hireWindow)) << "the window waits for the advert's reward";
  // Closing gives no reward, so neither the hire nor the window may follow, and the button must
  // work again for the second try.
  adverts->Close();
  Step(2);
  EXPECT_EQ(Config().HiredHelperAmount(), 0);
  EXPECT_FALSE(Shown(hireWindow));

  hire->button->Press();
  Step(1);
  // The reward makes the hire first and then opens the window, which therefore starts on the
  // confirmation.
  WatchToTheEnd();
  Step(2);
  EXPECT_EQ(Config().HiredHelperAmount(), 3);
  ASSERT_TRUE(Shown(hireWindow));
  EXPECT_TRUE(Shown(hireWindow->contentEnabled)) << "the confirmation, not the free offer";
  EXPECT_FALSE(Shown(hire->button));
}

}  // namespace
