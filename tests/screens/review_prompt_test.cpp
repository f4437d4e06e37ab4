/*
 * Checks when the menu's rate-us prompt appears, what each of its buttons does and how the result
 * of the last run reaches it. The result travels through a player preference: an enabled component
 * writes it when a stage is completed or the player dies, and the menu's prompt reads it back.
 * MenuAfter writes the stage and that result before it loads the menu, since the prompt decides
 * from them. The fixture swaps in a recording review service, so a test can count requests and
 * launches and choose the error returned.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/platform/PlayerPrefs.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/data/save/StageData.hpp"
#include "game/data/save/StoreData.hpp"
#include "game/data/settings/Settings.hpp"
#include "game/player/PlayerHealth.hpp"
#include "game/screens/ReviewOnboarding.hpp"
#include "game/stage/StageManager.hpp"
#include "game/toolkit/ui/ButtonBehaviour.hpp"
#include "services/fakes/RecordingServices.hpp"
#include "services/review/IReviewService.hpp"
#include "tests/screens/MenuFixture.hpp"

namespace {

using game::ReviewOnboarding;

// The menu's rate-us prompt, asked from the fifth stage on.
class ReviewPromptTest : public testing_menu::MenuFixture {
 protected:
  void SetUp() override {
    MenuFixture::SetUp();
    // Set to 5 for these tests; TearDown puts back kAssetLevel, since the settings are shared with
    // other tests.
    game::Settings::Instance()->levelToCallReview = 5;
    review = std::make_shared<services::RecordingReview>();
    services::Services::Install(std::static_pointer_cast<services::IReviewService>(review));
  }
  void TearDown() override {
    game::Settings::Instance()->levelToCallReview = kAssetLevel;
    MenuFixture::TearDown();
  }
  // The menu after the run of the stage before `nextStage` (1-based) ended so.
  void MenuAfter(int nextStage, const char* lastLevelComplete) {
    // Stages are saved from zero, so a next stage of 5 is stored as 4.
    record<game::StageData>().stageLevel = nextStage - 1;
    // A null result leaves the key unwritten, which is how the case of no recorded run is made.
    if (lastLevelComplete) engine::PlayerPrefs::SetString(ReviewOnboarding::LASTLEVELCOMPLETE, lastLevelComplete);
    LoadMenu();
    Step(2);
  }
  // More than one such component can exist, and one without a canvas merely records results; the
  // one with a canvas is the visible prompt. Null when there is none.
  ReviewOnboarding* Prompt() {
    for (ReviewOnboarding* r : world->FindObjectsOfType<ReviewOnboarding>())
      if (r->canvas.Get()) return r;
    return nullptr;
  }
  bool Shown() { return Prompt() && Prompt()->IsShown(); }
  // A finger on the button, through whatever lies over it.
  void Press(Brightforge::ButtonBehaviour* button) {
    // Feeds a real touch at the button's centre instead of calling it, so something drawn on top
    // would take the press. Down and up get a step each for the event system to handle them.
    const engine::Vector2 p = button->gameObject().GetComponent<engine::RectTransform>()->ScreenRect().center();
    auto& es = world->Service<engine::EventSystem>();
    es.FeedPointerDown(0, p);
    Step(1);
    es.FeedPointerUp(0, p);
    Step(1);
  }
  bool Answered() { return record<game::StoreData>().storeReviewCompleted; }

  static constexpr int kAssetLevel = 4;
  std::shared_ptr<services::RecordingReview> review;
};

TEST_F(ReviewPromptTest, ItShowsAfterAWonRunFromItsStageOnUntilAnswered) {
  struct Case {
    const char* name;
    int nextStage;
    const char* last;  // "lastLevelComplete"; nullptr: never written
    bool answered;
    bool shown;
  };
  const Case cases[] = {
      {"won the stage before its own", 5, "true", false, true},
      {"won further on", 9, "true", false, true},
      {"read in any letter case", 5, "TRUE", false, true},
      {"won too early", 4, "true", false, false},
      {"lost", 5, "false", false, false},
      {"no run recorded", 5, nullptr, false, false},
      {"already answered", 6, "true", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The preference and the answer both outlast a menu load, so each case resets them or it would
    // inherit the last one's.
    engine::PlayerPrefs::DeleteKey(ReviewOnboarding::LASTLEVELCOMPLETE);
    record<game::StoreData>().storeReviewCompleted = c.answered;
    MenuAfter(c.nextStage, c.last);
    EXPECT_EQ(Shown(), c.shown);
  }
}

TEST_F(ReviewPromptTest, NotNowEndsThePromptForGoodAsARatingDoes) {
  MenuAfter(5, "true");
  ASSERT_TRUE(Shown());
  Press(Prompt()->btnNotNow.Get());
  EXPECT_FALSE(Shown());
  EXPECT_TRUE(Answered());
  EXPECT_EQ(review->requests, 0) << "not now asks the platform nothing";

  // Stage 6 after a win would show the prompt to a player who had not answered, so the saved
  // answer is what hides it here.
  NewRun();  // the answer was saved
  game::GameScenes::Register(*world);
  game::Settings::Instance()->levelToCallReview = 5;
  MenuAfter(6, "true");
  EXPECT_FALSE(Shown());
}

TEST_F(ReviewPromptTest, RateUsLaunchesTheReviewOnceAndAnErrorLeavesThePromptOpen) {
  review->error = services::ReviewError::Unavailable;
  MenuAfter(5, "true");
  Press(Prompt()->btnRateUs.Get());
  Step(2);
  // The request was made but nothing was launched, so a failed request must not count as an
  // answer.
  EXPECT_EQ(review->requests, 1);
  EXPECT_TRUE(review->launched.empty());
  EXPECT_TRUE(Shown()) << "the player may try again";
  EXPECT_FALSE(Answered());

  review->error = services::ReviewError::None;
  Press(Prompt()->btnRateUs.Get());
  Step(2);
  EXPECT_EQ(review->launched.size(), 1u);
  EXPECT_FALSE(Shown());
  EXPECT_TRUE(Answered());
}

TEST_F(ReviewPromptTest, APressWhileThePlatformAnswersDoesNotAskTwice) {
  auto local = std::make_shared<services::LocalReviewService>();
  services::Services::Install(std::static_pointer_cast<services::IReviewService>(local));
  MenuAfter(5, "true");
  // Called twice with no step between, so the second call comes while the first is still
  // unanswered.
  Prompt()->RequestReview();
  Prompt()->RequestReview();
  Seconds(1);
  EXPECT_EQ(local->Launches(), 1);
  ASSERT_NE(local->Current(), nullptr) << "the stand-in's notice shows";
  EXPECT_FALSE(Shown());
}

TEST_F(ReviewPromptTest, WhereRunsArePlayedItRecordsHowTheLastOneEnded) {
  // A bare component with no canvas, as it runs outside the menu: it listens to the two static
  // events and shows nothing.
  auto* recorder = world->CreateGameObject("Recorder")->AddComponent<ReviewOnboarding>();
  game::StageManager::OnStageCompleted().Raise();
  EXPECT_EQ(engine::PlayerPrefs::GetString(ReviewOnboarding::LASTLEVELCOMPLETE, ""), "true");
  game::PlayerHealth::OnDied().Raise();
  EXPECT_EQ(engine::PlayerPrefs::GetString(ReviewOnboarding::LASTLEVELCOMPLETE, ""), "false");
  recorder->SetEnabled(false);
  // A completed stage would turn the value to true, so finding false proves the disabled component
  // no longer listens.
  game::StageManager::OnStageCompleted().Raise();
  EXPECT_EQ(engine::PlayerPrefs::GetString(ReviewOnboarding::LASTLEVELCOMPLETE, ""), "false") << "only while enabled";
}

}  // namespace
