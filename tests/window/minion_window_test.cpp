/*
 * Builds a complete stage around a helper, then judges the helper by its effect on the game and on
 * the drawn picture. Progress is loaded and the win count set before the stage is built, and a
 * long frame loop then lets the helper arrive. Its shots are counted through a subscription while
 * the health of one segment is compared before and after. At the end the helper's world position
 * is turned into a window pixel, to check that its colour was really drawn.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>

#include "engine/backend/DesktopWindow.hpp"
#include "engine/camera/Camera.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/AppSettings.hpp"
#include "engine/platform/PlayerPrefs.hpp"
#include "engine/platform/PreferenceStore.hpp"
#include "engine/platform/Random.hpp"
#include "game/data/remote/RemoteVars.hpp"
#include "game/data/save/ProgressService.hpp"
#include "game/player/PlayerWeapons.hpp"
#include "game/scenes/GameplayStage.hpp"
#include "game/snake/Segment.hpp"
#include "game/snake/SnakeController.hpp"
#include "game/stage/GameManager.hpp"
#include "game/stage/StageManager.hpp"
#include "game/stage/helpers/MinionHelper.hpp"
#include "game/stage/helpers/MinionSpawner.hpp"
#include "game/stage/helpers/WinStreakConfig.hpp"
#include "tests/window/TestWindow.hpp"

using namespace engine;

namespace {

// The first stage in a real window with a full win streak: the free helper jumps in beside the
// gunner and its shots wear down the foremost body segment. COILFIRE_MINION_SHOT names a file to
// keep the picture in.
TEST(MinionWindowTest, TheFreeHelperStandsBesideTheGunnerAndShootsTheSnake) {
  std::string why;
  if (!DesktopWindow::DisplayAvailable(&why)) GTEST_SKIP() << why;
  AppSettings::Remove(AppSettings::kSaveKey);
  std::random_device rd;
  // A random number in the folder name keeps runs at the same time out of each other's files.
  const auto dir = std::filesystem::temp_directory_path() / ("coilfire-minion-window-" + std::to_string(rd()));
  std::filesystem::create_directories(dir);
  {
    // The store, world and window live in this inner block, so they are all destroyed before the
    // folder that holds the preference file is removed.
    ScopedPreferenceStore prefs(std::make_unique<PreferenceStore>(dir / PreferenceStore::kFileName));
    Random::InitState(3);
    game::RemoteVars::balanceType = "standard";
    World world;
    const engine::WindowOptions o = testing_window::Options();
    DesktopWindow window(world, o);
    ASSERT_TRUE(window.ok()) << window.error();

    game::ProgressService::LoadAllProgress();
    game::WinStreakConfig* streak = game::WinStreakConfig::Instance();
    ASSERT_NE(streak, nullptr);
    // The streak goes to its maximum before Build, so the stage is put together with the full
    // streak already in place.
    streak->SetWinCount(streak->WinStreakMax());
    game::GameplayStage::Build(world);
    // The first level threshold is a million, so no level-up panel interrupts the frames counted
    // below.
    game::GameManager::Instance()->levelsInGame = {1000000};
    // The gunner holds its fire, so the hits on the snake are the helper's.
    if (auto* guns = world.FindObjectOfType<game::PlayerWeapons>()) guns->SetEnabled(false);

    game::StageManager* stages = game::StageManager::Instance();
    auto* spawner = world.FindObjectOfType<game::MinionSpawner>();
    ASSERT_NE(spawner, nullptr);
    game::MinionHelper* rob = nullptr;
    // Gives the helper at most 720 frames, and stops early once it acts, has stopped moving and
    // has ended its entrance.
    for (int i = 0; i < 60 * 12 && !rob; ++i) {
      window.Frame();
      if (game::MinionHelper* h = spawner->helperA.Get())
        if (h->Acts() && !h->IsMoving() && h->EntranceEnd()) rob = h;
    }
    ASSERT_NE(rob, nullptr) << "the helper never stood on its point";
    game::Segment* target = stages->Snake()->Segments()[1];
    // Health is read before the subscription and the firing frames, so a drop can be set against
    // the shots counted in the same span.
    const float hp = target->CurrentHP();
    int shots = 0;
    auto sub = rob->OnShoot.Subscribe([&] { ++shots; });
    for (int i = 0; i < 60 * 3; ++i) window.Frame();  // the shots fly for about two seconds
    EXPECT_GT(shots, 0);
    EXPECT_LT(target->CurrentHP(), hp) << "its shots reached the segment";

    // The helper's orange body is drawn where the camera sees it.
    Camera* camera = Camera::main();
    ASSERT_NE(camera, nullptr);
    const Vector3 body = rob->transform().position() + Vector3(0, 0.3f, 0);
    const Vector3 screen = camera->WorldToScreenPoint(body);
    ASSERT_GT(screen.z, 0);
    const int x = static_cast<int>(screen.x * o.width / camera->pixelWidth());
    // Screen y grows upwards while picture rows count down from the top, hence the flip. In a
    // window 960 high, a scaled y of 0 reads row 959.
    const int y = o.height - 1 - static_cast<int>(screen.y * o.height / camera->pixelHeight());
    unsigned char px[4];
    ASSERT_TRUE(window.ReadPixel(x, y, px));
    // Orange has far more red than blue, so a lead of more than 40 out of 255 tells it from the
    // ground.
    EXPECT_GT(px[0], px[2] + 40) << "orange, not the ground: " << int(px[0]) << "," << int(px[1]) << "," << int(px[2]);

    const char* keep = std::getenv("COILFIRE_MINION_SHOT");
    const auto picture = keep ? std::filesystem::path(keep) : dir / "coilfire_minion_window.png";
    EXPECT_TRUE(window.SaveScreenshot(picture.string()));
  }
  AppSettings::Remove(AppSettings::kSaveKey);
  std::error_code ec;
  if (!std::getenv("COILFIRE_MINION_SHOT")) std::filesystem::remove_all(dir, ec);
}

}  // namespace
