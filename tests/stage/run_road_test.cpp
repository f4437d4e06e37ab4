// The road of a run through the "Gameplay" scene's stage side, built from the game's assets.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "StageFixture.hpp"
#include "engine/camera/VirtualCamera.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/data/Resources.hpp"
#include "engine/platform/RunReport.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "game/core/XPStatSO.hpp"
#include "game/player/PlayerHealth.hpp"
#include "game/player/aim/JoystickControl.hpp"
#include "game/scenes/GameplayStage.hpp"
#include "game/snake/Segment.hpp"
#include "game/snake/SnakeController.hpp"
#include "game/stage/EnvironmentManager.hpp"
#include "game/stage/GameManager.hpp"
#include "game/stage/SnakePath.hpp"
#include "game/stage/Stage.hpp"
#include "game/stage/StageManager.hpp"
#include "game/stage/StagesProgression.hpp"
#include "game/stage/hazards/BreakableObject.hpp"
#include "game/toolkit/events/GameEventSO.hpp"
#include "game/toolkit/vfx/VFXFeedback.hpp"

namespace {

using game::GameManager;
using game::Segment;
using game::SnakeController;
using game::StageManager;

// Builds the stage side of the "Gameplay" scene for a saved level and plays runs through it by
// stepping the world: the snake's entrance, the fight, and then a win, a loss or a revive. Build()
// also subscribes to the stage events, so the fixture's counters hold only what was raised after
// the scene was built. Entrances, deaths and camera changes take many steps, so tests wait with
// StepUntil() or Entered() before they look at the result. The run's flags are static on
// GameManager, while the snake and its path are reached through the current stage.
class RunRoadTest : public stage_tests::StageFixture {
 protected:
  void Build(int savedLevel) {
    game::ProgressService::LoadAllProgress();  // as every scene's start does
    // The level has to be saved before the scene is built, because the stage that gets built is
    // the saved one.
    SetSavedLevel(savedLevel);
    game::GameplayStage::Build(*world);
    entered = StageManager::OnSnakeEntranceCompleted().Subscribe([this] { ++entrances; });
    created = StageManager::OnStageCreated().Subscribe([this] { ++stagesCreated; });
    substageDone = StageManager::OnSubstageCompleted().Subscribe([this] { ++substagesCompleted; });
    // The level is read inside the handler because it has gone up by the time a test can look: a
    // win on level 2 gives 2 here and 3 afterwards.
    won = StageManager::OnStageCompleted().Subscribe(
        [this] { wonAtLevel = game::StagesProgression::CurrentStageLevel(); });
  }
  StageManager& stages() { return *StageManager::Instance(); }
  GameManager& gm() { return *GameManager::Instance(); }
  SnakeController* snake() { return stages().Snake(); }
  void KillSnake() {
    SnakeController* s = snake();
    ASSERT_NE(s, nullptr);
    // Working on a copy keeps the loop independent of what the deaths do to the snake's own list.
    const std::vector<Segment*> parts = s->Segments();
    // Edge parts are not hit, so their death has to follow from the death of the parts between
    // them.
    for (Segment* part : parts)
      if (!part->IsEdge()) part->ModifyHealth(-1e9f, game::TypeFeedback::Damage);
    // The reference goes empty if the snake is destroyed while the world steps, so the wait
    // accepts a snake that is gone as well as one that reports itself dead, without calling
    // through a stale pointer.
    engine::Ref<SnakeController> live(s);
    ASSERT_TRUE(StepUntil([&] { return !live.Get() || live->IsDead(); }, 60 * 5));
  }
  bool Entered() {
    // Gives up after 60 * 30 = 1800 steps and returns false, which is why callers assert on the
    // result.
    return StepUntil([&] { return stages().SnakeEntranceDone(); }, 60 * 30);
  }

