/*
 * Opens the menu at the saved stages where its tutorials start and checks by screen rectangles
 * that the pointing hand is on the right button. Each case marks all tutorials as done, clears at
 * most one, loads the menu, follows the hand and, except after Play, loads the menu again to see
 * that no hand returns. A second test raises the rating prompt and presses its button. Taps are
 * fed to the event system as a press and a release with a frame between them, and the saved data
 * must be set before LoadMenu.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/backend/DesktopWindow.hpp"
#include "engine/platform/PlayerPrefs.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/data/save/StageData.hpp"
#include "game/data/save/StoreData.hpp"
#include "game/screens/ReviewNotice.hpp"
#include "game/screens/ReviewOnboarding.hpp"
#include "game/screens/onboarding/MenuTutorials.hpp"
#include "game/toolkit/ui/ButtonBehaviour.hpp"
#include "services/Services.hpp"
#include "tests/screens/MenuFixture.hpp"
#include "tests/window/TestWindow.hpp"

namespace {

using game::MenuTab;

// Each menu tutorial's first run as the window shows it: the hand's fingertip over its button,
// and nothing at the next menu once it was followed.
class MenuTutorialsWindowTest : public testing_menu::MenuFixture {
 protected:
  // COILFIRE_SCREENS_SHOTS names a folder to keep the pictures in.
  static std::filesystem::path Shot(const std::string& name) {
    const char* keep = std::getenv("COILFIRE_SCREENS_SHOTS");
    return (keep ? std::filesystem::path(keep) : std::filesystem::temp_directory_path()) /
           ("coilfire_tutorial_" + name + ".png");
  }
  void Frames(engine::DesktopWindow& window, int n) {
    for (int i = 0; i < n; ++i) window.Frame();
  }
  engine::GameObject* Hand() {
    // The hand is taken from this one component whichever tab is being taught; there is none while
    // no such component is live.
    auto* t = world->FirstLive<game::UpgradesOnboarding>();
    return t ? t->pointer.Get() : nullptr;
  }
  // The fingertip (the hand's pivot) lies on the button's rectangle.
  bool PointsAt(engine::GameObject& button) {
    engine::GameObject* hand = Hand();
    // A hand that exists but is inactive points at nothing, so this fails before any rectangle is
    // measured.
    if (!hand || !hand->activeInHierarchy()) return false;
    const engine::Rect target = button.GetComponent<engine::RectTransform>()->ScreenRect();
    const engine::Rect drawn = hand->GetComponent<engine::RectTransform>()->ScreenRect();
    // The tip sits at 40% of the hand's width and 94% of its height, measured from the rectangle's
    // minimum: a 100 by 100 hand at (100, 200) has its tip at (140, 294). These fractions must
    // follow the hand's pivot if that changes.
    const engine::Vector2 tip = drawn.min() + drawn.size() * engine::Vector2(0.4f, 0.94f);
    return target.Contains(tip);
  }
  // True wherever the hand points, so its negation is the stronger check that no button is being
  // taught.
  bool HandShown() {
    engine::GameObject* hand = Hand();
    return hand && hand->activeInHierarchy();
  }
};

TEST_F(MenuTutorialsWindowTest, EachTutorialPointsAtItsButtonOnceAndNotAtTheNextMenu) {
  std::string why;
  if (!engine::DesktopWindow::DisplayAvailable(&why)) GTEST_SKIP() << why;
  engine::DesktopWindow window(*world, testing_window::Options());
  ASSERT_TRUE(window.ok()) << window.error();
  struct Case {
    const char* name;
    // The stage level written to the save before the menu loads.
    int saved;
    const char* undone;  // the tutorial's completion key, cleared
    MenuTab tab;         // None: the Play button
  };
  // Each row pairs a stage level with the one tutorial left open at it; play_again leaves none
  // open and expects the hand on Play.
  const Case cases[] = {
      {"play_again", 1, nullptr, MenuTab::None},
      {"upgrades", 2, "OnboardingUpgradesCompleted", MenuTab::CharacterUpgrades},
      {"guns", 3, "OnboardingGunsCompleted", MenuTab::Guns},
      {"store", 5, "OnboardingStoreCompleted", MenuTab::Store},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Everything is completed first and the case's own key cleared last; in the other order the
    // clearing would be overwritten.
    SetMenuTutorialsDone(true);
    for (const char* key : {"OnboardingWinStreakCompleted", "OnboardingRentAHelperCompleted"})
      engine::PlayerPrefs::SetInt(key, 1);
    if (c.undone) engine::PlayerPrefs::SetInt(c.undone, 0);
    record<game::StageData>().stageLevel = c.saved;
    LoadMenu();
    Frames(window, 90);  // the announcements, then the data-driven half of the tutorial
    ASSERT_TRUE(window.SaveScreenshot(Shot(c.name).string()));
    engine::GameObject& button =
        c.tab == MenuTab::None ? game::UIMenu::Instance()->btnPlay->gameObject() : Button(c.tab)->gameObject();
    EXPECT_TRUE(PointsAt(button));
    if (c.tab == MenuTab::None) {
      // Pressed directly, without pointer events, and two frames are enough for the hand to go.
      game::UIMenu::Instance()->btnPlay->Press();
      Frames(window, 2);
      EXPECT_FALSE(HandShown());
      continue;  // Play leaves the menu
    }
    // Measured before the press, while the tab bar is at rest.
    const engine::Vector2 p = button.GetComponent<engine::RectTransform>()->ScreenRect().center();
    auto& events = world->Service<engine::EventSystem>();
    events.FeedPointerDown(0, p);
    // The frame between down and up lets the press be handled before the release arrives.
    Frames(window, 1);
    events.FeedPointerUp(0, p);
    Frames(window, 45);
    EXPECT_EQ(Bar()->SelectedScreen(), c.tab);
    EXPECT_FALSE(HandShown());
    ASSERT_TRUE(window.SaveScreenshot(Shot(std::string(c.name) + "_opened").string()));
    // The save is left as it is, so the only thing that can keep the hand away now is the
    // completion stored by the tap.
    LoadMenu();
    Frames(window, 90);
    EXPECT_FALSE(HandShown()) << "taught once";
    EXPECT_FALSE(game::UIMenu::IsBoarding());
  }
}

// After a won run on the rate-us stage the prompt stands over the menu; rating shows the review
// flow's notice at the top and the prompt is gone.
TEST_F(MenuTutorialsWindowTest, TheRatePromptAsksOverTheMenuAndRatingShowsTheNotice) {
  std::string why;
  if (!engine::DesktopWindow::DisplayAvailable(&why)) GTEST_SKIP() << why;
  engine::DesktopWindow window(*world, testing_window::Options());
  ASSERT_TRUE(window.ok()) << window.error();
  // The notice is built before the prompt is answered, so there is something to show the review
  // flow.
  game::ReviewNotice::Build(*world);
  // The flag is stored as the text "true", not as a number.
  engine::PlayerPrefs::SetString(game::ReviewOnboarding::LASTLEVELCOMPLETE, "true");
  record<game::StageData>().stageLevel = 6;
  LoadMenu();
  Frames(window, 60);
  game::ReviewOnboarding* prompt = nullptr;
  // Only a component with a canvas counts as the prompt; if several had one, the last would be
  // used.
  for (game::ReviewOnboarding* r : world->FindObjectsOfType<game::ReviewOnboarding>())
    if (r->canvas.Get()) prompt = r;
  ASSERT_NE(prompt, nullptr);
  EXPECT_TRUE(prompt->IsShown());
  ASSERT_TRUE(window.SaveScreenshot(Shot("rate_prompt").string()));

  const engine::Vector2 p =
      prompt->btnRateUs->gameObject().GetComponent<engine::RectTransform>()->ScreenRect().center();
  auto& events = world->Service<engine::EventSystem>();
  events.FeedPointerDown(0, p);
  Frames(window, 1);
  events.FeedPointerUp(0, p);
  Frames(window, 30);
  EXPECT_FALSE(prompt->IsShown());
  // Rating is remembered in the store record as well as shown on screen.
  EXPECT_TRUE(record<game::StoreData>().storeReviewCompleted);
  // The review service has a flow under way, which is what the notice stands for.
  EXPECT_NE(services::Services::Review().Current(), nullptr);
  ASSERT_TRUE(window.SaveScreenshot(Shot("rate_notice").string()));
}

}  // namespace
