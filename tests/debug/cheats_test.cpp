// The test operations act on the run in front of them, save what they say they save and restart
// from the boot scene where they say they do.
#include "game/core/Cheats.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/platform/DataDirectory.hpp"
#include "engine/scene/SceneManager.hpp"
#include "game/data/economy/CurrencyManager.hpp"
#include "game/data/economy/UpgradesService.hpp"
#include "game/data/save/CurrenciesData.hpp"
#include "game/data/save/GunsData.hpp"
#include "game/data/save/UpgradesData.hpp"
#include "game/data/sound/SoundManager.hpp"
#include "game/player/PlayerHealth.hpp"
#include "game/player/PlayerWeapons.hpp"
#include "game/player/perks/Perk.hpp"
#include "game/player/weapons/guns/PistolWeapon.hpp"
#include "game/player/weapons/skills/SkillHandler.hpp"
#include "game/scenes/GameScenes.hpp"
#include "game/scenes/GameplayStage.hpp"
#include "game/snake/Segment.hpp"
#include "game/snake/SnakeController.hpp"
#include "game/stage/StageManager.hpp"
#include "game/stage/XPSpawner.hpp"
#include "tests/debug/DebugFixture.hpp"

namespace {

using game::Cheats;
using game::GameManager;
using game::StageManager;

// Most tests here start a run, call one operation and compare with values read beforehand, so the
// checks do not hang on the scene's own numbers. The record a test edits in memory and the one
// stored on disk are reached separately, through stage() and SavedStageLevel(), so a change that
// was made but not saved shows up.
class CheatsTest : public debug_tests::DebugFixture {
 protected:
  // This is the shared record in memory, the same one the operations work on, so a test can plant
  // a starting value through it. It is dereferenced unchecked and relies on SetUp having loaded
  // the progress.
  game::StageData& stage() { return *game::ProgressService::GetProgress<game::StageData>(); }
  // What the store file holds for the record, read back as a new run would.
  int SavedStageLevel() {
    // A second store is opened on the same file and has to stay alive until the load below is
    // done. Values that are still only in memory do not reach it.
    engine::ScopedPreferenceStore reread(
        std::make_unique<engine::PreferenceStore>(dir / engine::PreferenceStore::kFileName));
    // The record is a local one, so the load fills this copy and leaves the one stage() returns as
    // it was.
    game::StageData record;
    game::ProgressService::LoadProgress(record);
    return record.stageLevel;
  }
};

// The fixture sets the level-up threshold to 1000000, so ordinary experience cannot start a
// level-up that would blur the comparison.
TEST_F(CheatsTest, KillSnakeKillsEveryBodySegmentWithoutDroppingExperience) {
  StartRun();
  game::SnakeController* snake = StageManager::Instance()->Snake();
  ASSERT_NE(snake, nullptr);
  const float xp = GameManager::Instance()->CurrentXP();
  // The pointers are gathered before the kill, so the check covers exactly the body segments that
  // were there at that moment. Edge segments are left out because the operation is checked for the
  // body alone.
  std::vector<game::Segment*> bodies;
  for (game::Segment* s : snake->Segments())
    if (!s->IsEdge()) bodies.push_back(s);
  ASSERT_FALSE(bodies.empty());
  Cheats::KillSnake();
  for (game::Segment* s : bodies) EXPECT_TRUE(s->IsDead());
  // A few frames pass so that an orb dropped by a dying segment would have appeared by now. The
  // two checks below cover both an orb still lying there and one whose experience was already
  // counted.
  Step(3);
  EXPECT_TRUE(world->FindObjectsOfType<game::XPOrb>().empty());
  EXPECT_EQ(GameManager::Instance()->CurrentXP(), xp);
}

TEST_F(CheatsTest, KillPlayerDownsTheGunner) {
  StartRun();
  auto* health = world->FindObjectOfType<game::PlayerHealth>();
  ASSERT_NE(health, nullptr);
  Cheats::KillPlayer();
  EXPECT_TRUE(health->IsDead());
}

// The first call takes the level from n to n + 1 and leaves the game evolving. The second call
// finds that state and must turn into a redraw: the level stays at n + 1 and the counter goes from
// 0 to 1.
TEST_F(CheatsTest, LevelUpRaisesTheLevelAndDuringALevelUpRedrawsTheOffer) {
  StartRun();
  GameManager& gm = *GameManager::Instance();
  int redraws = 0;
  // The subscription is kept in a local for the rest of the test, since both calls below have to
  // be counted.
  auto counting = GameManager::OnPerkOfferRedraw().Subscribe([&] { ++redraws; });
  const int level = gm.CurrentLevelInGame();
  Cheats::LevelUp();
  EXPECT_EQ(gm.CurrentLevelInGame(), level + 1);
  EXPECT_TRUE(GameManager::IsEvolving());
  EXPECT_EQ(redraws, 0);
  Cheats::LevelUp();
  EXPECT_EQ(gm.CurrentLevelInGame(), level + 1) << "no second level-up while one is under way";
  EXPECT_EQ(redraws, 1);
}

TEST_F(CheatsTest, BoosterBenchmarkBuildsThePistolAndChoosesTheBenchmarkPerks) {
  StartRun();
  auto* pistol = world->FindObjectOfType<game::PistolWeapon>();
  ASSERT_NE(pistol, nullptr);
  auto* handler = pistol->GetSkillHandler<game::PistolSkillHandler>();
  ASSERT_NE(handler, nullptr);
  // Both skill counts and the list of chosen perks are read first, because the checks below are
  // relative to what the run started with.
  const int frontal = handler->frontalShots;
  const int ricochets = handler->ricochetCount;
  const std::vector<std::string> chosenBefore = GameManager::Instance()->PerksSelected();

  Cheats::BoosterBenchmark();

  EXPECT_EQ(handler->frontalShots, frontal + 2);
  EXPECT_GT(handler->ricochetCount, ricochets);
  const auto* guns = game::ProgressService::GetProgress<game::GunsData>();
  ASSERT_FALSE(guns->ownedGuns.empty());
  EXPECT_EQ(guns->ownedGuns.front().weaponType.SelectedTypeName, "PistolWeapon");
  EXPECT_EQ(guns->ownedGuns.front().level, 40);
  const auto& benchmark = GameManager::Instance()->PerksBenchmark;
  ASSERT_FALSE(benchmark.empty()) << "the scene's benchmark list is authored";
  // The expected list is what was chosen before, followed by the benchmark perks in their own
  // order. Had the pistol's skills been recorded as choices too, the list would be longer and the
  // comparison would fail.
  std::vector<std::string> expected = chosenBefore;
  for (const auto& perk : benchmark) expected.push_back(perk->ToString());
  EXPECT_EQ(GameManager::Instance()->PerksSelected(), expected) << "in list order, without counting the skills";
  auto* weapons = world->Find("Gunner")->GetComponent<game::PlayerWeapons>();
  EXPECT_GT(weapons->Weapons().size(), 1u) << "the benchmark's weapon perks are held";
}

// No run is started here, so the scene holds no pistol and the benchmark has nothing to build up.
// SetGunLevel works on the saved guns instead: it changes the owned pistol without a run, and adds
// no entry for a gun that is not owned.
TEST_F(CheatsTest, GunLevelsChangeOnlyForAnOwnedGunAndOnlyInARun) {
  auto* guns = game::ProgressService::GetProgress<game::GunsData>();
  ASSERT_FALSE(guns->ownedGuns.empty());
  const int level = guns->ownedGuns.front().level;
  Cheats::BoosterBenchmark();  // no pistol in the scene
  EXPECT_EQ(guns->ownedGuns.front().level, level);
  Cheats::SetGunLevel("SniperWeapon", 12);
  for (const game::GunData& gun : guns->ownedGuns) EXPECT_NE(gun.weaponType.SelectedTypeName, "SniperWeapon");
  Cheats::SetGunLevel("PistolWeapon", 7);
  EXPECT_EQ(guns->ownedGuns.front().level, 7);
  EXPECT_EQ(SavedStageLevel(), 0);
}

TEST_F(CheatsTest, CurrenciesAreFilledAndEmptied) {
  using game::CurrencyManager;
  int updates = 0;
  auto counting = CurrencyManager::OnCurrencyUpdated.Subscribe([&] { ++updates; });
  CurrencyManager::SetCurrentCoins(0);
  CurrencyManager::SetCurrentGems(0);
  // The two setters above may have announced updates themselves, so the count starts again from
  // zero just before the call under test.
  updates = 0;
  Cheats::NoCurrencies();
  EXPECT_EQ(updates, 0) << "an empty wallet is left alone";

  Cheats::FullCurrencies();
  EXPECT_FLOAT_EQ(CurrencyManager::CurrentCoins(), 1e9f);
  EXPECT_FLOAT_EQ(CurrencyManager::CurrentGems(), 1e9f);
  // Around 1e9 neighbouring floats are 64 apart, so in float arithmetic adding 35 gives
  // 1000000064. Coins and gems now differ, and emptying must still bring both to exactly zero.
  CurrencyManager::AddCurrency(game::CurrencyType::Coins, 35);
  Cheats::NoCurrencies();
  EXPECT_EQ(CurrencyManager::CurrentCoins(), 0);
  EXPECT_EQ(CurrencyManager::CurrentGems(), 0);
}

TEST_F(CheatsTest, MusicAndEffectsFlagsToggleBackAndForth) {
  // Without a run there is no sound manager to count on, so the test adds its own.
  auto* sound = world->CreateGameObject("SoundManager")->AddComponent<game::SoundManager>();
  const game::AudioState start = sound->GetAudioState();
  struct Row {
    void (*toggle)();
    game::AudioState flag;
  };
  // The first toggle must clear the flag and the second must set it again, so the rows rely on
  // both flags being on at the start. The final comparison takes the whole state, which also
  // catches a toggle that disturbs another flag.
  for (const Row row :
       {Row{&Cheats::DisableMusic, game::AudioState::Music}, Row{&Cheats::DisableSFX, game::AudioState::SFX}}) {
    row.toggle();
    EXPECT_FALSE(sound->CheckAudioState(row.flag));
    row.toggle();
    EXPECT_TRUE(sound->CheckAudioState(row.flag));
  }
  EXPECT_EQ(sound->GetAudioState(), start);
}

// Stage numbers count from 1 and saved levels from 0, so 5 is saved as 4. Numbers below 1 end at
// 0, as the rows for 0 and -3 show.
struct LevelRow {
  int stageNumber;
  int savedLevel;
};

class SetLevelTest : public CheatsTest, public ::testing::WithParamInterface<LevelRow> {};

TEST_P(SetLevelTest, SavesTheStageLevelAndRestartsFromTheBootScene) {
  game::GameScenes::Register(*world);
  // No row expects 9, so a call that saved nothing cannot pass by accident.
  stage().stageLevel = 9;
  Cheats::SetLevel(GetParam().stageNumber);
  EXPECT_EQ(stage().stageLevel, GetParam().savedLevel);
  EXPECT_EQ(SavedStageLevel(), GetParam().savedLevel);
  // The restart is seen after a frame, while the saved level is already checked before it.
  Step();
  EXPECT_EQ(ActiveScene(), "Entry");
}

INSTANTIATE_TEST_SUITE_P(StageNumbers, SetLevelTest,
                         ::testing::Values(LevelRow{1, 0}, LevelRow{5, 4}, LevelRow{0, 0}, LevelRow{-3, 0}));

// The limits sit around the stage level, both ends included: at stage level 5, steps 3 and 5 are
// taken, while 6 and -1 are refused. At stage level 0 the value 0 is still taken.
struct UpgradeRow {
  int stageLevel;
  int steps;
  bool applied;
};

class SetUpgradeLevelTest : public CheatsTest, public ::testing::WithParamInterface<UpgradeRow> {};

TEST_P(SetUpgradeLevelTest, AppliesOnlyStepsTheStageLevelAllows) {
  const UpgradeRow row = GetParam();
  game::GameScenes::Register(*world);
  stage().stageLevel = row.stageLevel;
  // Starting from 1 makes a refusal visible, since the level must still be 1 afterwards, and none
  // of the accepted rows asks for 1.
  game::UpgradesService::SetUpgradesLevel(1);
  Cheats::SetUpgradeLevel(row.steps);
  EXPECT_EQ(game::UpgradesService::UpgradesLevel(), row.applied ? row.steps : 1);
  Step();
  // The comparison works both ways: an accepted step must restart the game, and a refused one must
  // leave the scene alone.
  EXPECT_EQ(ActiveScene() == "Entry", row.applied);
}

INSTANTIATE_TEST_SUITE_P(Steps, SetUpgradeLevelTest,
                         ::testing::Values(UpgradeRow{5, 3, true}, UpgradeRow{5, 5, true}, UpgradeRow{5, 6, false},
                                           UpgradeRow{0, 0, true}, UpgradeRow{5, -1, false}));

// Binary mode keeps the bytes as they are, without newline translation. A file that cannot be
// opened gives an empty string, which matches none of the texts the caller expects, so a deleted
// file fails the check as well.
std::string Contents(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST_F(CheatsTest, ResetSaveEmptiesTheStoreOnDiskAndLeavesEveryOtherFileAlone) {
  game::GameScenes::Register(*world);
  stage().stageLevel = 12;
  game::CurrencyManager::AddCurrency(game::CurrencyType::Coins, 500);
  engine::PlayerPrefs::SetInt("OnboardingFirstStepsCompleted", 1);
  engine::PlayerPrefs::SetString("AUDIO", "False");
  ASSERT_TRUE(game::ProgressService::SaveAllProgress());
  // What else lives in the data directory: service logs, a kept-aside store, a nested folder.
  const std::vector<std::pair<std::filesystem::path, std::string>> others = {
      {dir / "analytics.jsonl", "{\"event\":\"a\"}\n"},
      {dir / "notifications.json", "[1,2,3]"},
      {dir / "prefs.json.corrupt-20260101-000000", "{broken"},
      {dir / "logs" / "old.txt", "kept"},
  };
  // The folder has to exist first, because an ofstream does not create directories. The streams in
  // the loop are temporaries, so each file is flushed and closed before the reset runs.
  std::filesystem::create_directories(dir / "logs");
  for (const auto& [file, text] : others) std::ofstream(file, std::ios::binary) << text;

  Cheats::ResetSave();

  EXPECT_EQ(stage().stageLevel, 0);
  // The expected coins come from a fresh record filled with its base data, so the check holds for
  // whatever starting balance that data gives.
  game::CurrenciesData fresh;
  fresh.LoadData(fresh.GetBaseData());
  EXPECT_EQ(game::CurrencyManager::CurrentCoins(), fresh.coins);
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("OnboardingFirstStepsCompleted"));
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("AUDIO"));
  {
    // On disk, before anything else writes: the store file holds no key.
    engine::PreferenceStore reread(dir / engine::PreferenceStore::kFileName);
    EXPECT_FALSE(reread.HasKey("AUDIO"));
    EXPECT_FALSE(reread.HasKey("OnboardingFirstStepsCompleted"));
    EXPECT_EQ(SavedStageLevel(), 0);
  }
  for (const auto& [file, text] : others) EXPECT_EQ(Contents(file), text) << file;
  Step();
  EXPECT_EQ(ActiveScene(), "Entry");
}

TEST_F(CheatsTest, StageBenchmarkRebuildsTheRunOnTheBenchmarkStage) {
  game::GameScenes::Register(*world);
  // The run is entered through the scene list and not through StartRun, because the operation has
  // to bring this same scene up again.
  world->scenes().LoadSceneNow(world->scenes().BuildIndexOf("Gameplay"));
  Step();
  Cheats::StageBenchmark();
  EXPECT_TRUE(Cheats::BenchmarckLoaded);
  // The flag is raised by the call and drops once the rebuilt stage has taken it up, so waiting
  // for it to clear is waiting for the new run. The stage manager is fetched only afterwards, as
  // the earlier one belonged to the old scene.
  ASSERT_TRUE(StepUntil([&] { return !Cheats::BenchmarckLoaded; }, 60 * 10));
  EXPECT_EQ(ActiveScene(), "Gameplay");
  ASSERT_NE(StageManager::Instance(), nullptr);
  EXPECT_EQ(StageManager::Instance()->StageLevel(), 58);
  EXPECT_EQ(stage().stageLevel, 0) << "the saved level is not touched";
}

}  // namespace
