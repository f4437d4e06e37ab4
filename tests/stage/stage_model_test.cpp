// The stage's data side: campaign schedules, difficulty tables, the stage model, path offsets,
// the scenery's sides, the cameras and the experience arithmetic.
#include <gtest/gtest.h>

#include "StageFixture.hpp"
#include "engine/camera/Camera.hpp"
#include "engine/camera/VirtualCamera.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/data/Resources.hpp"
#include "engine/render/SplineContainer.hpp"
#include "game/core/CameraController.hpp"
#include "game/stage/EnvironmentManager.hpp"
#include "game/stage/GameManager.hpp"
#include "game/stage/LevelMultipliers.hpp"
#include "game/stage/SnakePath.hpp"
#include "game/stage/Stage.hpp"
#include "game/stage/StageTemplate.hpp"
#include "game/stage/StagesProgression.hpp"
#include "game/stage/presets/FloatCollectionPreset.hpp"

namespace {

using game::Theme;

// Adds nothing to the stage fixture. Tests below that need no world, such as the schedule and
// table tests, use plain TEST instead.
class StageModelTest : public stage_tests::StageFixture {};

// Each pair holds a value and the length of its run. Lengths 5, 3 and 2 make a cycle of 10, so
// levels 5 to 7 are Desert, 8 and 9 are Aurora, and 10 starts Forest again. The cases sit on both
// sides of the run boundaries, where an off-by-one would show.
TEST(ScheduleTest, RunsRepeatAndAllZeroLengthsAnswerTheLastRun) {
  const std::vector<game::ObjectPair<Theme, int>> themes = {{Theme::Forest, 5}, {Theme::Desert, 3}, {Theme::Aurora, 2}};
  struct Case {
    int level;
    Theme want;
  };
  for (const Case c :
       {Case{0, Theme::Forest}, Case{4, Theme::Forest}, Case{5, Theme::Desert}, Case{7, Theme::Desert},
        Case{8, Theme::Aurora}, Case{9, Theme::Aurora}, Case{10, Theme::Forest}, Case{14, Theme::Forest}}) {
    SCOPED_TRACE(c.level);
    EXPECT_EQ(game::StagesProgression::Schedule(themes, c.level), c.want);
  }
  const std::vector<game::ObjectPair<int, int>> heads = {{1, 10}, {2, 10}};
  EXPECT_EQ(game::StagesProgression::Schedule(heads, 9), 1);
  EXPECT_EQ(game::StagesProgression::Schedule(heads, 10), 2);
  // The two runs make a cycle of 20, so level 25 counts as 5 and falls in the first run, 0 to 9.
  EXPECT_EQ(game::StagesProgression::Schedule(heads, 25), 1);
  const std::vector<game::ObjectPair<int, int>> zeros = {{1, 0}, {4, 0}};
  // Lengths that add up to 0 leave no cycle to take a remainder of, so the lookup has to answer
  // without dividing: it gives the last entry's value, 4.
  EXPECT_EQ(game::StagesProgression::Schedule(zeros, 3), 4);
  EXPECT_EQ(game::StagesProgression::Schedule(std::vector<game::ObjectPair<int, int>>{}, 3), 0) << "never indexed";
}

// The longest column sets the number of rows, here five, and a shorter column goes on with its
// last value. Row 4 therefore takes difficulty 3 from a column of three and HP increment 7 from a
// column of one.
TEST(LevelMultipliersTest, ColumnsOfDifferentLengthsCombineIntoRowsAndLookupsClamp) {
  game::LevelMultipliers table;
  table.difficultyMultipliers = {1, 2, 3};
  table.hpIncrementMultipliers = {7};
  table.xpRequiredIncrementMultipliers = {1, 1.5f};
  table.coinsMultipliers = {1, 2, 3, 4, 5};
  // The rows are built from the columns here, so the columns have to be filled in before this
  // call.
  table.OnLoaded();
  ASSERT_EQ(table.levelMultipliers.size(), 5u);
  const game::LevelMulti row4 = table[4];
  EXPECT_EQ(row4.difficulty, 3);
  EXPECT_EQ(row4.hpIncrement, 7);
  EXPECT_EQ(row4.xpRequiredIncrement, 1.5f);
  EXPECT_EQ(row4.coinsMultiplier, 5);
  // Indices outside 0 to 4 are pulled to the nearest end: -3 reads row 0 and 99 reads row 4.
  EXPECT_EQ(table[-3].difficulty, 1);
  EXPECT_EQ(table[99].coinsMultiplier, 5);
  EXPECT_EQ(row4.ToString(), "Difficulty: 3, HP Increment: 7, XP Required Increment: 1.5, Coins Multiplier: 5");
}

TEST(LevelMultipliersTest, AnEmptyTableIsRefusedAtLoadAndAnswersTheDefaultRow) {
  engine::LogCapture log;
  game::LevelMultipliers table;
  table.OnLoaded();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "has no rows"));
  EXPECT_EQ(table[3].xpRequiredIncrement, 1) << "never a zero experience requirement";
  EXPECT_EQ(table[3].difficulty, 1);
}

