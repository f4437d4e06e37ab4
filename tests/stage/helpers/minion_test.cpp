// Helper minions in the "Gameplay" scene: made at the snake's entrance, standing beside the
// gunner, shooting the foremost body segment and posing at the end of the stage.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "HelpersFixture.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/camera/Camera.hpp"
#include "engine/camera/CameraBrain.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/data/TemplateRegistry.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "game/player/PlayerHealth.hpp"
#include "game/player/PlayerWeapons.hpp"
#include "game/scenes/GameplayStage.hpp"
#include "game/snake/Segment.hpp"
#include "game/snake/SnakeAudio.hpp"
#include "game/snake/SnakeController.hpp"
#include "game/stage/GameManager.hpp"
#include "game/stage/Stage.hpp"
#include "game/stage/StageManager.hpp"
#include "game/stage/helpers/MinionHelper.hpp"
#include "game/stage/helpers/MinionProjectile.hpp"
#include "game/stage/helpers/MinionSpawner.hpp"

namespace {

using game::GameManager;
using game::MinionHelper;
using game::MinionProjectile;
using game::MinionSpawner;
using game::Segment;
using game::StageManager;

// Seconds in one step, for turning counted frames into time.
constexpr float kFrame = 1.0f / 60;

// The tests follow one order: set the streak or the hired stages, Build, wait for Entered, then
// read helperA or helperB from the spawner. The record has to be set before the snake's entrance,
// since that is when the helpers are made.
class MinionSceneTest : public helpers_tests::HelpersFixture {
 protected:
  void Build(int savedLevel) {
    SetSavedLevel(savedLevel);
    game::GameplayStage::Build(*world);
    GameManager::Instance()->levelsInGame = {1000000};  // no level-up pauses these roads
    // The gunner holds its fire, so every hit on the snake is the helpers'.
    if (auto* guns = world->FindObjectOfType<game::PlayerWeapons>()) guns->SetEnabled(false);
  }
  // This and the two accessors below look their object up at each call and do not check for null,
  // so they are for use after Build, when the scene exists.
  StageManager& stages() { return *StageManager::Instance(); }
  MinionSpawner& spawner() { return *world->FindObjectOfType<MinionSpawner>(); }
  game::SnakeController* snake() { return stages().Snake(); }
  // Gives up and returns false after 1800 frames, 30 s of play. Callers assert on the result, so
  // that a stuck entrance does not show up as a missing helper.
  bool Entered() {
    return StepUntil([&] { return stages().SnakeEntranceDone(); }, 60 * 30);
  }
  int HelpersInScene() { return static_cast<int>(world->FindObjectsOfType<MinionHelper>(true).size()); }
  // Until the helper stands on its point and may shoot once the run allows it.
  bool Standing(MinionHelper* h) {
    // The null check comes first, so a helper that was never made ends in false after 300 frames
    // and not in a crash.
    return StepUntil([&] { return h && h->Acts() && !h->IsMoving() && h->EntranceEnd(); }, 60 * 5);
  }
  // Common start of the shooting tests: a full streak and no hired stages, so the one helper is
  // helperA. Returns null if any step runs out of frames, which is why each caller asserts on the
  // pointer before using it.
  MinionHelper* StandingFreeHelper() {
    streak().SetWinCount(streak().WinStreakMax());
    Build(0);
    if (!Entered()) return nullptr;
    // The helper does not have to exist on the very frame the entrance ends, so a few frames are
    // allowed.
    if (!StepUntil([&] { return spawner().helperA.Get() != nullptr; }, 5)) return nullptr;
    MinionHelper* h = spawner().helperA.Get();
    return Standing(h) ? h : nullptr;
  }
  static float Distance(const engine::Vector3& a, const engine::Vector3& b) { return glm::length(a - b); }
};

TEST_F(MinionSceneTest, AFullStreakBringsOnlyTheFreeHelperWhichLandsBesideTheGunnerAfterTheEntrance) {
  streak().SetWinCount(3);
  Build(0);
  Step(2);
  EXPECT_EQ(HelpersInScene(), 0) << "nothing before the snake's entrance";
  ASSERT_TRUE(Entered());
  ASSERT_TRUE(StepUntil([&] { return spawner().helperA.Get() != nullptr; }, 3));
  MinionHelper* rob = spawner().helperA.Get();
  EXPECT_EQ(spawner().helperB.Get(), nullptr) << "no hired stages left";
  EXPECT_EQ(rob->type, MinionHelper::HelperType::Rob);
  EXPECT_EQ(&rob->transform().parent()->gameObject(), &spawner().gameObject());

  // Counts how often the condition is tried, about once a frame. The limits below, 1.3 and 1.75 s,
  // are 78 and 105 frames.
  int frames = 0;
  ASSERT_TRUE(StepUntil(
      [&] {
        ++frames;
        return rob->Acts() && !rob->IsMoving();
      },
      60 * 3));
  const float landedAfter = frames * kFrame;
  EXPECT_GE(landedAfter, 1.3f);
  EXPECT_LE(landedAfter, 1.75f);
  const engine::Vector3 at = rob->transform().position();
  EXPECT_LT(Distance(at, spawner().spawnTargetPointA->transform().position()), 0.05f) << "on its point";
  const engine::Vector3 gunner = GameManager::Instance()->player->transform().position();
  EXPECT_LT(Distance(at, gunner), 2.5f) << "beside the gunner";
  EXPECT_NEAR(at.y, gunner.y, 0.05f);
}

TEST_F(MinionSceneTest, ASecondSubstagesEntranceMakesNoSecondHelper) {
  streak().SetWinCount(3);
  Build(2);  // two substages
  ASSERT_TRUE(Entered());
  Step(3);
  ASSERT_EQ(HelpersInScene(), 1);
  // Loops over a copy, because killing segments can change the snake's own list on the way. The
  // edges are left out: the substage has to end through the body segments alone.
  for (Segment* part : std::vector<Segment*>(snake()->Segments()))
    if (!part->IsEdge()) part->ModifyHealth(-1e9f, game::TypeFeedback::Damage);
  // The index is awaited first, so that the entrance waited for next belongs to the second
  // substage.
  ASSERT_TRUE(StepUntil([&] { return stages().stage()->CurrentSubstageIndex() == 1; }, 60 * 5));
  ASSERT_TRUE(Entered());
  Step(3);
  EXPECT_EQ(HelpersInScene(), 1);
}

TEST_F(MinionSceneTest, TheHiredHelperUsesItsStageWhenItJoinsWhateverTheEntranceTakes) {
  // One stage and no more, so the helper must appear although its use brings the count to 0.
  streak().AddHiredHelper(1);
  Build(0);
  ASSERT_TRUE(Entered());
  Step(60 * 2);  // well past the moment a count taken at the stage's creation would have dropped
  MinionHelper* ot = spawner().helperB.Get();
  ASSERT_NE(ot, nullptr) << "the last hired stage still brings its helper";
  EXPECT_EQ(spawner().helperA.Get(), nullptr);
  EXPECT_EQ(ot->type, MinionHelper::HelperType::Ot);
  EXPECT_TRUE(ot->Acts());
  EXPECT_EQ(streak().HiredHelperAmount(), 0);
  // The records are read again from the store, so the check below sees what was saved and not just
  // what was in memory.
  NewRun();  // leaving the stage after the helper joined gives nothing back
  EXPECT_EQ(streak().HiredHelperAmount(), 0);
}

TEST_F(MinionSceneTest, LeavingBeforeTheHelperJoinedKeepsTheHiredStage) {
  streak().AddHiredHelper(2);
  Build(0);
  Step(30);
  // Guards the premise: if the entrance were over within these 30 frames, the test would no longer
  // be about leaving early.
  ASSERT_FALSE(stages().SnakeEntranceDone());
  NewRun();
  EXPECT_EQ(streak().HiredHelperAmount(), 2);
  // A run lost after the helper joined still used its stage.
  Build(0);
  ASSERT_TRUE(Entered());
  ASSERT_TRUE(StepUntil([&] { return spawner().helperB.Get() && spawner().helperB->Acts(); }, 5));
  GameManager::Instance()->GameOver();
  NewRun();
  // Of the 2 hired stages the abandoned run used none and the lost run one, which leaves 1.
  EXPECT_EQ(streak().HiredHelperAmount(), 1);
}

TEST_F(MinionSceneTest, AStandingHelperTurnsToTheForemostBodySegmentAndShootsItOnItsTimer) {
  MinionHelper* rob = StandingFreeHelper();
  ASSERT_NE(rob, nullptr);
  rob->shootRate = 2;  // read at each use
  // Index 0 is the head, so the foremost body segment is the one after it.
  Segment* target = snake()->Segments()[1];
  const float hpBefore = target->CurrentHP();
  std::vector<int> shotFrames;
  int frame = 0;
  auto sub = rob->OnShoot.Subscribe([&] { shotFrames.push_back(frame); });
  // Forgets the sounds made up to here, so a hit sound found below belongs to the shots counted in
  // this test.
  played.clear();
  // The counter lives outside the loop because the subscriber reads it. At 2 shots a second, 121
  // frames hold shots near frames 0, 30, 60, 90 and 120; the check asks for at least 4.
  for (; frame < 60 * 2 + 1; ++frame) Step();

  ASSERT_GE(shotFrames.size(), 4u);
  EXPECT_LE(shotFrames.front(), 1) << "the first tick fires";
  // 60 frames a second over 2 shots a second gives 30 frames; the tolerance of 1 covers a timer
  // that runs out between two frames.
  for (std::size_t i = 1; i < shotFrames.size(); ++i) EXPECT_NEAR(shotFrames[i] - shotFrames[i - 1], 30, 1);
  // The shots reached the segment through the weapons' route: its hit points and its hit sound.
  const int perShot = MinionProjectile::ShotDamage(rob->Damage()->TotalValue());
  EXPECT_LT(target->CurrentHP(), hpBefore);
  // Each shot takes the same whole number, so the loss is a multiple of it: three shots of 2 take
  // 6, and 6 modulo 2 is 0. Damage by another route would most likely leave a remainder.
  EXPECT_FLOAT_EQ(std::fmod(hpBefore - target->CurrentHP(), static_cast<float>(perShot)), 0.0f);
  EXPECT_NE(std::find(played.begin(), played.end(), target->SfxHit()), played.end());

  // Turned towards the target: the helper faces it.
  const engine::Vector3 toTarget = glm::normalize(target->transform().position() - rob->transform().position());
  // A dot product of 0.9 allows about 26 degrees between the two directions.
  EXPECT_GT(glm::dot(rob->transform().forward(), toTarget), 0.9f);
}

TEST_F(MinionSceneTest, NoShotIsTakenWhileTheTargetIsOffScreen) {
  MinionHelper* rob = StandingFreeHelper();
  ASSERT_NE(rob, nullptr);
  engine::Camera* camera = engine::Camera::main();
  // The brain goes off before the camera is turned, since it could otherwise move the camera back
  // on the next frame.
  camera->gameObject().GetComponent<engine::CameraBrain>()->SetEnabled(false);
  camera->transform().SetRotation(engine::LookRotation({0, 0, -1}));  // looking away from the snake
  Segment* target = snake()->Segments()[1];
  const float hp = target->CurrentHP();
  int attempts = 0;
  auto sub = rob->OnShoot.Subscribe([&] { ++attempts; });
  Step(60 * 2);
  // OnShoot is raised at each run of the timer even if no projectile leaves, so it counts attempts
  // here. The checks on hit points and projectiles show that none became a shot.
  EXPECT_GE(attempts, 2) << "the timer runs on";
  EXPECT_FLOAT_EQ(target->CurrentHP(), hp);
  EXPECT_TRUE(world->FindObjectsOfType<MinionProjectile>().empty()) << "no shot was fired";
  EXPECT_FALSE(rob->animator()->IsTriggerSet(MinionHelper::kTriggerShoot));
}

TEST_F(MinionSceneTest, NothingIsShotWhilePausedOrLevellingUpAndTheTimerWaits) {
  MinionHelper* rob = StandingFreeHelper();
  ASSERT_NE(rob, nullptr);
  Step(10);
  ASSERT_NE(rob->ShootTimer(), nullptr);
  int shots = 0;
  auto sub = rob->OnShoot.Subscribe([&] { ++shots; });

  GameManager::Instance()->PauseGame();
  // Read right after the pause, so that one tick too many in the next 120 frames would show.
  const float elapsed = rob->ShootTimer()->Elapsed();
  Step(60 * 2);
  EXPECT_EQ(shots, 0);
  EXPECT_FLOAT_EQ(rob->ShootTimer()->Elapsed(), elapsed) << "not ticked while paused";
  GameManager::Instance()->ReturnGame();
  Step(60 * 2);
  EXPECT_GT(shots, 0);

  // The shots of the resumed run are dropped, so that only those fired while levelling up count.
  shots = 0;
  GameManager::Instance()->LevelUp();
  // Confirms that the run really is levelling up; otherwise the silence checked below would prove
  // nothing.
  ASSERT_TRUE(GameManager::IsEvolving());
  Step(60);
  EXPECT_EQ(shots, 0);
}

TEST_F(MinionSceneTest, ShotDamageIsTheHelpersDamageRoundedHalvesToEvenAndAtLeastOne) {
  struct Case {
    float damage;
    int shot;
  };
  // The halves go to the even neighbour: 1.5 and 2.5 both give 2, and 3.5 gives 4. 0.3 would round
  // to 0 and is raised to 1, as are 0 and -4.
  const Case cases[] = {{1.4f, 1}, {2.5f, 2}, {3.5f, 4}, {1.5f, 2}, {2.6f, 3}, {0.3f, 1}, {0, 1}, {-4, 1}};
  for (const Case& c : cases) EXPECT_EQ(MinionProjectile::ShotDamage(c.damage), c.shot) << c.damage;

  MinionHelper* rob = StandingFreeHelper();
  ASSERT_NE(rob, nullptr);
  // Two cases are also fired for real, one rounded down from 1.4 and one half, to show that
  // FireProjectile applies the same rounding.
  for (const Case& c : {cases[0], cases[1]}) {
    rob->FireProjectile(rob->transform().position() + engine::Vector3(0, 1, 0), c.damage);
    std::vector<MinionProjectile*> flying = world->FindObjectsOfType<MinionProjectile>();
    ASSERT_FALSE(flying.empty());
    EXPECT_EQ(flying.back()->damage, c.shot);
    // Releases all shots found, including any the helper's own timer fired, so the next case
    // starts with none of them in flight.
    for (MinionProjectile* shot : flying) shot->Release();
  }
}

TEST_F(MinionSceneTest, DamageFollowsGunAndUpgradeAtTheStartAndGrowsWithEachLevelUp) {
  MinionHelper* rob = StandingFreeHelper();
  ASSERT_NE(rob, nullptr);
  // The starting pistol at level 1 and no upgrades: both multipliers are 1.
  EXPECT_FLOAT_EQ(rob->DamageFinal(), rob->initialPercentage * rob->damageBase);
  EXPECT_FLOAT_EQ(rob->Damage()->TotalValue(), rob->DamageFinal());
  // Set after the helper joined and before the events, so both level-ups below use it.
  rob->levalUpPercentage = 0.25f;
  GameManager::OnLevelUp().Raise();
  GameManager::OnLevelUp().Raise();
  // Each level-up adds a quarter of the starting damage: 1 + 2 * 0.25 = 1.5. Growth on top of
  // growth would give 1.25 * 1.25 = 1.5625 and fail.
  EXPECT_FLOAT_EQ(rob->Damage()->TotalValue(), 1.5f * rob->DamageFinal());
  EXPECT_TRUE(rob->animator()->IsTriggerSet(MinionHelper::kTriggerLevelUp));
}

// The parameter is true for a completed stage and false for the gunner's death; the rest of the
// test is the same for both.
class MinionPoseTest : public MinionSceneTest, public ::testing::WithParamInterface<bool> {};

TEST_P(MinionPoseTest, AtTheEndOfTheStageTheHelperJumpsToItsPoseSpotPlaysItsPoseAndFacesBack) {
  const bool won = GetParam();
  MinionHelper* rob = StandingFreeHelper();
  ASSERT_NE(rob, nullptr);
  // A helper whose condition failed stays parked and shows nothing.
  streak().SetWinCount(0);
  // Made by hand after the win count was cleared, so this second helper fails its condition while
  // the first, already standing, keeps its place.
  auto* parkedObject = engine::Instantiate(engine::TemplateRef("Minion_Rob"), &spawner().transform());
  MinionHelper* parked = parkedObject->GetComponent<MinionHelper>();
  Step(2);
  ASSERT_FALSE(parked->Acts());
  int shots = 0;
  auto sub = rob->OnShoot.Subscribe([&] { ++shots; });

  // The events are raised directly, without finishing a stage or hurting the gunner, so nothing
  // but the helper's answer to them is tested.
  if (won)
    StageManager::OnStageCompleted().Raise();
  else
    game::PlayerHealth::OnDied().Raise();
  // Checked before any step: the helper takes on its posing state within the event itself.
  EXPECT_TRUE(rob->AnimationPose());
  // Allows about 1.3 s for the jump, and two frames more so that the landing is not missed by
  // rounding.
  Step(static_cast<int>(1.3f * 60) + 2);
  EXPECT_LT(Distance(rob->transform().position(), spawner().poseTargetPointA->transform().position()), 0.05f);
  Step(static_cast<int>(1.2f * 60));
  EXPECT_TRUE(rob->animator()->GetCurrentAnimatorStateInfo().IsName(won ? "Win" : "Lose"));
  EXPECT_GT(glm::dot(rob->transform().forward(), engine::Vector3(0, 0, -1)), 0.99f) << "facing the world's back";
  // Clears the pause flag, so that the absence of shots is owed to the pose and not to a paused
  // run.
  GameManager::SetIsPaused(false);
  Step(60);
  EXPECT_EQ(shots, 0) << "a posing helper neither turns nor shoots";
  EXPECT_FALSE(parked->AnimationPose());
  EXPECT_FLOAT_EQ(parked->transform().position().y, -15.0f);
}

INSTANTIATE_TEST_SUITE_P(WinAndLoss, MinionPoseTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Won" : "Lost"; });

// Where the shots of a standing helper land on the snake's edges.
TEST_F(MinionSceneTest, AShotStrikingTheHeadOrTailDamagesTheBodySegmentNextToIt) {
  MinionHelper* rob = StandingFreeHelper();
  ASSERT_NE(rob, nullptr);
  GameManager::Instance()->PauseGame();  // the snake holds still; no timer shots
  const std::vector<Segment*> parts = snake()->Segments();
  // With four parts the segments after the head and before the tail are two different ones,
  // indices 1 and 2. With three, both cases would hurt the same segment.
  ASSERT_GE(parts.size(), 4u);
  struct Case {
    Segment* struck;
    Segment* hurt;
  };
  for (const Case& c : {Case{parts.front(), parts[1]}, Case{parts.back(), parts[parts.size() - 2]}}) {
    rob->FireProjectile(rob->transform().position(), 3);
    MinionProjectile* shot = world->FindObjectsOfType<MinionProjectile>().back();
    const float hp = c.hurt->CurrentHP();
    // The contact is called by hand, so the test decides which part is struck and does not depend
    // on the shot's flight.
    shot->OnTriggerEnter(*c.struck->gameObject().GetComponent<engine::Collider>());
    EXPECT_FLOAT_EQ(c.hurt->CurrentHP(), hp - 3);
    EXPECT_FALSE(shot->gameObject().activeSelf()) << "back in its pool";
  }
}

TEST_F(MinionSceneTest, AShotThatFallsBelowTheGroundGoesBackToItsPoolWithTheHitEffect) {
  MinionHelper* rob = StandingFreeHelper();
  ASSERT_NE(rob, nullptr);
  // 0.01 shots a second is one every 100 s, far longer than this test runs.
  rob->shootRate = 0.01f;  // no timer shots meanwhile
  rob->followingTarget = false;
  rob->FireProjectile(rob->transform().position() + engine::Vector3(0, 0.5f, 0), 2);
  MinionProjectile* shot = world->FindObjectsOfType<MinionProjectile>().back();
  // Replaces the direction the shot was given when fired; from half a unit above the helper it now
  // goes straight down.
  shot->direction = {0, -1, 0};
  ASSERT_TRUE(StepUntil([&] { return !shot->gameObject().activeSelf(); }, 60));
  // A pooled shot is switched off and kept for the next use, so the object can still be read here
  // and must not be marked for destruction.
  EXPECT_EQ(shot->transform().parent(), &rob->transform()) << "idle under its pool's parent";
  EXPECT_FALSE(shot->gameObject().IsPendingDestroy());
  bool effect = false;
  for (engine::ParticleSystem* p : world->FindObjectsOfType<engine::ParticleSystem>())
    effect = effect || p->gameObject().name().starts_with("MinionHitVFX");
  EXPECT_TRUE(effect);
}

}  // namespace

namespace {

TEST_F(MinionSceneTest, ShotsInFlightHoldStillWithThePausedRunAndOneThatReachesNothingIsTakenBack) {
  MinionHelper* rob = StandingFreeHelper();
  ASSERT_NE(rob, nullptr);
  rob->shootRate = 0.01f;  // no timer shots meanwhile
  rob->followingTarget = false;
  Step(2);
  rob->FireProjectile(rob->transform().position() + engine::Vector3(0, 1, 0), 2);
  MinionProjectile* shot = world->FindObjectsOfType<MinionProjectile>().back();
  shot->direction = {0, 1, 0};  // upwards, where nothing is
  // One frame of flight before the pause, so the shot is held in motion and not merely before its
  // start.
  Step();
  GameManager::Instance()->PauseGame();
  const engine::Vector3 at = shot->transform().position();
  Step(30);
  // Compared exactly, without a tolerance: a paused shot must not move at all.
  EXPECT_EQ(shot->transform().position(), at);
  GameManager::Instance()->ReturnGame();
  Step(30);
  EXPECT_GT(shot->transform().position().y, at.y);
  // The limit is the shot's own lifetime in frames plus five. The frames already flown only
  // shorten the wait.
  ASSERT_TRUE(
      StepUntil([&] { return !shot->gameObject().activeSelf(); }, static_cast<int>(60 * shot->maxLifetime) + 5));
  EXPECT_EQ(shot->transform().parent(), &rob->transform()) << "back in its pool";
}

TEST_F(MinionSceneTest, TheSpawnerTurnsItsHelpersTowardsTheSnake) {
  MinionHelper* rob = StandingFreeHelper();
  ASSERT_NE(rob, nullptr);
  // The turn takes time, so the spawner gets 3 s before its direction is checked.
  Step(60 * 3);
  engine::Transform& group = spawner().transform();
  engine::Vector3 toTarget = MinionHelper::GetTargetPosition() - group.position();
  // Height is dropped from both directions, since only the turn about the vertical axis matters
  // and the target may be higher or lower than the spawner.
  toTarget.y = 0;
  engine::Vector3 facing = group.forward();
  facing.y = 0;
  // 0.95 allows about 18 degrees, which leaves room for a spawner still following a moving target.
  EXPECT_GT(glm::dot(glm::normalize(facing), glm::normalize(toTarget)), 0.95f);
  // The helper still stands on its point, which turned with the spawner.
  EXPECT_LT(Distance(rob->transform().position(), spawner().spawnTargetPointA->transform().position()), 0.3f);
}

}  // namespace
