/*
 * Loads the gameplay scene as a new player would meet it and checks that the joystick hint pauses
 * the run until the first press. The hint's key is deleted before the scene loads, frames are
 * drawn until the snake is in, and an injected mouse press then has to hide the hint and lift the
 * pause.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/backend/DesktopWindow.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/platform/PlayerPrefs.hpp"
#include "engine/scene/SceneManager.hpp"
#include "game/scenes/GameScenes.hpp"
#include "game/screens/TutorialJoystick.hpp"
#include "game/stage/GameManager.hpp"
#include "game/stage/StageManager.hpp"
#include "services/Services.hpp"
#include "tests/stage/StageFixture.hpp"
#include "tests/window/TestWindow.hpp"

namespace {

class JoystickHintWindowTest : public stage_tests::StageFixture {
 protected:
  // The base fixture takes its stage down first; the shared services are reset after it so that
  // nothing carries over to the next test.
  void TearDown() override {
    StageFixture::TearDown();
    services::Services::Reset();
  }
  // COILFIRE_SCREENS_SHOTS names a folder to keep the pictures in.
  static std::filesystem::path Shot(const std::string& name) {
    const char* keep = std::getenv("COILFIRE_SCREENS_SHOTS");
    return (keep ? std::filesystem::path(keep) : std::filesystem::temp_directory_path()) /
           ("coilfire_joystick_" + name + ".png");
  }
};

// The first stage of a new player stops under the hint once the snake is in; the first press in
// the window lets the run go on.
TEST_F(JoystickHintWindowTest, TheFirstRunWaitsUnderTheHintUntilThePlayerTouches) {
  std::string why;
  if (!engine::DesktopWindow::DisplayAvailable(&why)) GTEST_SKIP() << why;
  engine::DesktopWindow window(*world, testing_window::Options());
  ASSERT_TRUE(window.ok()) << window.error();
  // Must come before the scene is loaded, or a key left from earlier would make this an old
  // player.
  engine::PlayerPrefs::DeleteKey(game::TutorialJoystick::KEY);
  game::ProgressService::LoadAllProgress();
  SetSavedLevel(0);
  game::GameScenes::Register(*world);
  ASSERT_TRUE(world->scenes().LoadSceneNow(world->scenes().BuildIndexOf(game::GameScenes::kGameplay)));
  // The stage manager may not exist yet in the first frames, so its instance is tested before it
  // is asked. The wait ends after 1800 frames at the latest.
  for (int i = 0;
       i < 60 * 30 && !(game::StageManager::Instance() && game::StageManager::Instance()->SnakeEntranceDone()); ++i)
    window.Frame();
  // 40 more frames give the hint time to appear after the entrance.
  for (int i = 0; i < 40; ++i) window.Frame();
  game::TutorialJoystick* hint = world->FirstLive<game::TutorialJoystick>();
  ASSERT_NE(hint, nullptr);
  EXPECT_TRUE(hint->joystickTutorial->activeInHierarchy());
  EXPECT_TRUE(game::GameManager::IsPaused());
  ASSERT_TRUE(window.SaveScreenshot(Shot("hint").string()));

  // The button stays down through the checks and the picture, which shows that the press dismisses
  // the hint and not the release.
  window.InjectMouseDown(270, 720);
  for (int i = 0; i < 20; ++i) window.Frame();
  EXPECT_FALSE(hint->joystickTutorial->activeInHierarchy());
  EXPECT_FALSE(game::GameManager::IsPaused());
  ASSERT_TRUE(window.SaveScreenshot(Shot("dismissed").string()));
  // The release gets a frame of its own, so the input does not end the test with a button held.
  window.InjectMouseUp(270, 720);
  window.Frame();
}

}  // namespace
