/*
 * Runs the win-streak and hire tutorials of the home tab in the real menu, from the widget's
 * pop-in over the pointing hand to the press that ends them. A test sets the saved stage with
 * Arrive, loads the menu and then moves time on, since the flows are made of waits. While a
 * tutorial runs, UIMenu::IsBoarding is true and Play and the tabs are locked, and most checks ask
 * whether that lock is given back. Each tutorial has two marks of completion: that of its coded
 * flow, read by OnboardCompleted, and that of the widget's own tutorial, read by IsCompleted.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/PlayerPrefs.hpp"
#include "engine/ui/Graphic.hpp"
#include "game/data/save/ProgressService.hpp"
#include "game/screens/onboarding/RentAHelperOnboarding.hpp"
#include "game/screens/onboarding/WinStreakOnboarding.hpp"
#include "game/toolkit/ids/ObjectReference.hpp"
#include "game/toolkit/ui/RectTransformHelper.hpp"
#include "tests/screens/HelperMenuFixture.hpp"

namespace {

using Brightforge::Helpers::RectTransformHelper;
using game::MenuTab;
using game::RentAHelperOnboarding;
using game::UIMenu;
using game::WinStreakOnboarding;

// The shipped tutorials' stages (1-based): the win streak on stage 5, the hire on stage 7.
constexpr int kStreakLevel = 4;  // saved, 0-based
constexpr int kHireLevel = 6;

class HelperTutorialsTest : public testing_menu::HelperMenuFixture {
 protected:
  // A new player: a new run over an empty store.
  void FreshStart() {
    // The new run keeps the stored keys, so they are deleted after it and the progress is loaded
    // again from the empty store. Deleting also takes the tab tutorials' keys, which must be set
    // once more or those tutorials would get in the way. The new world knows no scenes until they
    // are registered.
    NewRun();
    engine::PlayerPrefs::DeleteAll();
    SetMenuTutorialsDone(true);
    game::ProgressService::LoadAllProgress();
    game::GameScenes::Register(*world);
  }
  // Looked up by its ID on each call, so that a test which loads the menu again does not keep the
  // old menu's hand.
  engine::GameObject* Hand() {
    game::ObjectReference hand;
    hand.objectID = "Onboarding Hand";
    return hand.Resolve();
  }
  bool HandShown() { return Shown(Hand()); }
  // The hand's place and turn, against the button it should show.
  void ExpectHandAt(const engine::GameObject& target, engine::Vector3 offset, float angle) {
    engine::GameObject* hand = Hand();
    // A failed assert leaves only this helper; the calling test goes on.
    ASSERT_TRUE(Shown(hand));
    const engine::Vector3 at = RectTransformHelper::WorldPosition(*hand);
    const engine::Vector3 want = RectTransformHelper::WorldPosition(target) + offset;
    EXPECT_NEAR(at.x, want.x, 0.5f);
    EXPECT_NEAR(at.y, want.y, 0.5f);
    // Euler angles are read back in the range from 0 to 360, so a wanted turn of -90 is compared
    // as 270.
    EXPECT_NEAR(hand->transform().localEulerAngles().z, angle < 0 ? angle + 360 : angle, 0.5f);
  }
  bool Interactable(engine::Button* b) { return b && b->interactable; }
  // Play and every tab can be pressed.
  bool MenuFree() {
    if (!Interactable(UIMenu::Instance()->BtnPlay())) return false;
    for (MenuTab t : {MenuTab::Home, MenuTab::CharacterUpgrades, MenuTab::Guns, MenuTab::Store})
      if (!Button(t)->BtnOpen()->interactable) return false;
    return true;
  }
  // Not the opposite of MenuFree: with only some of the buttons locked both return false. A test
  // that expects a locked or a free menu therefore has to ask for exactly that one.
  bool MenuShut() {
    if (Interactable(UIMenu::Instance()->BtnPlay())) return false;
    for (MenuTab t : {MenuTab::Home, MenuTab::CharacterUpgrades, MenuTab::Guns, MenuTab::Store})
      if (Button(t)->BtnOpen()->interactable) return false;
    return true;
  }
};

TEST_F(HelperTutorialsTest, EachTutorialRunsOnItsOwnStageAndIsSetDoneOnceItLiesBehind) {
  struct Case {
    const char* name;
    int level;  // saved, 0-based
    bool streakShown, streakRuns, streakDone;
    bool hireShown, hireRuns, hireDone;
  };
  // Levels 3 to 7 in turn. At level 5 the streak tutorial was never played here, yet it counts as
  // done because its stage has passed, and its widget shows. The hire goes the same way two stages
  // later.
  const std::vector<Case> cases = {
      {"before both", kStreakLevel - 1, false, false, false, false, false, false},
      {"the streak's stage", kStreakLevel, true, true, false, false, false, false},
      {"between them", kStreakLevel + 1, true, false, true, false, false, false},
      {"the hire's stage", kHireLevel, true, false, true, true, true, false},
      {"past both", kHireLevel + 1, true, false, true, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs an empty store, because a tutorial marked done in one case would stay done
    // in the next.
    FreshStart();
    Arrive(c.level, true);
    Load();
    Seconds(1.2f);  // past both pop-ins
    auto* streakTutorial = world->FirstLive<WinStreakOnboarding>();
    auto* hireTutorial = world->FirstLive<RentAHelperOnboarding>();
    EXPECT_EQ(Shown(streak), c.streakShown);
    EXPECT_EQ(streakTutorial->IsRunning(), c.streakRuns);
    EXPECT_EQ(WinStreakOnboarding::OnboardCompleted(), c.streakDone);
    EXPECT_EQ(Shown(hire), c.hireShown);
    EXPECT_EQ(hireTutorial->IsRunning(), c.hireRuns);
    EXPECT_EQ(RentAHelperOnboarding::OnboardCompleted(), c.hireDone);
    EXPECT_EQ(UIMenu::IsBoarding(), c.streakRuns || c.hireRuns);
  }
}

TEST_F(HelperTutorialsTest, TheStreakTutorialPopsTheWidgetInPointsAfterItsCountAndWaitsForThePress) {
  Arrive(kStreakLevel, true);
  Load();
  Step(2);
  EXPECT_TRUE(UIMenu::IsBoarding());
  EXPECT_FALSE(Shown(streak)) << "hidden until it pops in";
  EXPECT_TRUE(MenuShut());
  EXPECT_FALSE(UIMenu::Instance()->btnNOAds->interactable);
  // Past the pop-in but before the flying icon lands, so the count still leaves out the win just
  // earned.
  Seconds(0.35f);
  ASSERT_TRUE(Shown(streak));
  EXPECT_EQ(Count(), "0/3") << "the tutorial's first win is still to fly in";
  EXPECT_FALSE(HandShown());
  // The end of the count is awaited step by step, because the 200 ms before the hand start from
  // there. After 300 steps the loop gives up and the assert below fails instead of the test
  // hanging.
  int frames = 0;
  while (!streak->IsAnimationEnd() && frames++ < 60 * 5) Step(1);
  ASSERT_TRUE(streak->IsAnimationEnd());
  Step(1);
  EXPECT_EQ(Count(), "1/3");
  EXPECT_FALSE(HandShown()) << "200 ms after the count";
  Seconds(0.25f);
  ExpectHandAt(streak->gameObject(), {8, -8, 0}, 0);
  EXPECT_TRUE(MenuShut()) << "only the press goes on";
  // A long wait without a press: the tutorial must not end by itself once the hand is up.
  Seconds(3);
  EXPECT_TRUE(UIMenu::IsBoarding());

  TapOn(streak->gameObject());  // through the tutorial layer's blocker
  EXPECT_TRUE(Shown(streakWindow));
  EXPECT_TRUE(WinStreakOnboarding::OnboardCompleted());
  EXPECT_FALSE(UIMenu::IsBoarding());
  EXPECT_TRUE(MenuFree());
  EXPECT_TRUE(UIMenu::Instance()->btnNOAds->interactable);
  // The press on the widget ends the coded flow and frees the menu, but the widget's tutorial ends
  // only with the window's button. Wins begin to count at that second point.
  EXPECT_FALSE(Tutorial("WinStreak")->IsCompleted()) << "the widget's own tutorial goes on in the window";
  Seconds(2);
  ExpectHandAt(streakWindow->button->gameObject(), {8, -8, 0}, 0);
  TapOn(streakWindow->button->gameObject());
  Step(2);
  EXPECT_FALSE(Shown(streakWindow));
  EXPECT_TRUE(Tutorial("WinStreak")->IsCompleted());
  EXPECT_TRUE(Config().WinStreakOnboardCompleted()) << "wins count from now on";
  EXPECT_FALSE(HandShown());

  // The next visit: no tutorial, the widget at once.
  LoadMenu();
  Seconds(3);
  EXPECT_FALSE(UIMenu::IsBoarding());
  EXPECT_FALSE(HandShown());
  auto* again = world->FirstLive<game::UIWinStreakButton>();
  EXPECT_TRUE(again && Shown(&again->gameObject()));
  EXPECT_TRUE(MenuFree());
}

TEST_F(HelperTutorialsTest, WithoutTheCountsAnimationTheStreakTutorialGoesOnAfterABoundedWait) {
  Arrive(kStreakLevel, false);  // a cold start on the tutorial's stage: no win to fly in
  Load();
  Seconds(0.35f);
  ASSERT_TRUE(Shown(streak));
  // 2.85 s in all, just inside the 3 s bound, so the tutorial is still waiting for an animation
  // that will not come.
  Seconds(2.5f);
  EXPECT_FALSE(streak->IsAnimationEnd());
  EXPECT_TRUE(UIMenu::IsBoarding());
  Seconds(1.0f);  // the wait's bound, 3 s, and 200 ms more
  ExpectHandAt(streak->gameObject(), {8, -8, 0}, 0);
  TapOn(streak->gameObject());
  EXPECT_TRUE(WinStreakOnboarding::OnboardCompleted());
  EXPECT_TRUE(MenuFree());
}

TEST_F(HelperTutorialsTest, APressThatComesBeforeTheHandStillEndsTheTutorial) {
  struct Case {
    const char* name;
    int level;
  };
  for (const Case& c : std::vector<Case>{{"the win streak", kStreakLevel}, {"the hire", kHireLevel}}) {
    SCOPED_TRACE(c.name);
    FreshStart();
    Arrive(c.level, false);
    Load();
    // The hand needs longer than this on both stages, so the press arrives while the flow is still
    // in its waits.
    Seconds(0.6f);  // popped in, no hand yet
    ASSERT_FALSE(HandShown());
    if (c.level == kStreakLevel) {
      TapOn(streak->gameObject());
      ASSERT_TRUE(Shown(streakWindow));
      TapOn(streakWindow->button->gameObject());
    } else {
      // The hire's flow ends at the recruit button and not at the widget, so this branch presses
      // both.
      TapOn(hire->button->gameObject());
      TapOn(hireWindow->buttonRecruit->gameObject());
    }
    // Longer than the 3 s bound, so a flow that overlooked the early press would have put up its
    // hand and locked the menu by now.
    Seconds(4);
    EXPECT_FALSE(UIMenu::IsBoarding());
    EXPECT_TRUE(MenuFree()) << "no press is left to wait for";
    EXPECT_FALSE(HandShown());
  }
}

TEST_F(HelperTutorialsTest, AWonStageThatFillsTheStreakOpensTheWindowWithTheHelperEarned) {
  struct Case {
    const char* name;
    int wins;
    bool won;
    bool opens;
  };
  // The window opens only when a win brings the count to exactly 3. With 4 the streak was full
  // before, and with 3 but no win the player has merely started the game on a full streak.
  const std::vector<Case> cases = {
      {"the win that fills it", 3, true, true},
      {"one short", 2, true, false},
      {"already above it", 4, true, false},
      {"a full streak without a win", 3, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FreshStart();
    // Both widgets' tutorials are set done and the stage lies two past the hire's, so a locked
    // Play button can only come from the waiting window.
    Tutorial("WinStreak")->SetIsCompleted(true);
    Tutorial("RentAHelper")->SetIsCompleted(true);
    Arrive(kHireLevel + 2, c.won);
    // Written after the arrival and before loading, so that the menu finds this count when it is
    // built.
    record<game::StageData>().winCount = c.wins;
    Load();
    Step(2);
    EXPECT_EQ(!UIMenu::Instance()->BtnPlay()->interactable, c.opens) << "the menu waits for the window";
    // The two waits bracket the opening: still closed after about 2 s, open after about 3 s.
    Seconds(2.0f);
    EXPECT_FALSE(Shown(streakWindow)) << "not before the count has landed";
    Seconds(1.0f);
    EXPECT_EQ(Shown(streakWindow), c.opens);
    if (!c.opens) continue;
    EXPECT_TRUE(streakWindow->helperEnabled);
    EXPECT_TRUE(Shown(streakWindow->contentEnabled));
    EXPECT_TRUE(MenuFree());
    EXPECT_FALSE(UIMenu::IsBoarding()) << "the window is no tutorial";
    streakWindow->button->Press();
    // The earned helper's content belongs to this one opening, and closing the window clears it.
    EXPECT_FALSE(streakWindow->helperEnabled);
  }
}

TEST_F(HelperTutorialsTest, TheHireTutorialPointsAtTheButtonAndThenAtRecruitUnlessRecruitedFirst) {
  struct Case {
    const char* name;
    float recruitAfter;  // seconds after the window opened
    bool handReturns;
  };
  // The hand comes back 3 s after the window opened. Recruiting at 1.5 s has to cancel that, while
  // at 4 s the hand is already pointing at the recruit button.
  const std::vector<Case> cases = {{"recruited at once", 1.5f, false}, {"a while in the window", 4, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FreshStart();
    Arrive(kHireLevel, true);
    Load();
    Step(2);
    EXPECT_TRUE(UIMenu::IsBoarding());
    EXPECT_FALSE(Shown(hire));
    EXPECT_TRUE(MenuShut());
    Seconds(0.35f);
    ASSERT_TRUE(Shown(hire));
    EXPECT_FALSE(HandShown());
    Seconds(0.5f);
    ExpectHandAt(hire->button->gameObject(), {-8, -8, 0}, -90);
    EXPECT_FALSE(streak->button->interactable) << "the streak waits too";

    TapOn(hire->button->gameObject());
    ASSERT_TRUE(Shown(hireWindow));
    EXPECT_FALSE(HandShown());
    EXPECT_EQ(adverts->Current(), nullptr) << "the first hire is free";
    Seconds(c.recruitAfter);
    if (c.handReturns) ExpectHandAt(hireWindow->buttonRecruit->gameObject(), {8, -8, 0}, 0);
    TapOn(hireWindow->buttonRecruit->gameObject());
    EXPECT_EQ(Config().HiredHelperAmount(), 3);
    EXPECT_TRUE(RentAHelperOnboarding::OnboardCompleted());
    EXPECT_FALSE(UIMenu::IsBoarding());
    EXPECT_TRUE(MenuFree());
    // In the first case this reaches 5.5 s after the opening, well past the moment when an
    // uncancelled hand would have returned.
    Seconds(4);
    EXPECT_FALSE(HandShown()) << "the hand does not come back";
    EXPECT_TRUE(Tutorial("RentAHelper")->IsCompleted()) << "after it, hires are paid by adverts";
    TapOn(hireWindow->buttonContinue->gameObject());
    EXPECT_FALSE(Shown(hireWindow));
  }
}

// Two holders lock the same buttons here: the streak window while it waits to open, and the hire
// tutorial until the recruit press. Each must give back only its own hold, and a button is free
// again once neither holds it. When the window opens, its hold on the hire button goes, but Play,
// the tabs and the streak button stay locked.
TEST_F(HelperTutorialsTest, AStreakWindowOnTheHiresStageLeavesTheMenuLockedWhileTheHireTutorialRuns) {
  Tutorial("WinStreak")->SetIsCompleted(true);
  Arrive(kHireLevel, true);
  record<game::StageData>().winCount = 3;  // the won stage filled the streak
  Load();
  Step(2);
  auto* hireTutorial = world->FirstLive<RentAHelperOnboarding>();
  ASSERT_TRUE(hireTutorial->IsRunning());
  EXPECT_TRUE(MenuShut());
  EXPECT_FALSE(UIMenu::Instance()->btnNOAds->interactable);
  EXPECT_FALSE(streak->button->interactable);
  EXPECT_FALSE(hire->button->interactable) << "the window's wait holds the hire button too";

  Seconds(3.5f);
  ASSERT_TRUE(Shown(streakWindow));
  ASSERT_TRUE(hireTutorial->IsRunning());
  EXPECT_TRUE(MenuShut()) << "the hire tutorial still holds Play and the tabs";
  EXPECT_FALSE(UIMenu::Instance()->btnNOAds->interactable);
  EXPECT_FALSE(streak->button->interactable);
  EXPECT_TRUE(hire->button->interactable) << "no tutorial holds the button the hand points at";

  // Closing the window must not free the menu either, as the hire tutorial is still running.
  streakWindow->button->Press();
  Step(2);
  EXPECT_TRUE(MenuShut());
  TapOn(hire->button->gameObject());
  TapOn(hireWindow->buttonRecruit->gameObject());
  EXPECT_FALSE(hireTutorial->IsRunning());
  EXPECT_TRUE(MenuFree());
  EXPECT_TRUE(UIMenu::Instance()->btnNOAds->interactable);
  EXPECT_TRUE(streak->button->interactable);
  EXPECT_TRUE(hire->button->interactable);
}

TEST_F(HelperTutorialsTest, TheHireTutorialsLateHandEndsWithTheMenu) {
  Arrive(kHireLevel, true);
  Load();
  // A hand that outlives the menu shows whether the menu's callback still runs after it.
  engine::GameObject* survivor = world->CreateGameObject("SurvivingHand");
  survivor->AddComponent<engine::RectTransform>();
  world->DontDestroyOnLoad(survivor);
  survivor->SetActive(false);
  auto* tutorial = world->FirstLive<RentAHelperOnboarding>();
  // The swap has to come before the hand first points, so that the tutorial works on the surviving
  // object from then on.
  tutorial->pointer.Reset(survivor);
  Seconds(1);
  // This press opens the window and starts the 3 s until the hand returns.
  hire->button->Press();
  Step(1);
  // Switched off after the press, so that only the delayed callback could make it active again.
  survivor->SetActive(false);
  // The menu goes within the 3 s; the next one, a stage later, runs no tutorial of its own.
  SetStageLevel(kHireLevel + 1);
  world->scenes().LoadScene("Menu");
  Step(2);
  EXPECT_FALSE(UIMenu::IsBoarding()) << "the menu that went gave its lock back";
  // The old menu's 3 s have run out by now. Had its callback outlived it, the survivor would be
  // active.
  Seconds(4);
  EXPECT_FALSE(survivor->activeSelf()) << "no callback of the old menu ran";
}

TEST_F(HelperTutorialsTest, ATutorialCutShortByClosingTheGameStartsOverAndLeavesNoTabLocked) {
  struct Case {
    const char* name;
    int level;
  };
  const std::vector<Case> cases = {{"the win streak", kStreakLevel}, {"the hire", kHireLevel}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FreshStart();
    Arrive(c.level, true);
    Load();
    Seconds(4);  // the hand points; then the game is closed
    ASSERT_TRUE(HandShown());
    ASSERT_TRUE(UIMenu::IsBoarding());
    engine::PlayerPrefs::Save();
    NewRun();
    // IsBoarding is asked through the class, so a lock left behind by the old world could
    // otherwise reach the new run.
    EXPECT_FALSE(UIMenu::IsBoarding()) << "no lock outlives the menu";
    game::GameScenes::Register(*world);
    // The streak's mark is checked only on its own stage. On the hire's stage the streak already
    // lies behind and is rightly set done.
    EXPECT_FALSE(WinStreakOnboarding::OnboardCompleted() && c.level == kStreakLevel);
    EXPECT_FALSE(RentAHelperOnboarding::OnboardCompleted());

    // The next start, on the same stage: from its first step, the widget hidden and popped in.
    Arrive(c.level, false);
    Load();
    Step(2);
    EXPECT_TRUE(UIMenu::IsBoarding());
    EXPECT_FALSE(Shown(c.level == kStreakLevel ? &streak->gameObject() : &hire->gameObject()));
    EXPECT_FALSE(HandShown());
    // Nothing flies in after a cold start, so the streak's hand comes only after the 3 s bound and
    // 200 ms, about 3.2 s. Four seconds cover both tutorials.
    Seconds(4);
    ASSERT_TRUE(HandShown());
    TapOn(c.level == kStreakLevel ? streak->gameObject() : hire->button->gameObject());
    // The streak tutorial ended with the press above; the hire's needs the recruit press too.
    if (c.level == kHireLevel) TapOn(hireWindow->buttonRecruit->gameObject());
    EXPECT_FALSE(UIMenu::IsBoarding());
    EXPECT_TRUE(MenuFree());
  }
}

}  // namespace
