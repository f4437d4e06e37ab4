/*
 * Builds stage level 3 with bats switched on, draws it in a desktop window and follows one bat
 * until a picture is saved. The loop stores the first suitable bat and its z, the screenshot ends
 * the loop, and the checks afterwards compare the bat's new z with the stored one. Without a
 * display the test is skipped before anything is built.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/backend/DesktopWindow.hpp"
#include "engine/camera/Camera.hpp"
#include "game/data/remote/RemoteVars.hpp"
#include "game/player/PlayerHealth.hpp"
#include "game/scenes/GameplayStage.hpp"
#include "game/stage/StageManager.hpp"
#include "game/stage/enemies/EnemiesWavesGroup.hpp"
#include "game/stage/enemies/EnemyBehaviour.hpp"
#include "tests/stage/StageFixture.hpp"
#include "tests/window/TestWindow.hpp"

namespace {

class BatsWindowTest : public stage_tests::StageFixture {};

// The first stage with bats in a real window: the random waves send bats at the gunner, on
// screen. COILFIRE_BATS_SHOT names a file to keep the picture in.
TEST_F(BatsWindowTest, BatsOfTheFirstBatStageFlyAtTheGunnerOnScreen) {
  std::string why;
  if (!engine::DesktopWindow::DisplayAvailable(&why)) GTEST_SKIP() << why;
  const engine::WindowOptions o = testing_window::Options();
  engine::DesktopWindow window(*world, o);
  ASSERT_TRUE(window.ok()) << window.error();

  // Both values are set before Build, so the stage is put together with them already in place.
  game::RemoteVars::HasBats = true;
  SetSavedLevel(3);
  game::GameplayStage::Build(*world);

  bool sawBatOnScreen = false;
  bool shotTaken = false;
  const char* keep = std::getenv("COILFIRE_BATS_SHOT");
  const std::filesystem::path shot =
      keep ? std::filesystem::path(keep) : std::filesystem::temp_directory_path() / "coilfire_bats_window.png";
  float firstZ = 0;
  engine::Ref<game::EnemyBehaviour> watched;
  // Gives up after 600 frames; a saved picture ends the loop earlier.
  for (int i = 0; i < 60 * 10 && !shotTaken; ++i) {
    window.Frame();
    for (game::EnemyBehaviour* bat : world->FindObjectsOfType<game::EnemyBehaviour>())
      if (engine::Camera* cam = engine::Camera::main())
        if (!bat->IsDead() && !bat->transform().parent() && cam->IsPointInView(bat->transform().position()) &&
            !watched) {
          sawBatOnScreen = true;
          watched.Reset(bat);
          firstZ = bat->transform().position().z;
        }
    // Pictures are taken only on every 60th frame, which leaves the bat time to move: one first
    // seen at i = 100 is photographed at i = 119.
    if (sawBatOnScreen && !shotTaken && i % 60 == 59) {
      ASSERT_TRUE(window.SaveScreenshot(shot.string()));
      shotTaken = true;
    }
  }
  EXPECT_NE(world->FindObjectOfType<game::EnemiesWavesGroup>(), nullptr);
  EXPECT_TRUE(sawBatOnScreen);
  EXPECT_TRUE(shotTaken && std::filesystem::exists(shot));
  ASSERT_NE(watched.Get(), nullptr);
  EXPECT_LT(watched->transform().position().z, firstZ) << "it flies towards the gunner";
}

}  // namespace
