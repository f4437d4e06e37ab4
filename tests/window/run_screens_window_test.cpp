/*
 * Plays whole runs through the real scenes, pressing the buttons and reading the state that the
 * screens leave behind. PlayStage has to come first in each test: it boots the game, sets the
 * saved level and returns once the new stage's snake has made its entrance. From there the tests
 * alternate an action with a wait for a condition, limited in frames, so that a screen that never
 * comes up fails the test instead of hanging it. Screenshots are taken at the main points on the
 * way.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/backend/DesktopWindow.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/platform/AppHooks.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/core/SceneLoader.hpp"
#include "game/core/SceneNames.hpp"
#include "game/data/economy/CurrencyManager.hpp"
#include "game/data/remote/RemoteVars.hpp"
#include "game/data/save/ProgressService.hpp"
#include "game/data/save/StageData.hpp"
#include "game/player/PlayerHealth.hpp"
#include "game/screens/perks/UIPerkSelection.hpp"
#include "game/screens/run/UIGameplay.hpp"
#include "game/screens/run/UIRevive.hpp"
#include "game/screens/run/UIStageIndicator.hpp"
#include "game/screens/run/UIWin.hpp"
#include "game/snake/Segment.hpp"
#include "game/snake/SnakeController.hpp"
#include "game/stage/GameManager.hpp"
#include "game/stage/Stage.hpp"
#include "game/stage/StageManager.hpp"
#include "game/stage/StagesProgression.hpp"
#include "tests/stage/StageFixture.hpp"
#include "tests/window/TestWindow.hpp"

namespace {

using game::GameManager;
using game::StageManager;
using game::UIGameplay;

// True only if the reference still leads to an object and that object and its parents are active,
// so a destroyed panel counts as not shown.
template <class T>
bool Shown(const engine::Ref<T>& ref) {
  return ref.Get() && ref->gameObject().activeInHierarchy();
}

// The real scenes from the start in a window, into a stage of a saved level.
class RunScreensWindowTest : public stage_tests::StageFixture {
 protected:
  // COILFIRE_RUN_SHOTS names a folder to keep the pictures in.
  static std::filesystem::path Shot(const std::string& name) {
    const char* keep = std::getenv("COILFIRE_RUN_SHOTS");
    return (keep ? std::filesystem::path(keep) : std::filesystem::temp_directory_path()) /
           ("coilfire_" + name + ".png");
  }
  std::string Scene() const { return world->scenes().GetActiveScene().name; }
  // Tests the condition before each frame, so nothing is drawn if it already holds. The last call
  // decides the result, which also counts a condition met by the final frame.
  bool FramesUntil(engine::DesktopWindow& window, const std::function<bool()>& done, int frames) {
    for (int i = 0; i < frames && !done(); ++i) window.Frame();
    return done();
  }
  void Frames(engine::DesktopWindow& window, int frames) {
    for (int i = 0; i < frames; ++i) window.Frame();
  }
  // Boots to the menu, then plays the stage of `level` as the menu's Play does.
  void PlayStage(engine::DesktopWindow& window, int level) {
    // Turned off for the run and turned on again in TearDown, because the setting is static and
    // would carry over into later tests.
    game::RemoteVars::interstitialLevelupTrigger = false;
    engine::AppHooks::RunStartUp(*world);
    world->scenes().LoadSceneNow(0);
    // A new player's first start goes straight into the first stage; either way the boot is over.
    auto settled = [&] {
      // The stage manager is asked for only in the gameplay scene, and stays null elsewhere so
      // that the check below can tell the two cases apart.
      StageManager* stages = Scene() == game::SceneNames::kGameplay ? StageManager::Instance() : nullptr;
      return Scene() == game::SceneNames::kMenu || (stages && stages->SnakeEntranceDone());
    };
    ASSERT_TRUE(FramesUntil(window, settled, 60 * 40));
    // Written once the boot is over and before the gameplay scene is loaded, so the new stage is
    // built from this level.
    game::ProgressService::GetProgress<game::StageData>()->stageLevel = level;
    // The stage of the scene to come, not of one still on screen under the curtain.
    const engine::Ref<StageManager> before(StageManager::Instance());
    game::SceneLoader::Load(game::SceneNames::kGameplay, 0, true);
    ASSERT_TRUE(FramesUntil(
        window,
        [&] {
          // Three things must hold: the gameplay scene is active, the earlier manager is gone and
          // the new snake's entrance is done. Coming from the menu there may be no earlier
          // manager, and the second condition then holds from the start.
          StageManager* stages = Scene() == game::SceneNames::kGameplay ? StageManager::Instance() : nullptr;
          return stages && !before.Get() && stages->SnakeEntranceDone();
        },
        60 * 40));
    // With a first threshold of a million, experience gained in the fight opens no perk panel
    // unless a test sets its own levels.
    GameManager::Instance()->levelsInGame = {1000000};
    Frames(window, 30);
  }
  // Deals far more damage than a segment can have health to each one that is neither an edge nor
  // dead. It walks a copy of the list, so segments may leave the snake's own list during the loop.
  void KillSnake() {
    if (game::SnakeController* snake = StageManager::Instance()->Snake())
      for (game::Segment* s : std::vector<game::Segment*>(snake->Segments()))
        if (!s->IsEdge() && !s->IsDead()) s->ModifyHealth(-1e9f, game::TypeFeedback::Damage);
  }
  void TearDown() override {
    // Runs before the base class takes the fixture down, and also after a failed or skipped test.
    game::RemoteVars::interstitialLevelupTrigger = true;
    StageFixture::TearDown();
  }
};

// A stage of two substages from the menu and back: the label, the pause button and the dots, a
// level-up, the win panel with its coins, and the menu again.
TEST_F(RunScreensWindowTest, AStageFromTheMenuShowsItsDisplayAndEndsOnTheWinPanelBackToTheMenu) {
  std::string why;
  if (!engine::DesktopWindow::DisplayAvailable(&why)) GTEST_SKIP() << why;
  engine::DesktopWindow window(*world, testing_window::Options());
  ASSERT_TRUE(window.ok()) << window.error();
  PlayStage(window, 2);
  UIGameplay* ui = UIGameplay::Instance();
  ASSERT_NE(ui, nullptr);
  // Saved levels count from zero, so level 2 is shown as stage 3.
  EXPECT_EQ(ui->txtLevel->text, "Stage 3");
  EXPECT_TRUE(Shown(ui->btnPause));
  auto* dots = world->FindObjectOfType<game::UIStageIndicator>();
  ASSERT_NE(dots, nullptr);
  ASSERT_NE(dots->curIndicator.Get(), nullptr);
  ASSERT_TRUE(window.SaveScreenshot(Shot("run_display").string()));

  ui->btnPause->Press();
  // The pause is checked after ten more frames, which shows that the window goes on drawing while
  // the game is paused.
  Frames(window, 10);
  EXPECT_TRUE(GameManager::IsPaused());
  ASSERT_TRUE(window.SaveScreenshot(Shot("run_paused").string()));
  ui->ResumeGame();
  Frames(window, 10);
  EXPECT_FALSE(GameManager::IsPaused());

  GameManager* gm = GameManager::Instance();
  // Two thresholds, so that 20 experience passes the first at 10 and stays far below the second.
  // That gives a single level-up.
  gm->levelsInGame = {10, 1000000};
  gm->AddXP(20);
  game::UIPerkSelection* perks = game::UIPerkSelection::Instance();
  // An open panel is not enough: the cards must also accept input before one is picked.
  ASSERT_TRUE(FramesUntil(
      window, [&] { return perks->IsOpen() && perks->CardsInteractable(); }, 60 * 5));
  Frames(window, 40);  // the panel's fade and the cards' entrance
  ASSERT_TRUE(window.SaveScreenshot(Shot("run_level_up").string()));
  ASSERT_TRUE(perks->Pick(0));
  ASSERT_TRUE(FramesUntil(
      window, [&] { return !perks->IsOpen(); }, 60 * 3));

  KillSnake();
  // The second dot turning active marks the change of substage. The snake's entrance is awaited
  // only after that, so the first snake's finished entrance can't be taken for the second one's.
  ASSERT_TRUE(FramesUntil(
      window, [&] { return dots->indicatorsPoints()[1]->activeSelf(); }, 60 * 15));
  ASSERT_TRUE(FramesUntil(
      window, [&] { return StageManager::Instance()->SnakeEntranceDone(); }, 60 * 30));
  Frames(window, 20);
  ASSERT_TRUE(window.SaveScreenshot(Shot("run_second_substage").string()));

  // Read before the last snake dies, so coins earned by the kill and by the win both count towards
  // the rise.
  const float before = game::CurrencyManager::CurrentCoins();
  KillSnake();
  ASSERT_TRUE(FramesUntil(
      window, [&] { return Shown(ui->panelWin); }, 60 * 10));
  Frames(window, 30);
  EXPECT_GT(game::CurrencyManager::CurrentCoins(), before);
  EXPECT_EQ(ui->panelWin->txtCoinsReward->text.front(), 'x');
  ASSERT_TRUE(window.SaveScreenshot(Shot("run_win").string()));

  ui->panelWin->btnNextLevel->Press();
  ASSERT_TRUE(FramesUntil(
      window, [&] { return Scene() == game::SceneNames::kMenu; }, 60 * 10));
  Frames(window, 60);
  // The run began at saved level 2, so a win moves it on by exactly one.
  EXPECT_EQ(game::StagesProgression::CurrentStageLevel(), 3);
  ASSERT_TRUE(window.SaveScreenshot(Shot("run_back_to_menu").string()));
}

// A death on the fourth stage: the revive panel, a revive paid in gems, the run going on.
TEST_F(RunScreensWindowTest, ADeadGunnerIsRevivedByGemsFromTheRevivePanel) {
  std::string why;
  if (!engine::DesktopWindow::DisplayAvailable(&why)) GTEST_SKIP() << why;
  engine::DesktopWindow window(*world, testing_window::Options());
  ASSERT_TRUE(window.ok()) << window.error();
  PlayStage(window, 3);
  // Set after PlayStage, so loading the progress can't replace the amount. It is enough for the
  // revive, which costs 50 here.
  game::CurrencyManager::SetCurrentGems(120);
  UIGameplay* ui = UIGameplay::Instance();
  world->FindObjectOfType<game::PlayerHealth>()->TakeDamage(-1e9f, false, false);
  // Held as a reference, so the later checks can still ask about the panel if it has been
  // destroyed in the meantime.
  engine::Ref<game::UIRevive> revive(ui->CurrentPanelRevive());
  ASSERT_TRUE(FramesUntil(
      window, [&] { return Shown(revive); }, 60 * 5));
  Frames(window, 40);
  ASSERT_TRUE(revive->btnReviveGem->gameObject().activeInHierarchy());
  ASSERT_TRUE(window.SaveScreenshot(Shot("run_revive").string()));

  revive->btnReviveGem->Press();
  // No frame runs between the press and this check, so the 50 gems must be taken by the press
  // itself: 120 becomes 70.
  EXPECT_FLOAT_EQ(game::CurrencyManager::CurrentGems(), 70);
  // Waits for both the end of the pause and a living player, since either one could come first.
  // The player is looked up anew on each check.
  ASSERT_TRUE(FramesUntil(
      window, [&] { return !GameManager::IsPaused() && !world->FindObjectOfType<game::PlayerHealth>()->IsDead(); },
      60 * 10));
  Frames(window, 30);
  EXPECT_FALSE(Shown(revive));
  EXPECT_TRUE(Shown(ui->btnPause));
  ASSERT_TRUE(window.SaveScreenshot(Shot("run_revived").string()));
}

}  // namespace
