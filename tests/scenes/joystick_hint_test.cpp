// The first run's aiming hint in the real "Gameplay" scene.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/input/Input.hpp"
#include "engine/platform/PlayerPrefs.hpp"
#include "engine/scene/SceneManager.hpp"
#include "game/scenes/GameScenes.hpp"
#include "game/screens/TutorialJoystick.hpp"
#include "game/stage/GameManager.hpp"
#include "game/stage/StageManager.hpp"
#include "services/Services.hpp"
#include "tests/stage/StageFixture.hpp"

namespace {

using game::GameManager;
using game::StageManager;
using game::TutorialJoystick;

class JoystickHintTest : public stage_tests::StageFixture {
 protected:
  void SetUp() override {
    StageFixture::SetUp();
    // An answer stored by an earlier test would suppress the hint, so each test starts as a first
    // run.
    engine::PlayerPrefs::DeleteKey(TutorialJoystick::KEY);
  }
  void TearDown() override {
    StageFixture::TearDown();
    services::Services::Reset();
  }
  // The first stage loaded, stepped until its snake has made its entrance.
  void PlayStageOne() {
    // A failed ASSERT in here leaves this helper but not the calling test, which carries on with
    // its own checks.
    game::ProgressService::LoadAllProgress();
    SetSavedLevel(0);
    game::GameScenes::Register(*world);
    ASSERT_TRUE(world->scenes().LoadSceneNow(world->scenes().BuildIndexOf(game::GameScenes::kGameplay)));
    ASSERT_TRUE(
        StepUntil([] { return StageManager::Instance() && StageManager::Instance()->SnakeEntranceDone(); }, 60 * 30));
    Step(2);
  }
  TutorialJoystick* Hint() { return world->FirstLive<TutorialJoystick>(); }
  // Also false when there is no live hint or its object is unset, so the first test checks Hint()
  // separately.
  bool HintShown() {
    TutorialJoystick* t = Hint();
    return t && t->joystickTutorial.Get() && t->joystickTutorial->activeInHierarchy();
  }
};

TEST_F(JoystickHintTest, TheFirstRunWaitsUnderTheHintUntilTheFirstTouch) {
  PlayStageOne();
  ASSERT_NE(Hint(), nullptr);
  EXPECT_TRUE(HintShown());
  EXPECT_TRUE(GameManager::IsPaused());
  Step(60);
  EXPECT_TRUE(GameManager::IsPaused()) << "it waits as long as it takes";

  // The press is fed before the step, so the frame that follows is the one that sees it.
  engine::Input::FeedPointerDown({270, 240});
  Step(1);
  EXPECT_FALSE(HintShown());
  EXPECT_FALSE(GameManager::IsPaused());
  EXPECT_EQ(engine::PlayerPrefs::GetString(TutorialJoystick::KEY, ""), "True");
  engine::Input::FeedPointerUp({270, 240});

  // The next substage's entrance re-reads the key and leaves the run alone.
  StageManager::OnSnakeEntranceCompleted().Raise();
  // The stored answer must keep the hint from coming back and pausing the run again.
  Step(1);
  EXPECT_FALSE(HintShown());
  EXPECT_FALSE(GameManager::IsPaused());
}

TEST_F(JoystickHintTest, AStoredAnswerInAnyLetterCaseMeansDismissed) {
  struct Case {
    const char* stored;
    bool shown;
  };
  // A stored "false" is not a dismissal: the hint appears and pauses the run as if no key existed.
  for (const Case c : {Case{"True", false}, Case{"true", false}, Case{"TRUE", false}, Case{"false", true}}) {
    SCOPED_TRACE(c.stored);
    // Destroys the old world first; assigning directly would build the new one while the old still
    // lived.
    world.reset();
    world = std::make_unique<engine::World>();
    // Stored before the stage is played, because the entrance is when the key is read.
    engine::PlayerPrefs::SetString(TutorialJoystick::KEY, c.stored);
    PlayStageOne();
    EXPECT_EQ(HintShown(), c.shown);
    EXPECT_EQ(GameManager::IsPaused(), c.shown);
  }
}

TEST_F(JoystickHintTest, ATouchHeldFromBeforeTheEntranceDismissesItAtOnce) {
  game::ProgressService::LoadAllProgress();
  SetSavedLevel(0);
  game::GameScenes::Register(*world);
  ASSERT_TRUE(world->scenes().LoadSceneNow(world->scenes().BuildIndexOf(game::GameScenes::kGameplay)));
  // PlayStageOne is not used here, since it returns after the entrance and the finger must already
  // be down by then.
  Step(2);
  // No further press follows, so it is the held pointer that has to dismiss the hint.
  engine::Input::FeedPointerDown({270, 240});
  ASSERT_TRUE(
      StepUntil([] { return StageManager::Instance() && StageManager::Instance()->SnakeEntranceDone(); }, 60 * 30));
  Step(1);
  EXPECT_FALSE(HintShown());
  EXPECT_FALSE(GameManager::IsPaused());
  EXPECT_EQ(engine::PlayerPrefs::GetString(TutorialJoystick::KEY, ""), "True");
  // Released so that the pointer is not left down when the test ends.
  engine::Input::FeedPointerUp({270, 240});
}

}  // namespace