TEST_F(StageModelTest, TheCampaignAssetsLoadCleanlyWithAGentleStartAndARisingCurve) {
  // The capture opens before the first load, so the error count at the end of the test covers the
  // campaign, the tables and the environments.
  engine::LogCapture log;
  auto* campaign = engine::Resources::Load<game::StagesProgression>("StagesProgression");
  ASSERT_NE(campaign, nullptr);
  ASSERT_EQ(campaign->stages.size(), 20u);
  for (const auto& s : campaign->stages) {
    // Stops the test on a reference that did not resolve, before the lines below dereference it.
    ASSERT_TRUE(s) << s.name();
    EXPECT_TRUE(s->Playable()) << s.name();
    EXPECT_GE(s->substages.size(), 1u);
    EXPECT_LE(s->substages.size(), 3u);
  }
  EXPECT_EQ(campaign->stages[0]->substages.size(), 1u) << "the first stage is a single substage";
  EXPECT_EQ(campaign->GetStageTheme(0), Theme::Forest);
  EXPECT_EQ(campaign->GetStageTheme(5), Theme::Desert);
  EXPECT_EQ(campaign->GetStageTheme(10), Theme::Hallowen);
  EXPECT_EQ(campaign->GetStageTheme(15), Theme::Aurora);
  // With 20 stages, level 25 comes round to 25 - 20 = 5.
  EXPECT_EQ(campaign->GetStage(25), campaign->GetStage(5)) << "the campaign repeats past its end";

  for (const char* id : {"LevelMultipliers_standard", "LevelMultipliers_harder_25"}) {
    SCOPED_TRACE(id);
    auto* table = engine::Resources::Load<game::LevelMultipliers>(id);
    ASSERT_NE(table, nullptr);
    EXPECT_GE(table->levelMultipliers.size(), 20u);
    // Starts at 1 because each row is compared with the one before it. Equal neighbours fail too:
    // difficulty has to rise at every one of the first 20 levels.
    for (int level = 1; level < 20; ++level)
      EXPECT_GT(table->GetLevelMulti(level).difficulty, table->GetLevelMulti(level - 1).difficulty);
  }
  auto* standard = engine::Resources::Load<game::LevelMultipliers>("LevelMultipliers_standard");
  auto* harder = engine::Resources::Load<game::LevelMultipliers>("LevelMultipliers_harder_25");
  EXPECT_FLOAT_EQ(standard->GetLevelMulti(0).difficulty, 1);
  EXPECT_GT(harder->GetLevelMulti(0).difficulty, standard->GetLevelMulti(0).difficulty);
  for (const char* theme : {"Environment_Forest", "Environment_Desert", "Environment_Hallowen", "Environment_Aurora"}) {
    auto* env = engine::Resources::Load<game::Environment>(theme);
    ASSERT_NE(env, nullptr) << theme;
    EXPECT_TRUE(env->matGround && env->matPath) << theme;
  }
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(StageModelTest, AnUnknownBalanceTypeFallsBackToStandardWithAWarning) {
  game::GameManager* gm = world->CreateGameObject("GM")->AddComponent<game::GameManager>();
  gm->levelMultipliers = {{"standard", engine::AssetRef<game::LevelMultipliers>("LevelMultipliers_standard")},
                          {"harder_25", engine::AssetRef<game::LevelMultipliers>("LevelMultipliers_harder_25")}};
  // The references above are made from names. This puts the loaded asset of the same name into
  // each row, so the lookups below have a table to read.
  for (auto& row : gm->levelMultipliers)
    row.config = engine::Resources::Load<game::LevelMultipliers>(row.config.name());
  const float standard = gm->GetLevelMultipliers().difficulty;
  // The balance type is read at each lookup: the same manager answers from another table as soon
  // as the variable changes, with nothing rebuilt in between.
  game::RemoteVars::balanceType = "harder_25";
  EXPECT_GT(gm->GetLevelMultipliers().difficulty, standard);
  game::RemoteVars::balanceType = "no_such_table";
  // The capture starts only now, so the warning it finds must come from looking up the unknown
  // name.
  engine::LogCapture log;
  EXPECT_EQ(gm->GetLevelMultipliers().difficulty, standard);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no_such_table"));
}

TEST_F(StageModelTest, ExperienceRequirementsAndBankedLevels) {
  game::GameManager* gm = world->CreateGameObject("GM")->AddComponent<game::GameManager>();
  // Requirements for levels 0, 1 and 2. Levels outside the list use its nearest end, so -1 asks
  // for 100 and 9 asks for 150.
  gm->levelsInGame = {100, 120, 150};
  // The table's first row has an experience factor of 1.
  gm->levelMultipliers = {
      {"standard", engine::AssetRef<game::LevelMultipliers>(
                       engine::Resources::Load<game::LevelMultipliers>("LevelMultipliers_standard"))}};
  EXPECT_EQ(gm->LevelUpXpRequired(0), 100);
  EXPECT_EQ(gm->LevelUpXpRequired(-1), 100);
  EXPECT_EQ(gm->LevelUpXpRequired(9), 150);

  int redraws = 0;
  // Counting starts before any experience is added, so the single redraw expected later also rules
  // out an extra one from the first offer.
  auto redraw = game::GameManager::OnPerkOfferRedraw().Subscribe([&] { ++redraws; });
  // The first 100 fill level 0's bar and raise the level to 1. The other 150 are not lost or spent
  // at once: they wait in TempXP until an upgrade is picked.
  gm->AddXP(250);
  EXPECT_EQ(gm->CurrentLevelInGame(), 1);
  EXPECT_FLOAT_EQ(gm->TempXP(), 150);
  // A pick spends the bank on the next bar. 150 covers 120, so the bar shows 120, 30 stay banked
  // and the level becomes 2. The true result tells the caller that another pick follows.
  EXPECT_TRUE(gm->SelectUpgrade("a")) << "the bank covers level 1's 120";
  EXPECT_FLOAT_EQ(gm->CurrentXP(), 120);
  EXPECT_FLOAT_EQ(gm->TempXP(), 30);
  EXPECT_EQ(gm->CurrentLevelInGame(), 2);
  // At 60 frames a second, 70 frames are about 1.17 seconds, just past the one-second wait before
  // the next offer.
  world->StepFrames(70);
  EXPECT_EQ(redraws, 1) << "a fresh offer a second later";
  // Level 2 asks for 150 and only 30 are banked. The remainder moves into the bar, the bank is
  // empty and the false result ends the run of picks.
  EXPECT_FALSE(gm->SelectUpgrade("b"));
  EXPECT_FLOAT_EQ(gm->CurrentXP(), 30);
  EXPECT_FLOAT_EQ(gm->TempXP(), 0);
  // Closing the selection leaves the count at 1 although two upgrades were picked, and the
  // evolving state is off afterwards.
  gm->EndSelectionPerk();
  EXPECT_EQ(gm->LevelUpCount(), 1);
  EXPECT_FALSE(game::GameManager::IsEvolving());

  // A requirement of 0 (an empty level table) counts as 1: a tiny orb does not fill the bar.
  gm->levelsInGame.clear();
  // The raw requirement stays 0 for an empty list. Treating it as 1 happens when experience is
  // added, which the lines below check with 0.5.
  EXPECT_EQ(gm->LevelUpXpRequired(3), 0);
  const int level = gm->CurrentLevelInGame();
  gm->AddXP(-30);  // back to an empty bar
  gm->AddXP(0.5f);
  EXPECT_EQ(gm->CurrentLevelInGame(), level);
}

// At 60 frames a second the first effect covers frames 0 to 60 and the second, started at frame
// 30, runs to frame 90. The checks fall at frame 70, between the two ends, and at frame 110, after
// both. An effect that switched the object off at its own end would fail the first of them.
TEST_F(StageModelTest, OverlappingFuryEffectsEndWithTheLastOne) {
  game::GameManager* gm = world->CreateGameObject("GM")->AddComponent<game::GameManager>();
  engine::GameObject* fx = world->CreateGameObject("Fury");
  // The object starts switched off, so finding it active later shows that the effect turned it on.
  fx->SetActive(false);
  gm->vfxSegmentFurious.Reset(fx);
  gm->EffectSegmentFurious(1.0f);
  world->StepFrames(30);
  gm->EffectSegmentFurious(1.0f);
  EXPECT_TRUE(fx->activeSelf());
  world->StepFrames(40);  // the first one has ended
  EXPECT_TRUE(fx->activeSelf());
  world->StepFrames(40);
  EXPECT_FALSE(fx->activeSelf());
}

TEST_F(StageModelTest, AFuryEffectsWaitEndsWithItsGameManager) {
  game::GameManager* gm = world->CreateGameObject("GM")->AddComponent<game::GameManager>();
  // The effect sits on an object of its own, so it survives the manager's destruction and can
  // still be inspected. It stays on because the wait that would have switched it off went with the
  // manager.
  engine::GameObject* fx = world->CreateGameObject("Fury");
  fx->SetActive(false);
  gm->vfxSegmentFurious.Reset(fx);
  gm->EffectSegmentFurious(1.0f);
  world->Destroy(&gm->gameObject());
  world->StepFrames(90);  // past the wait: it counted down on the gone manager before
  EXPECT_TRUE(fx->activeSelf()) << "nothing ran after the manager went";
}

class StageTemplateTest : public StageModelTest {
 protected:
  // Builds three substages against two snakes and one chest flag, so that the lists differ in
  // length and the lookups have to wrap, clamp or fall back. The first path runs straight from z =
  // 40 to the origin, which makes it exactly 40 long. OnLoaded, which checks the template, comes
  // before Instantiate.
  game::Stage* BuildThree() {
    tmpl.substages.resize(3);
    tmpl.substages[0].knots = {{0, 0, 40}, {0, 0, 0}};
    tmpl.substages[1].knots = {{-5, 0, 40}, {0, 0, 0}};
    tmpl.substages[2].knots = {{5, 0, 40}, {0, 0, 0}};
    tmpl.snakes = {engine::AssetRef<game::SnakeSO>("A"), engine::AssetRef<game::SnakeSO>("B")};
    tmpl.hideChests = {1};
    tmpl.OnLoaded();
    return tmpl.Instantiate(nullptr);
  }
  game::StageTemplate tmpl;
};

TEST_F(StageTemplateTest, SubstagesLoopSnakesClampListsAndActivateOneAtATime) {
  game::Stage* stage = BuildThree();
  ASSERT_NE(stage, nullptr);
  ASSERT_EQ(stage->Substages().size(), 3u);
  EXPECT_EQ(stage->CurrentSubstageIndex(), 0);
  EXPECT_TRUE(stage->HideChest(2)) << "a list of one serves every substage";
  EXPECT_FALSE(stage->InvisiblePath(1)) << "an empty list answers false";
  EXPECT_EQ(stage->GetSpeedCurveMuiltiplier(1), nullptr);
  EXPECT_EQ(stage->GetSegmentsHpMultiplier(1), nullptr);
  stage->SetCurrentSubstageIndex(2);
  EXPECT_EQ(stage->CurrentSubstageIndex(), 2);
  EXPECT_EQ(stage->snakes[2 % 2].name(), "A") << "substage 2 uses definition 0";
  // -1 is kept as it is and means that no substage is current, whereas 3, equal to the count,
  // wraps round to 0. Code that reads the current substage must allow for null.
  stage->SetCurrentSubstageIndex(-1);
  EXPECT_EQ(stage->CurrentSubstage(), nullptr);
  EXPECT_EQ(stage->CurrentSubstageIndex(), -1);
  stage->SetCurrentSubstageIndex(3);
  EXPECT_EQ(stage->CurrentSubstageIndex(), 0) << "the count wraps to the first";
}

// Offsets count back from the end of the path and distances count forward from its start. On the
// 40-unit path a spawn offset of 40 lies at distance 0, and an entrance offset of 30 at distance
// 40 - 30 = 10.
TEST_F(StageTemplateTest, PathOffsetsLeftAtZeroComeFromTheSplinesLength) {
  game::Stage* stage = BuildThree();
  game::SnakePath* path = stage->CurrentSubstage()->Path();
  ASSERT_NE(path, nullptr);
  EXPECT_NEAR(path->spawnOffset, 40, 0.01f);
  EXPECT_NEAR(path->entranceOffset, 30, 0.01f);
  EXPECT_NEAR(path->rewindOffset, 12, 0.01f);
  EXPECT_NEAR(path->spawnEnemiesOffset, 9, 0.01f);
  EXPECT_NEAR(path->SpawnDistance(), 0, 0.1f);
  EXPECT_NEAR(path->EntranceDistance(), 10, 0.1f);
  EXPECT_FLOAT_EQ(path->AirStrikeDisableOffset, 5);
}

TEST_F(StageTemplateTest, TemplatesWithoutSubstagesOrKnotsAreReportedAndNeverBuilt) {
  engine::LogCapture log;
  game::StageTemplate empty;
  empty.OnLoaded();
  EXPECT_FALSE(empty.Playable());
  // A template that fails its checks gives null rather than a half-built stage, so callers have to
  // test the result.
  EXPECT_EQ(empty.Instantiate(nullptr), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no substages"));
  game::StageTemplate shortPath;
  shortPath.substages.resize(1);
  // One knot does not make a path. The snake list is filled in so that the knots are the only
  // thing this template lacks.
  shortPath.substages[0].knots = {{0, 0, 0}};
  shortPath.snakes = {engine::AssetRef<game::SnakeSO>("A")};
  shortPath.OnLoaded();
  EXPECT_FALSE(shortPath.Playable());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "at least two"));

  // A path component with no spline and no snake. Adding a null definition, or asking for the
  // snake before one was added, logs an error and returns null instead of crashing.
  game::SnakePath* path = world->CreateGameObject("Bare")->AddComponent<game::SnakePath>();
  EXPECT_EQ(path->AddSnake(nullptr), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "SnakeSO is null"));
  EXPECT_EQ(path->Snake(), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Snake not found"));
}

