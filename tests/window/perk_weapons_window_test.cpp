/*
 * Runs one fight per set of perks and checks that projectiles turn up in the world. Each case
 * builds the stage, waits for the snake's entrance, selects its perks by asset name and steps the
 * fight on before any frame of the window is asked for. The drawn frames then serve both for
 * counting projectiles and for the closing screenshot.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "engine/backend/DesktopWindow.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/data/Resources.hpp"
#include "game/player/perks/PerksService.hpp"
#include "game/player/perks/WeaponPerk.hpp"
#include "game/player/weapons/boomerang/Boomerang.hpp"
#include "game/player/weapons/grenade/Grenade.hpp"
#include "game/player/weapons/molotov/DamageArea.hpp"
#include "game/player/weapons/pinball/Pinball.hpp"
#include "game/player/weapons/shuriken/Shuriken.hpp"
#include "game/scenes/GameplayStage.hpp"
#include "game/snake/Segment.hpp"
#include "game/snake/SnakeController.hpp"
#include "game/stage/GameManager.hpp"
#include "game/stage/StageManager.hpp"
#include "tests/stage/StageFixture.hpp"
#include "tests/window/TestWindow.hpp"

namespace {

// One case: a label and the perk assets to select, in list order. A name listed twice is selected
// twice, as in the pinball case.
struct PerkShot {
  const char* name;
  std::vector<const char*> perks;
  // GoogleTest finds this by argument lookup and prints the label in its messages instead of the
  // raw bytes of the struct.
  friend void PrintTo(const PerkShot& c, std::ostream* os) { *os << c.name; }
};

class PerkWeaponsWindowTest : public stage_tests::StageFixture, public ::testing::WithParamInterface<PerkShot> {};

// The first stage in the window with perk weapons taken as a level-up would give them, and their
// volley perks: mid-fight their projectiles are on the field. COILFIRE_PERK_SHOTS names a folder
// to keep the pictures in.
TEST_P(PerkWeaponsWindowTest, ThePerkWeaponsFireAtTheSnakeMidFight) {
  std::string why;
  if (!engine::DesktopWindow::DisplayAvailable(&why)) GTEST_SKIP() << why;
  const PerkShot& c = GetParam();
  engine::DesktopWindow window(*world, testing_window::Options());
  ASSERT_TRUE(window.ok()) << window.error();
  game::ProgressService::LoadAllProgress();
  // Set after the progress is loaded and before the stage is built, so that loading can't replace
  // it and Build finds it.
  SetSavedLevel(2);
  game::GameplayStage::Build(*world);
  game::GameManager::Instance()->levelsInGame = {1000000};  // no perk panel in this run
  game::StageManager& stages = *game::StageManager::Instance();
  // The perks wait for the entrance to end, and the test fails if that takes more than 1800 steps.
  ASSERT_TRUE(StepUntil([&] { return stages.SnakeEntranceDone(); }, 60 * 30));
  auto& resources = world->Service<engine::Resources>();
  for (const char* name : c.perks) {
    // A misspelt or absent asset stops the case here, with its name in the message.
    game::Perk* perk = resources.LoadAsset<game::Perk>(name);
    ASSERT_NE(perk, nullptr) << name;
    game::PerksService::SelectPerk(perk);
  }
  // The type can't be deduced from an empty argument list, so callers have to spell out operator()
  // with the type.
  auto count = [&]<class T>() { return static_cast<int>(world->FindObjectsOfType<T>().size()); };
  Step(60 * 4);
  int seen = 0;
  for (int i = 0; i < 120; ++i) {
    window.Frame();
    // Keeps the highest total over 120 frames, since projectiles come and go and the last frame
    // alone may hold none. If three are out at one moment and none later, seen stays 3.
    seen = std::max(seen, count.operator()<game::Pinball>() + count.operator()<game::Grenade>() +
                              count.operator()<game::DamageArea>() + count.operator()<game::Shuriken>() +
                              count.operator()<game::Boomerang>());
  }
  EXPECT_GT(seen, 0) << "the perk weapons' projectiles are on the field";
  const char* keep = std::getenv("COILFIRE_PERK_SHOTS");
  const std::filesystem::path folder = keep ? std::filesystem::path(keep) : std::filesystem::temp_directory_path();
  ASSERT_TRUE(window.SaveScreenshot((folder / (std::string("coilfire_perks_") + c.name + ".png")).string()));
}

// The label also becomes the test name suffix and part of the picture's file name, so it must be
// unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Weapons, PerkWeaponsWindowTest,
    ::testing::Values(
        PerkShot{"pinball", {"Weapon_Pinball", "Pinball_Multi_Rare", "Pinball_Multi_Rare"}},
        PerkShot{"grenade", {"Weapon_Grenade", "Grenade_Multi_Rare", "Grenade_Range_Epic"}},
        PerkShot{"molotov", {"Weapon_Molotov", "Molotov_Multi_Rare", "Molotov_Range_Epic"}},
        PerkShot{"shuriken", {"Weapon_Shuriken", "Shuriken_Multi_Rare", "Shuriken_Multi_Rare"}},
        PerkShot{"boomerang", {"Weapon_Boomerang", "Boomerang_Multi_Rare", "Boomerang_Size_Rare"}},
        PerkShot{"all", {"Weapon_Pinball", "Weapon_Grenade", "Weapon_Molotov", "Weapon_Shuriken", "Weapon_Boomerang"}}),
    [](const ::testing::TestParamInfo<PerkShot>& info) { return std::string(info.param.name); });

}  // namespace