  // Levels count from 0, so -1 in wonAtLevel means that no win was reported.
  int entrances = 0, stagesCreated = 0, substagesCompleted = 0, wonAtLevel = -1;
  engine::Subscription entered, created, substageDone, won;
};

TEST_F(RunRoadTest, TheSavedLevelsStageIsBuiltThemedAndItsSnakeBoostsInFromTheSpawnDistance) {
  Build(5);  // the sixth stage: the second theme of the campaign
  Step();
  ASSERT_NE(stages().stage(), nullptr);
  EXPECT_EQ(stages().StageLevel(), 5);
  EXPECT_EQ(stagesCreated, 0) << "the scenery is built a frame later";
  Step();
  EXPECT_EQ(stagesCreated, 1);
  game::Environment* env = game::EnvironmentManager::Instance()->EnvironmentSelected();
  ASSERT_NE(env, nullptr);
  EXPECT_EQ(env->GetTheme(), game::Theme::Desert);
  EXPECT_GT(game::EnvironmentManager::Instance()->EnvParent()->transform().childCount(), 0);
  // A started run is not yet one with the snake in place: this flag is already true while
  // SnakeEntranceDone() is still false. Tests that need the snake on the road wait for the second
  // one.
  EXPECT_TRUE(GameManager::IsStarted()) << "started while the snake still boosts in";
  EXPECT_EQ(GameManager::Attempt(), 1);

  SnakeController* s = snake();
  ASSERT_NE(s, nullptr);
  game::SnakePath* path = stages().stage()->CurrentSubstage()->Path();
  // The tolerance leaves room for the short way the snake may already have gone since it was
  // spawned.
  EXPECT_NEAR(s->Motor()->Distance(), path->SpawnDistance(), 0.2f);
  EXPECT_TRUE(s->Motor()->isBoosting);
  EXPECT_FALSE(stages().SnakeEntranceDone());
  const float normalMultiplier = 5;
  ASSERT_TRUE(Entered());
  EXPECT_EQ(entrances, 1);
  // At least, not equal: the step that ends the entrance can carry the snake a little past the
  // mark.
  EXPECT_GE(s->Motor()->Distance(), path->EntranceDistance());
  EXPECT_FALSE(s->Motor()->isBoosting);
  EXPECT_FLOAT_EQ(s->Motor()->boostMultiplier, normalMultiplier) << "the boost multiplier is put back";

  // The path wears the theme's path material.
  auto* renderer = path->Spline()->gameObject().GetComponent<engine::MeshRenderer>();
  ASSERT_NE(renderer->sharedMaterial(), nullptr);
  EXPECT_EQ(renderer->sharedMaterial()->name(), "Path_Desert");
}

TEST_F(RunRoadTest, PauseFreezesTheSnakeAndResumeLetsItCrawlOn) {
  Build(0);
  ASSERT_TRUE(Entered());
  SnakeController* s = snake();
  std::vector<bool> told;
  auto sub = GameManager::OnPauseChange().Subscribe([&](bool v) { told.push_back(v); });
  gm().PauseGame();
  // Read after the pause, so any movement during the next 30 steps fails. The same value is then
  // the base for the crawl after ReturnGame().
  const float at = s->Motor()->Distance();
  Step(30);
  EXPECT_FLOAT_EQ(s->Motor()->Distance(), at);
  gm().ReturnGame();
  Step(30);
  EXPECT_GT(s->Motor()->Distance(), at);
  // Comparing the whole list also catches a repeated notification, not just a missing one.
  EXPECT_EQ(told, (std::vector<bool>{true, false}));
}

TEST_F(RunRoadTest, OrbsFillTheBarAndAFullBarPausesForTheLevelUpWithTheSurplusBanked) {
  Build(0);
  ASSERT_TRUE(Entered());
  const int required = gm().LevelUpXpRequired(0);
  ASSERT_EQ(required, 60) << "the first in-run level at the first stage's difficulty";
  int panels = 0;
  auto panel = GameManager::OnOpenUpgradePanel().Subscribe([&] { ++panels; });

  // Each drop is 3 orbs of 10: two drops fill 60 exactly, the third banks 30.
  auto* drop = engine::Resources::Load<game::XPStatSO>("XPStat_Segment");
  auto* channel = engine::Resources::Load<game::GameEventXPStatSO>("OnDropXP");
  ASSERT_TRUE(drop && channel);
  // The drop is one shared asset whose position is overwritten on each call, so the position must
  // be set before the channel hands the asset to its listeners.
  auto dropAt = [&](float z) {
    drop->SetPositionSpawn({0, 0, z});
    channel->Raise(drop);
  };
  dropAt(20);
  // One drop is 3 * 10 = 30 of the 60 needed, so the bar is half full and the run goes on.
  ASSERT_TRUE(StepUntil([&] { return gm().CurrentXP() >= 30; }, 60 * 5));
  EXPECT_FALSE(GameManager::IsPaused());
  // These two drops bring the total to 90: 30 complete the first bar and 30 are left over for the
  // next one.
  dropAt(20);
  dropAt(21);
  ASSERT_TRUE(StepUntil([&] { return GameManager::IsPaused(); }, 60 * 5));
  EXPECT_EQ(gm().CurrentLevelInGame(), 0) << "the level-up waits for the experience ring to fill";
  ASSERT_TRUE(StepUntil([&] { return gm().CurrentLevelInGame() == 1; }, 60));
  // The other orbs freeze while the run is paused; the perk panel opens after the effect.
  ASSERT_TRUE(StepUntil([&] { return panels == 1; }, 60 * 3));
  Step(60 * 3);
  // An upper bound only, because some of the left-over orbs may still hang frozen in the air and
  // are not banked yet.
  EXPECT_LE(gm().TempXP(), 30.0f);
  EXPECT_FALSE(gm().SelectUpgrade("Perk"));
  // This call lifts the pause, and only with the run moving again can the remaining orbs arrive.
  gm().EndSelectionPerk();
  EXPECT_FALSE(GameManager::IsPaused());
  ASSERT_TRUE(StepUntil([&] { return gm().CurrentXP() >= 30; }, 60 * 5)) << "the surplus and the frozen orbs arrive";
  // 90 gathered minus 60 spent leaves 30, however it is split between the bar and the bank.
  EXPECT_FLOAT_EQ(gm().CurrentXP() + gm().TempXP(), 30.0f);
}

TEST_F(RunRoadTest, KillingEverySegmentRunsTheTransitionAndTheLastSubstageWinsTheStage) {
  Build(2);                       // the third stage has two substages
  gm().levelsInGame = {1000000};  // no level-up pauses this road
  ASSERT_TRUE(Entered());
  ASSERT_EQ(stages().stage()->Substages().size(), 2u);
  SnakeController* first = snake();
  KillSnake();
  EXPECT_TRUE(first->IsDead());
  EXPECT_EQ(substagesCompleted, 1);
  ASSERT_TRUE(StepUntil([&] { return stages().stage()->CurrentSubstageIndex() == 1; }, 60 * 3));
  // The old pointer is still used after the switch to the next substage, so a dead snake has to be
  // switched off and kept, not destroyed.
  EXPECT_FALSE(first->head->gameObject().activeSelf()) << "the dead snake is hidden";
  ASSERT_NE(snake(), nullptr);
  EXPECT_NE(snake(), first);
  EXPECT_FALSE(stages().SnakeEntranceDone());
  ASSERT_TRUE(Entered());
  EXPECT_EQ(entrances, 2);
  EXPECT_FALSE(GameManager::IsPaused());

  KillSnake();
  // The first snake's death only completed a substage and left the run unpaused. The same kill on
  // the last substage ends the run, with no further steps taken here.
  EXPECT_TRUE(GameManager::IsGameOver());
  EXPECT_TRUE(GameManager::IsPaused());
  EXPECT_EQ(wonAtLevel, 2) << "OnStageCompleted still reports the level just played";
  EXPECT_EQ(game::StagesProgression::CurrentStageLevel(), 3);
  EXPECT_EQ(GameManager::Attempt(), 0);
  EXPECT_TRUE(StageManager::StageUp());
  // Saved: a fresh store over the same file reads the raised level.
  ASSERT_TRUE(engine::PlayerPrefs::Save());
  world.reset();
  // The old store is closed before the new one opens the same file. A plain assignment would build
  // the new store first and destroy the old one afterwards.
  prefs.reset();
  prefs = std::make_unique<engine::ScopedPreferenceStore>(
      std::make_unique<engine::PreferenceStore>(dir / engine::PreferenceStore::kFileName));
  world = std::make_unique<engine::World>();
  // The new world starts with nothing loaded by this test, so progress is loaded again before the
  // level is read.
  game::ProgressService::LoadAllProgress();
  EXPECT_EQ(game::StagesProgression::CurrentStageLevel(), 3);
}

TEST_F(RunRoadTest, TheLastSnakeDiesWholeBeforeTheWinWhoseCameraLooksAtItsDeadHead) {
  Build(0);  // one substage: its snake is the stage's last
  gm().levelsInGame = {1000000};
  ASSERT_TRUE(Entered());
  SnakeController* s = snake();
  // Taken while the snake is alive, so the handler can compare the camera's target with this very
  // segment.
  engine::Ref<Segment> head(s->head.Get());
  bool deadAtTheWin = false, headInFocus = false;
  // The state is sampled inside the event, because a check after KillSnake() would also pass if
  // the head and tail died shortly after the win began.
  auto atTheWin = StageManager::OnStageCompleted().Subscribe([&] {
    deadAtTheWin = s->IsDead() && std::all_of(s->Segments().begin(), s->Segments().end(),
                                              [](const Segment* part) { return part->IsDead(); });
    const game::VirtualCameraBehaviour* live = game::CameraController::ActiveVirtualCamera();
    engine::VirtualCamera* close = game::CameraController::GetCamera(game::CameraType::Segment);
    // The target is compared by the address of its transform, so a close-up of another segment
    // does not pass.
    headInFocus =
        live && live->cameraType == game::CameraType::Segment && close && close->lookAt() == &head->transform();
  });
  KillSnake();
  EXPECT_TRUE(deadAtTheWin) << "the head and the tail are dead when the win begins";
  EXPECT_TRUE(headInFocus) << "the close-up looks at the dead head";
  EXPECT_TRUE(GameManager::IsGameOver());

  // The run's line says what the player sees: no part of the snake left alive.
  const nlohmann::json line = nlohmann::json::parse(engine::RunReport::Line("Gameplay", 0, 0));
  EXPECT_EQ(line["run"]["segments"], 0);
  EXPECT_EQ(line["run"]["gameOver"], true);

  // The stick leaves the screen with the run's end.
  game::JoystickControl* aim = game::JoystickControl::Instance();
  ASSERT_NE(aim, nullptr);
  ASSERT_NE(aim->joystick.Get(), nullptr);
  EXPECT_FALSE(aim->joystick->gameObject().activeInHierarchy());

  // Half a second on the head, the big shake, two seconds, then the end-of-game view.
  Step(60 * 2);
  EXPECT_EQ(game::CameraController::ActiveVirtualCamera()->cameraType, game::CameraType::Segment);
  Step(60);
  EXPECT_EQ(game::CameraController::ActiveVirtualCamera()->cameraType, game::CameraType::EndGame);
}

TEST_F(RunRoadTest, HitsCloseTogetherOnOneSegmentShowOneNumberAtATime) {
  Build(0);
  gm().levelsInGame = {1000000};
  ASSERT_TRUE(Entered());
  Segment* target = snake()->OnlyBodySegments().front();
  for (int i = 0; i < 5; ++i) {
    target->ModifyHealth(-1, game::TypeFeedback::Damage);
    Step();
  }
  int showing = 0;
  // Searches the whole world rather than the target alone, so a number left showing by anything
  // else would raise the count too.
  for (game::VFXFeedback* number : world->FindObjectsOfType<game::VFXFeedback>())
    if (number->IsShowing()) ++showing;
  EXPECT_EQ(showing, 1) << "five hits in five frames on one segment float one number, never \"-1-1-1\"";
}

TEST_F(RunRoadTest, TheGunAimedAtACrateBesideThePathBreaksIt) {
  Build(1);  // the second stage: two crates beside its path
  gm().levelsInGame = {1000000};
  ASSERT_TRUE(Entered());
  std::vector<game::BreakableObject*> crates =
      stages().stage()->CurrentSubstage()->gameObject().GetComponentsInChildren<game::BreakableObject>();
  ASSERT_FALSE(crates.empty());
  for (game::BreakableObject* crate : crates) {
    // Each crate is measured against its own starting health, since the wait below ends at the
    // first loss of any of it.
    const float full = crate->GetCurrentHealth();
    ASSERT_GT(full, 0);
    // The gunner faces the crate and the gun fires on its own timer.
    engine::GameObject* gunner = world->FindWithTag("Player");
    ASSERT_NE(gunner, nullptr);
    engine::Vector3 to = crate->transform().position() - gunner->transform().position();
    // Without the height difference the gunner turns about the vertical axis only. The crate must
    // not stand exactly on the gunner's spot, because a zero vector cannot be normalized.
    to.y = 0;
    gunner->transform().SetRotation(engine::LookRotation(glm::normalize(to), engine::Up()));
    ASSERT_TRUE(StepUntil([&] { return crate->GetCurrentHealth() < full; }, 60 * 5))
        << crate->gameObject().name() << " at (" << crate->transform().position().x << ", "
        << crate->transform().position().z << ") kept " << full << " hit points under fire";
  }
}

TEST_F(RunRoadTest, TheHeadReachingTheGunnerLosesTheRun) {
  Build(0);
  ASSERT_TRUE(Entered());
  int deaths = 0, lost = 0;
  auto death = GameManager::TempGameOver().Subscribe([&] { ++deaths; });
  auto loss = game::PlayerHealth::OnDied().Subscribe([&] { ++lost; });
  SnakeController* s = snake();
  // Placed 0.05 short of the end, so the head covers the last bit by its normal movement and the
  // loss is set off the way it is in play.
  s->Motor()->SetDistance(stages().stage()->CurrentSubstage()->Path()->Path()->pathLength() - 0.05f);
  ASSERT_TRUE(StepUntil([&] { return deaths > 0; }, 60 * 2));
  EXPECT_EQ(GameManager::FailReason(), "snake");
  EXPECT_FALSE(GameManager::IsGameOver()) << "a loss never sets the game-over flag";
  // A loss comes in two parts: TempGameOver reports that the head got through, and this call
  // closes the run. Between the two the run can still be saved by RevivePlayer(), as the revive
  // tests do.
  gm().GameOver();
  EXPECT_EQ(lost, 1);
  EXPECT_FALSE(GameManager::IsStarted());
  EXPECT_EQ(game::StagesProgression::CurrentStageLevel(), 0);
}

TEST_F(RunRoadTest, TheStickLeavesWhenTheHeadReachesTheGunnerAndComesBackWithTheRevive) {
  Build(0);
  ASSERT_TRUE(Entered());
  game::JoystickControl* aim = game::JoystickControl::Instance();
  ASSERT_NE(aim, nullptr);
  ASSERT_NE(aim->joystick.Get(), nullptr);
  // activeInHierarchy() is also false when a parent is switched off, so the checks hold whichever
  // object is used to hide the stick.
  engine::GameObject& stick = aim->joystick->gameObject();
  EXPECT_TRUE(stick.activeInHierarchy());
  SnakeController* s = snake();
  s->Motor()->SetDistance(stages().stage()->CurrentSubstage()->Path()->Path()->pathLength() - 0.05f);
  ASSERT_TRUE(StepUntil([&] { return !stick.activeInHierarchy(); }, 60 * 2)) << "no stick over the lost run";
  gm().RevivePlayer();
  EXPECT_TRUE(stick.activeInHierarchy()) << "the revived run is aimed again";
}

TEST_F(RunRoadTest, AStageCreatedAfterAWinIsNotFrozen) {
  // The flag is static and outlives a scene, so it is set before Build() to act as the remains of
  // an earlier win. Creating the new stage has to clear it.
  GameManager::SetIsGameOver(true);  // a won stage, then the "Gameplay" scene again
  Build(0);
  Step(2);
  EXPECT_FALSE(GameManager::IsGameOver());
  ASSERT_TRUE(Entered());
}

TEST_F(RunRoadTest, ASubstageWithoutASnakeIsReportedAndTheStageDoesNotStart) {
  Build(0);
  Step();
  game::Stage* stage = stages().stage();
  stage->snakes.clear();
  // Started only now, so the captured log holds nothing from building the scene.
  engine::LogCapture log;
  EXPECT_FALSE(stages().SpawnSnake());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no snake could be spawned"));
}

TEST_F(RunRoadTest, ReviveDrivesTheSnakeBackAndUnpauses) {
  Build(0);
  ASSERT_TRUE(Entered());
  SnakeController* s = snake();
  game::SnakePath* path = stages().stage()->CurrentSubstage()->Path();
  s->Motor()->SetDistance(path->Path()->pathLength() - 1);
  // No step runs between moving the snake and the revive, so the head does not reach the end by
  // itself and the pause is set by hand.
  GameManager::SetIsPaused(true);
  gm().RevivePlayer();
  // The pause outlasts the drive back, so the distance is read only once it has ended.
  ASSERT_TRUE(StepUntil([&] { return !GameManager::IsPaused(); }, 60 * 30));
  EXPECT_FALSE(GameManager::IsPaused());
  EXPECT_EQ(gm().CurrentRevivalRV(), 1);
  EXPECT_NEAR(s->Motor()->Distance(), path->RewindDistance(), 1.0f);
}

}  // namespace
