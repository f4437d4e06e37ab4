/*
 * Walks the home tab's win streak and helper hire through their states in a window and saves a
 * picture of each. One test has both tutorials marked as completed and presses the buttons itself;
 * the other plays the tutorials by tapping the buttons in turn. Arrive sets the situation the menu
 * is entered with and Load then opens it, so saved values are changed between the two. The frame
 * counts between steps decide which moment of an animation a picture catches.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/backend/DesktopWindow.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/data/economy/CurrencyManager.hpp"
#include "tests/screens/HelperMenuFixture.hpp"
#include "tests/window/TestWindow.hpp"

namespace {

class HelpersWindowTest : public testing_menu::HelperMenuFixture {
 protected:
  // COILFIRE_SCREENS_SHOTS names a folder to keep the pictures in.
  static std::filesystem::path Shot(const std::string& name) {
    const char* keep = std::getenv("COILFIRE_SCREENS_SHOTS");
    return (keep ? std::filesystem::path(keep) : std::filesystem::temp_directory_path()) /
           ("coilfire_helpers_" + name + ".png");
  }
  void Frames(engine::DesktopWindow& window, int n) {
    for (int i = 0; i < n; ++i) window.Frame();
  }
};

TEST_F(HelpersWindowTest, TheHomeTabShowsTheStreakAndTheHireWithTheirWindows) {
  std::string why;
  if (!engine::DesktopWindow::DisplayAvailable(&why)) GTEST_SKIP() << why;
  engine::DesktopWindow window(*world, testing_window::Options());
  ASSERT_TRUE(window.ok()) << window.error();
  // Coins, tutorials and the win count are all put in place before Load, so the menu opens on
  // them.
  game::CurrencyManager::SetCurrentCoins(120);
  Tutorial("WinStreak")->SetIsCompleted(true);
  Tutorial("RentAHelper")->SetIsCompleted(true);
  Arrive(9, true);
  record<game::StageData>().winCount = 2;
  Load();
  // After 50 frames the icon is still on its way; 120 more let it arrive before the home picture
  // and the count are taken.
  Frames(window, 50);
  ASSERT_TRUE(window.SaveScreenshot(Shot("icon_flying").string()));
  Frames(window, 120);
  ASSERT_TRUE(window.SaveScreenshot(Shot("home").string()));
  // The label is built from the winCount of 2 set above, against a goal of 3.
  EXPECT_EQ(Count(), "2/3");

  streak->button->Press();
  Frames(window, 90);
  ASSERT_TRUE(window.SaveScreenshot(Shot("streak_window").string()));
  streakWindow->SetHelperEnabled(true);
  Frames(window, 5);
  ASSERT_TRUE(window.SaveScreenshot(Shot("streak_window_earned").string()));
  streakWindow->button->Press();

  // The record and the streak's own field are both raised to 3, since the menu is not loaded again
  // here.
  record<game::StageData>().winCount = 3;
  streak->winCountFake = 3;
  Frames(window, 20);
  ASSERT_TRUE(window.SaveScreenshot(Shot("streak_full").string()));

  // Marked as not completed again before the window opens, unlike in the steps above.
  Tutorial("RentAHelper")->SetIsCompleted(false);
  hire->OpenModal();
  Frames(window, 10);
  ASSERT_TRUE(window.SaveScreenshot(Shot("hire_offer").string()));
  // Recruit leads to the confirmation and Continue to the running state, so the order of these two
  // presses matters.
  hireWindow->buttonRecruit->Press();
  Frames(window, 10);
  ASSERT_TRUE(window.SaveScreenshot(Shot("hire_confirmation").string()));
  hireWindow->buttonContinue->Press();
  Frames(window, 10);
  ASSERT_TRUE(window.SaveScreenshot(Shot("hire_running").string()));
}

TEST_F(HelpersWindowTest, EachTutorialsFirstRunPointsAtItsButtonAndTheNextVisitHasNone) {
  std::string why;
  if (!engine::DesktopWindow::DisplayAvailable(&why)) GTEST_SKIP() << why;
  engine::DesktopWindow window(*world, testing_window::Options());
  ASSERT_TRUE(window.ok()) << window.error();
  Arrive(4, true);  // stage 4 won: the win-streak tutorial's stage
  Load();
  Frames(window, 20);
  ASSERT_TRUE(window.SaveScreenshot(Shot("streak_tutorial_before").string()));
  // Three seconds at 60 frames each, long enough for the hand to show; the picture before it was
  // taken after only 20 frames.
  Frames(window, 60 * 3);
  ASSERT_TRUE(window.SaveScreenshot(Shot("streak_tutorial_hand").string()));
  TapOn(streak->gameObject());
  Frames(window, 60 * 2);
  ASSERT_TRUE(window.SaveScreenshot(Shot("streak_tutorial_close").string()));
  TapOn(streakWindow->button->gameObject());
  // Fatal on purpose: the second half starts from a finished win-streak tutorial.
  ASSERT_TRUE(Tutorial("WinStreak")->IsCompleted());

  Arrive(6, true);  // stage 6 won: the hire tutorial's stage
  Load();
  Frames(window, 60);
  ASSERT_TRUE(window.SaveScreenshot(Shot("hire_tutorial_hand").string()));
  TapOn(hire->button->gameObject());
  // 190 frames pass between opening the hire window and the picture of its recruit step.
  Frames(window, 60 * 3 + 10);
  ASSERT_TRUE(window.SaveScreenshot(Shot("hire_tutorial_recruit").string()));
  TapOn(hireWindow->buttonRecruit->gameObject());
  TapOn(hireWindow->buttonContinue->gameObject());

  // The same stage as before but without a win, so only the finished tutorials can keep the menu
  // free of a hand.
  Arrive(6, false);  // the next visit
  Load();
  Frames(window, 60 * 4);
  ASSERT_TRUE(window.SaveScreenshot(Shot("next_visit").string()));
  EXPECT_FALSE(game::UIMenu::IsBoarding());
}

}  // namespace