TEST_F(StageModelTest, ChunksClearEachSideOnceAndASideWithoutPropsStaysClearable) {
  auto* chunks = world->CreateGameObject("Side")->AddComponent<game::EnvironmentChunks>();
  engine::GameObject* prop = world->CreateGameObject("Prop");
  chunks->leftChunks.emplace_back(prop);
  chunks->hasLeft = true;
  chunks->DisableChunks(game::TypeSpline::Left);
  EXPECT_FALSE(prop->activeSelf());
  // Switched back on by hand: if the second clearing of the left side did anything, the prop would
  // go off again.
  prop->SetActive(true);
  chunks->DisableChunks(game::TypeSpline::Left);
  EXPECT_TRUE(prop->activeSelf()) << "each side is cleared once";
  // The right side has no props and hasRight was not set, so the call does nothing and is not
  // recorded. Recording it would block a later clearing, once that side has props. None names no
  // side and is not recorded either.
  chunks->DisableChunks(game::TypeSpline::Right);
  chunks->DisableChunks(game::TypeSpline::None);
  EXPECT_EQ(chunks->chunksDisabled, (std::vector<game::TypeSpline>{game::TypeSpline::Left}));
}

TEST_F(StageModelTest, CameraViewsSwitchByTypeAndARegisteringControllerRelinks) {
  engine::GameObject* rig = world->CreateGameObject("Rig");
  // The rig stays inactive while the views are added, so the controller registers with its list
  // complete when the rig is activated.
  rig->SetActive(false);
  auto* controller = rig->AddComponent<game::CameraController>();
  controller->SetDontDestroyOnLoad(false);
  // Captures the controller variable by reference, so once that variable points to the second
  // controller further down, the same helper fills the new one's list. Views are appended in call
  // order, and that order decides which of two views of one type is used.
  auto view = [&](game::CameraType type) {
    auto* vc = world->CreateGameObject("View")->AddComponent<engine::VirtualCamera>();
    controller->virtualCameras.push_back({type, engine::Ref<engine::VirtualCamera>(vc)});
    return vc;
  };
  engine::VirtualCamera* gameplay = view(game::CameraType::Gameplay);
  engine::VirtualCamera* menu = view(game::CameraType::Menu);
  engine::VirtualCamera* secondMenu = view(game::CameraType::Menu);
  rig->SetActive(true);
  // The live view has priority 100 and the others 0. Registration alone makes the menu live,
  // before any call to EnableCamera.
  EXPECT_EQ(menu->priority, 100) << "the menu view is live once the controller registers";
  EXPECT_EQ(gameplay->priority, 0);
  game::CameraController::EnableCamera(game::CameraType::Gameplay);
  EXPECT_EQ(gameplay->priority, 100);
  EXPECT_EQ(menu->priority, 0);
  game::CameraController::EnableCamera(game::CameraType::Menu);
  EXPECT_EQ(secondMenu->priority, 0) << "only the first view of a type is used";
  // No EndGame view was added. The request is ignored as a whole, so the menu is not switched off
  // and some view stays live.
  game::CameraController::EnableCamera(game::CameraType::EndGame);
  EXPECT_EQ(menu->priority, 100) << "a type without a view changes nothing";

  // Another controller with its views in another order: links and the live view are rebuilt.
  world->DestroyImmediate(rig);
  engine::GameObject* rig2 = world->CreateGameObject("Rig2");
  rig2->SetActive(false);
  controller = rig2->AddComponent<game::CameraController>();
  controller->SetDontDestroyOnLoad(false);
  // Menu now comes before Gameplay, the reverse of the first rig. A link from type to list
  // position kept from the old controller would pick the wrong view here.
  engine::VirtualCamera* menu2 = view(game::CameraType::Menu);
  engine::VirtualCamera* gameplay2 = view(game::CameraType::Gameplay);
  rig2->SetActive(true);
  EXPECT_EQ(menu2->priority, 100);
  game::CameraController::EnableCamera(game::CameraType::Gameplay);
  EXPECT_EQ(gameplay2->priority, 100);
  EXPECT_EQ(menu2->priority, 0);
}

