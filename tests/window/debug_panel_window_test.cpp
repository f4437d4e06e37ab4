/*
 * Drives the debug panel by injected mouse and key input while a real stage runs behind it, and
 * checks that what is pressed on the panel changes the game. The fixture gives each test its own
 * preferences folder, world and window. StartRun brings the stage to the point where the snake is
 * in, and ClickItem then finds items by an id such as "Game/KillSnake". An item has a rectangle
 * only when it has been drawn, so its category must be opened and a frame drawn before it can be
 * clicked.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "engine/backend/DebugPanel.hpp"
#include "engine/backend/DesktopWindow.hpp"
#include "engine/core/World.hpp"
#include "engine/debug/OptionsRegistry.hpp"
#include "engine/input/Input.hpp"
#include "engine/platform/AppSettings.hpp"
#include "engine/platform/PlayerPrefs.hpp"
#include "engine/platform/PreferenceStore.hpp"
#include "engine/platform/Random.hpp"
#include "game/core/Cheats.hpp"
#include "game/core/DebugOptions.hpp"
#include "game/data/remote/RemoteVars.hpp"
#include "game/data/save/ProgressService.hpp"
#include "game/scenes/GameplayStage.hpp"
#include "game/snake/Segment.hpp"
#include "game/snake/SnakeController.hpp"
#include "game/stage/GameManager.hpp"
#include "game/stage/StageManager.hpp"
#include "tests/window/TestWindow.hpp"

using namespace engine;

namespace {

// SDL numbers keys that have no character as their scancode with bit 30 set: F1 has scancode 0x3A,
// which gives 0x4000003A.
constexpr int kF1 = 0x4000003A;  // SDLK_F1

class DebugPanelWindowTest : public ::testing::Test {
 protected:
  // A skip here keeps the test body from running, but GoogleTest still calls TearDown, which then
  // meets null pointers and an empty path.
  void SetUp() override {
    std::string why;
    if (!DesktopWindow::DisplayAvailable(&why)) GTEST_SKIP() << why;
    AppSettings::Remove(AppSettings::kSaveKey);
    std::random_device rd;
    // The random suffix keeps runs that overlap on one machine out of each other's preferences.
    dir = std::filesystem::temp_directory_path() / ("coilfire-debug-panel-" + std::to_string(rd()));
    std::filesystem::create_directories(dir);
    const char* keep = std::getenv("COILFIRE_DEBUG_PANEL_SHOTS");
    shots = keep ? std::filesystem::path(keep) : dir;
    prefs =
        std::make_unique<ScopedPreferenceStore>(std::make_unique<PreferenceStore>(dir / PreferenceStore::kFileName));
    // A fixed seed makes the random draws start from the same state in each test.
    Random::InitState(5);
    game::RemoteVars::balanceType = "standard";
    game::Cheats::Reset();
    world = std::make_unique<World>();
    window = std::make_unique<DesktopWindow>(*world, testing_window::Options());
    ASSERT_TRUE(window->ok()) << window->error();
  }
  // The window goes first because it was built on a reference to the world; the folder goes last,
  // after the preference store whose file lies in it. The error code keeps a failed removal from
  // throwing.
  void TearDown() override {
    window.reset();
    world.reset();
    prefs.reset();
    game::Cheats::Reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) window->Frame();
  }
  // A real click on a panel item drawn last frame: the pointer moves there, presses and lets go.
  void ClickItem(const std::string& id) {
    // The assertion leaves only this helper: the test is marked as failed but carries on with its
    // next step.
    const auto rect = window->debugPanel().ItemRect(id);
    ASSERT_TRUE(rect) << id << " is not drawn";
    window->InjectMouseMove(rect->x + 12, rect->centerY());
    // The move gets a frame of its own, so the pointer already rests on the item when the click
    // arrives; the two frames after it let the press take effect and the panel be redrawn.
    Frames(1);
    window->InjectClick(rect->x + 12, rect->centerY());
    Frames(2);
  }
  // A run of the first stage with the panel's container registered, once the snake has entered;
  // nothing when it never does.
  game::StageManager* StartRun() {
    game::ProgressService::LoadAllProgress();
    game::GameplayStage::Build(*world);
    // With the only level threshold this high, no perk panel interrupts the run.
    game::GameManager::Instance()->levelsInGame = {1000000};
    game::DebugOptions::OnStartup(*world);
    game::StageManager* stages = game::StageManager::Instance();
    // Waits at most 1200 frames. The result is a null pointer on failure because GoogleTest's
    // ASSERT macros cannot be used in a function that returns a value.
    for (int i = 0; i < 60 * 20 && !stages->SnakeEntranceDone(); ++i) window->Frame();
    return stages->SnakeEntranceDone() ? stages : nullptr;
  }
  void Shot(const char* name) { EXPECT_TRUE(window->SaveScreenshot((shots / name).string())); }

  std::filesystem::path dir, shots;
  std::unique_ptr<ScopedPreferenceStore> prefs;
  std::unique_ptr<World> world;
  std::unique_ptr<DesktopWindow> window;
};

// The panel over a run: its categories, a cheat pressed on it reaching the run, a switch, and
// the system information of this machine. COILFIRE_DEBUG_PANEL_SHOTS names a folder for the
// pictures.
TEST_F(DebugPanelWindowTest, ThePanelOverARunUsesItsCheatsAndShowsThisMachine) {
  game::StageManager* stages = StartRun();
  ASSERT_NE(stages, nullptr);

#ifdef COILFIRE_DEVELOPMENT_BUILD
  // A development build must open the panel by its key; in other builds the test shows it directly
  // and F1 is not tried.
  EXPECT_FALSE(window->overlayVisible());
  window->InjectKey(kF1);
  Frames(1);
  EXPECT_TRUE(window->overlayVisible()) << "F1 opens the panel";
#else
  window->SetOverlayVisible(true);
  Frames(1);
#endif
  ASSERT_TRUE(window->debugPanel().ItemRect("Game")) << "the categories are drawn";
  ClickItem("Game");
  EXPECT_EQ(window->debugPanel().category(), "Game");
  ASSERT_TRUE(window->debugPanel().ItemRect("Game/KillSnake"));
  ASSERT_TRUE(window->debugPanel().ItemRect("Game/StageBenchmark"));
  Shot("debug_panel_game.png");

  ClickItem("System Information");
  EXPECT_EQ(window->debugPanel().category(), "System Information");
  Frames(1);
  Shot("debug_panel_system.png");
  // The system page replaced the game items, so their category is opened again before the next
  // lookups.
  ClickItem("Game");

  // The panel is dark where it is drawn.
  const auto kill = *window->debugPanel().ItemRect("Game/KillSnake");
  unsigned char px[4];
  // Reads 20 pixels to the left of the button, beside it and not on its face or label.
  ASSERT_TRUE(window->ReadPixel(kill.x - 20, kill.centerY(), px));
  // The limit is on the sum of the three channels, 210, so one channel may pass 70 when the others
  // are darker.
  EXPECT_LT(px[0] + px[1] + px[2], 3 * 70) << "the panel's background";

  game::SnakeController* snake = stages->Snake();
  ASSERT_NE(snake, nullptr);
  ClickItem("Game/KillSnake");
  Frames(3);
  int alive = 0;
  // Edges are left out of the count. A list that the dead segments have already left gives 0 as
  // well.
  for (game::Segment* s : snake->Segments())
    if (!s->IsEdge() && !s->IsDead()) ++alive;
  EXPECT_EQ(alive, 0) << "the button killed the snake";
  Shot("debug_panel_killed.png");
}

TEST_F(DebugPanelWindowTest, ASwitchOnThePanelReachesTheRunAndItsNeighboursShowTheChange) {
  game::StageManager* stages = StartRun();
  ASSERT_NE(stages, nullptr);
  window->SetOverlayVisible(true);
  Frames(1);
  ClickItem("UI Control");
  ClickItem("UI Control/All");
  OptionsRegistry& registry = world->Service<OptionsRegistry>();
  // std::get throws if the option holds something other than a bool, so this also checks the
  // option's type.
  EXPECT_FALSE(std::get<bool>(*registry.Shown("All")));
  // Only "All" was clicked, so this shows that the master switch carries its neighbours with it.
  EXPECT_FALSE(std::get<bool>(*registry.Shown("Numbers")));
  EXPECT_FALSE(game::Cheats::numbers);
  for (game::Segment* s : stages->Snake()->Segments()) {
    // Segments without a health text are passed over.
    if (s->hpText) {
      EXPECT_FALSE(s->hpText->gameObject().activeSelf());
    }
  }
  Frames(2);
  Shot("debug_panel_ui_control.png");
  ClickItem("Joystick");
  Frames(1);
  Shot("debug_panel_joystick.png");
  // Keys typed into a field stay with the panel.
  ClickItem("Joystick/DeadZone");
  window->InjectKey(' ');
  Frames(1);
  EXPECT_FALSE(world->Service<InputSystem>().GetKeyDown(KeyCode::Space));
  // Clicking another item takes the focus out of the text field, so the same key now gets through
  // to the game.
  ClickItem("Joystick/AimJoystick");
  window->InjectKey(' ');
  Frames(1);
  EXPECT_TRUE(world->Service<InputSystem>().GetKeyDown(KeyCode::Space)) << "without a field the game has the keys";
  ClickItem("Benchmarks");
  EXPECT_EQ(window->debugPanel().category(), "Benchmarks");
  Shot("debug_panel_benchmarks.png");
}

}  // namespace