TEST_F(StageModelTest, ViewTestsAreStrictAtTheEdgesAndRefuseWhatIsBehind) {
  engine::GameObject* cam = world->CreateGameObject("Main Camera");
  // The view test is given no camera, so it has to find one; the tag marks this one as the main
  // camera.
  cam->SetTag("MainCamera");
  auto* camera = cam->AddComponent<engine::Camera>();
  // A fixed square aspect keeps the result independent of the screen size that is set.
  camera->aspectOverride = 1;
  EXPECT_TRUE(game::CameraController::IsObjectInView({0, 0, 10}, 0));
  // The point is on the camera's axis but behind it. A margin widens the view only sideways and
  // does not let in what lies behind.
  EXPECT_FALSE(game::CameraController::IsObjectInView({0, 0, -10}, 0.3f));
  // A point at viewport x = 0 lies exactly on the border, and with no margin the border itself
  // counts as outside.
  const engine::Vector3 leftEdge = camera->ViewportToWorldPoint({0, 0.5f, 10});
  EXPECT_FALSE(game::CameraController::IsObjectInView(leftEdge, 0));
  // A margin of 0.3 widens the accepted range to between -0.3 and 1.3, so x = -0.25 counts as in
  // view although it is off the screen.
  const engine::Vector3 outside = camera->ViewportToWorldPoint({-0.25f, 0.5f, 10});
  EXPECT_TRUE(game::CameraController::IsObjectInView(outside, 0.3f));
}

}  // namespace
