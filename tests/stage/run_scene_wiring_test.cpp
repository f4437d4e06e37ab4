// What the "Gameplay" scene wires together beyond the run's road: the multipliers that reach the
// run, the views the camera rig switches to, the aim line, tunnels, the snake's head and its
// death bursts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "StageFixture.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/data/Resources.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/render/LineRenderer.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/Spline.hpp"
#include "engine/render/SplineContainer.hpp"
#include "game/core/CameraController.hpp"
#include "game/core/GameLayers.hpp"
#include "game/core/XPStatSO.hpp"
#include "game/data/economy/UpgradesService.hpp"
#include "game/data/save/UpgradesData.hpp"
#include "game/player/aim/AimLine.hpp"
#include "game/scenes/GameplayStage.hpp"
#include "game/snake/Segment.hpp"
#include "game/snake/SnakeController.hpp"
#include "game/snake/SnakeHeadSelector.hpp"
#include "game/stage/GameManager.hpp"
#include "game/stage/SnakePath.hpp"
#include "game/stage/Stage.hpp"
#include "game/stage/StageManager.hpp"
#include "game/stage/StagesProgression.hpp"
#include "game/stage/tunnel/TunnelBuilder.hpp"
#include "game/stage/tunnel/TunnelTrigger.hpp"
#include "game/toolkit/events/GameEventSO.hpp"
#include "game/toolkit/vfx/VFXManager.hpp"
#include "game/toolkit/vfx/VFXTypeSO.hpp"

namespace {

using game::CameraController;
using game::CameraType;
using game::GameManager;
using game::StageManager;
using game::UpgradesService;
using game::UpgradeType;

// Checks that the parts of the "Gameplay" scene are joined up, from the coin and experience
// multipliers and the camera views to the aim line, the tunnels, the snake's head and the pool of
// death effects. Scene tests save a level, build the scene and step the world, then read the
// result from the managers or from objects found in the world. The aim line and tunnel fixtures
// skip the scene and place a few objects by hand, so that expected distances can be worked out
// exactly. Parameterized tests run the same body over rows of stage levels.
class RunSceneWiringTest : public stage_tests::StageFixture {
 protected:
  void Build(int savedLevel) {
    SetSavedLevel(savedLevel);
    game::GameplayStage::Build(*world);
  }
  StageManager& stages() { return *StageManager::Instance(); }
  GameManager& gm() { return *GameManager::Instance(); }
  bool Entered() {
    return StepUntil([&] { return stages().SnakeEntranceDone(); }, 60 * 30);
  }
  // Answers None when no camera is live, so it can be polled on every step without a null check by
  // the caller.
  static CameraType LiveView() {
    const game::VirtualCameraBehaviour* live = CameraController::ActiveVirtualCamera();
    return live ? live->cameraType : CameraType::None;
  }
};

// ---- multipliers -------------------------------------------------------------------------------

struct CoinsRow {
  const char* balance;
  // Counted from 0, so 0 is the first stage.
  int stageLevel;
  float coins;
};

// Adds a row parameter to the scene fixture; the test body runs once for each CoinsRow, each time
// on a new fixture object.
class CoinsMultiplierTest : public RunSceneWiringTest, public ::testing::WithParamInterface<CoinsRow> {};

TEST_P(CoinsMultiplierTest, TheCoinsUpgradeAnswersTheRunsDifficultyRow) {
  const CoinsRow row = GetParam();
  // Chosen before Build(), so the run is created with this balance already in place.
  game::RemoteVars::balanceType = row.balance;
  Build(row.stageLevel);
  Step();
  // 7 is the default passed in, and no row expects it, so a match shows that the difficulty table
  // answered. The second check ties that answer to the run manager's own multipliers.
  EXPECT_FLOAT_EQ(UpgradesService::GetMultiplier(UpgradeType::Coins, 7), row.coins);
  EXPECT_FLOAT_EQ(UpgradesService::GetMultiplier(UpgradeType::Coins, 7), gm().GetLevelMultipliers().coinsMultiplier);
}

// The standard rows rise by 0.1 a level: level 4 gives 1 + 0.4 = 1.4 and level 19 gives 1 + 1.9 =
// 2.9. Level 45 would come to 5.5 by that rule but stays at 2.9. The harder rows are 1.2 times as
// high: 1.2 * 1.9 = 2.28 at level 9.
INSTANTIATE_TEST_SUITE_P(StagesDifficultyRows, CoinsMultiplierTest,
                         ::testing::Values(CoinsRow{"standard", 0, 1.0f}, CoinsRow{"standard", 4, 1.4f},
                                           CoinsRow{"standard", 19, 2.9f},
                                           CoinsRow{"standard", 45, 2.9f},  // past the table: its last row
                                           CoinsRow{"harder_25", 0, 1.2f}, CoinsRow{"harder_25", 9, 2.28f}));

TEST_F(RunSceneWiringTest, WithoutARunManagerTheCoinsUpgradeAnswersItsDefault) {
  Build(3);
  Step();
  // Checked first with the run manager present: 1.3 for level 3 shows that the 7 further down
  // comes from its absence and not from the table.
  ASSERT_FLOAT_EQ(UpgradesService::GetMultiplier(UpgradeType::Coins, 7), 1.3f);
  world.reset();  // the scene goes, and its run manager with it
  // The old world is already gone at this point, so the two never exist side by side.
  world = std::make_unique<engine::World>();
  engine::LogCapture log;
  EXPECT_FLOAT_EQ(UpgradesService::GetMultiplier(UpgradeType::Coins, 7), 7);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no run manager"));
}

TEST_F(RunSceneWiringTest, AnArrivingOrbAddsItsExperienceTimesTheExperienceUpgrade) {
  Build(0);
  ASSERT_TRUE(Entered());
  gm().levelsInGame = {1000000};  // no level-up in the way
  auto* upgrades = game::ProgressService::GetProgress<game::UpgradesData>();
  ASSERT_NE(upgrades, nullptr);
  upgrades->upgradesLevel = 15;  // the fifth experience step is the last one bought
  const float multiplier = UpgradesService::GetMultiplier(UpgradeType::XP, 1);
  ASSERT_FLOAT_EQ(multiplier, 1.3f);

  auto* drop = engine::Resources::Load<game::XPStatSO>("XPStat_Segment");
  auto* channel = engine::Resources::Load<game::GameEventXPStatSO>("OnDropXP");
  ASSERT_TRUE(drop && channel);
  // The experience of the whole drop: what one orb carries times the number of orbs. With 3 orbs
  // of 10 that is 30, and the upgrade makes it 30 * 1.3 = 39.
  const float raw = drop->XP() * static_cast<float>(drop->Amount());
  drop->SetPositionSpawn({0, 0, 20});
  channel->Raise(drop);
  // The wait stops a hundredth short of the goal, since a sum of separately multiplied floats need
  // not hit it exactly. The 30 steps that follow give any surplus award time to show before the
  // closer check.
  ASSERT_TRUE(StepUntil([&] { return gm().CurrentXP() >= raw * multiplier - 0.01f; }, 60 * 10));
  Step(30);
  EXPECT_NEAR(gm().CurrentXP(), raw * multiplier, 1e-3f);
}

// ---- cameras -----------------------------------------------------------------------------------

TEST_F(RunSceneWiringTest, TheHeadReachingTheGunnerShowsTheEndGameViewAndAReviveTheGameplayView) {
  Build(0);
  ASSERT_TRUE(Entered());
  EXPECT_EQ(LiveView(), CameraType::Menu) << "the controller starts on the menu view";
  game::SnakeController* snake = stages().Snake();
  snake->Motor()->SetDistance(stages().stage()->CurrentSubstage()->Path()->Path()->pathLength() - 0.05f);
  ASSERT_TRUE(StepUntil([] { return LiveView() == CameraType::EndGame; }, 60 * 2));
  engine::VirtualCamera* endGame = CameraController::GetCamera(CameraType::EndGame);
  ASSERT_NE(endGame, nullptr);
  EXPECT_EQ(endGame->priority, CameraController::ACTIVE_CAMERA_PRIORITY);

  gm().RevivePlayer();
  EXPECT_EQ(LiveView(), CameraType::Gameplay);
  // The view is handed over by priority, so the end-of-game camera has to give up the active value
  // when the gameplay camera takes it. Otherwise both would claim the screen.
  EXPECT_EQ(endGame->priority, CameraController::UNACTIVE_CAMERA_PRIORITY);
  EXPECT_EQ(CameraController::GetCamera(CameraType::Gameplay)->priority, CameraController::ACTIVE_CAMERA_PRIORITY);
}

// An aim line at the origin looking down +z, its line object a child.
class AimLineTest : public stage_tests::StageFixture {
 protected:
  void SetUp() override {
    // Runs first, because everything below is created in the fixture's world.
    StageFixture::SetUp();
    engine::GameObject* aim = world->CreateGameObject("AimLine");
    line = world->CreateGameObject("Line", &aim->transform());
    // Three different values, so a test can see that only the y scale is rewritten while x and z
    // keep 0.5 and 0.25.
    line->transform().SetLocalScale(engine::Vector3(0.5f, 1, 0.25f));
    aimLine = aim->AddComponent<game::AimLine>();
    aimLine->aimLineTransform.Reset(line);
    // The layers form a bit mask, so the layer's number is shifted to its bit. Layers without a
    // bit here do not stop the line.
    aimLine->collisionLayers = 1 << game::GameLayers::kObstacle;
  }
  // The box is 1 deep and centred on z, so its near face lies at z - 0.5: a wall at 6.5 is met at
  // 6. The wall is returned so that a test can remove it again.
  engine::GameObject* Wall(float z, int layer) {
    engine::GameObject* wall = world->CreateGameObject("Wall");
    wall->SetLayer(layer);
    wall->transform().SetPosition({0, 0, z});
    wall->AddComponent<engine::BoxCollider>(engine::Vector3(2, 2, 1));
    return wall;
  }
  engine::GameObject* line = nullptr;
  game::AimLine* aimLine = nullptr;
};

TEST_F(AimLineTest, WithNothingInReachTheLineRunsItsDefaultLength) {
  Wall(30, game::GameLayers::kObstacle);  // beyond reach
  Step(2);
  // With nothing in the way the reach is 10. The line object sits at that distance on z, and its y
  // scale is twice the reach, 20.
  EXPECT_EQ(line->transform().localScale(), engine::Vector3(0.5f, 20, 0.25f));
  EXPECT_EQ(line->transform().localPosition(), engine::Vector3(0, 0, 10));
}

TEST_F(AimLineTest, TheLineStopsAtTheFirstObstacleButNotAtOtherLayers) {
  // This wall is the nearer one, with its face at 2.5, so a line that ignored the layer mask would
  // stop there instead of at 6.
  Wall(3, game::GameLayers::kSnake);
  engine::GameObject* wall = Wall(6.5f, game::GameLayers::kObstacle);
  Step(2);
  EXPECT_NEAR(line->transform().localPosition().z, 6, 1e-3f) << "the near face of the obstacle";
  // Twice the reach again: 2 * 6 = 12.
  EXPECT_NEAR(line->transform().localScale().y, 12, 1e-3f);
  EXPECT_FLOAT_EQ(line->transform().localScale().x, 0.5f);
  // Removed right away rather than by a step, so the single step below already measures without
  // it.
  world->DestroyImmediate(wall);
  Step();
  EXPECT_NEAR(line->transform().localPosition().z, 10, 1e-3f) << "the obstacle gone, full reach again";
}

TEST_F(AimLineTest, ToggleHidesAndShowsTheLineWhileTheReachKeepsUpdating) {
  Step();
  ASSERT_TRUE(line->activeSelf());
  // The return value is the new state: false once the line is hidden, true once it shows again.
  EXPECT_FALSE(aimLine->ToggleAimLine());
  EXPECT_FALSE(line->activeSelf());
  // Placed while the line is hidden, with its near face at 4.5 - 0.5 = 4. The reach must be
  // updated even though the line object is inactive.
  Wall(4.5f, game::GameLayers::kObstacle);
  Step();
  EXPECT_NEAR(line->transform().localPosition().z, 4, 1e-3f) << "hidden, the line still follows the obstacles";
  EXPECT_TRUE(aimLine->ToggleAimLine());
  EXPECT_TRUE(line->activeSelf());
}

TEST_F(RunSceneWiringTest, TheGunnersAimLineStopsAtAStageObstacleInItsWay) {
  Build(0);
  Step(2);
  const std::vector<engine::GameObject*> players = world->FindGameObjectsWithTag("Player");
  ASSERT_EQ(players.size(), 1u);
  engine::GameObject* gunner = players.front();
  auto* aimLine = gunner->GetComponentInChildren<game::AimLine>();
  ASSERT_NE(aimLine, nullptr);
  ASSERT_NE(aimLine->aimLineTransform.Get(), nullptr);
  engine::Transform* line = &aimLine->aimLineTransform->transform();
  EXPECT_NEAR(line->localPosition().z, aimLine->defaultLength, 1e-3f);
  // A stage obstacle straight ahead, closer than the line's reach.
  engine::GameObject* obstacle = nullptr;
  // Keeps the last tagged object that has a box collider. Which one it is does not matter, since
  // it is moved in front of the gunner anyway.
  for (engine::GameObject* o : world->FindGameObjectsWithTag("Obstacle"))
    if (o->GetComponent<engine::BoxCollider>()) obstacle = o;
  ASSERT_NE(obstacle, nullptr);
  const engine::Vector3 from = aimLine->transform().position();
  // Takes the gunner's own x so that it stands straight ahead. Its centre is 5 away and the line
  // is expected to end at 4.5, the near face.
  obstacle->transform().SetPosition({from.x, 1, from.z + 5});
  Step(2);
  EXPECT_NEAR(line->localPosition().z, 4.5f, 1e-2f);
  // Its world ends: from the gun's foot to the obstacle's face.
  const std::vector<engine::Vector3> ends = line->gameObject().GetComponent<engine::LineRenderer>()->WorldPositions();
  ASSERT_EQ(ends.size(), 2u);
  EXPECT_NEAR(glm::distance(ends[0], from), 0, 1e-3f);
  EXPECT_NEAR(glm::distance(ends[1], from + engine::Vector3(0, 0, 4.5f)), 0, 1e-2f);
}

// ---- tunnels -----------------------------------------------------------------------------------

TEST_F(RunSceneWiringTest, AStagesTunnelIsLaidAlongItsSubstagesPathAsObstacles) {
  Build(2);  // the third stage's second substage runs through a tunnel
  Step();
  const std::vector<game::Substage*> substages = stages().stage()->Substages();
  ASSERT_EQ(substages.size(), 2u);
  // The argument includes inactive objects. The second substage is still switched off here, as the
  // last check shows, so a search of active objects alone would miss its builder.
  auto* builder = substages[1]->gameObject().GetComponentInChildren<game::TunnelBuilder>(true);
  ASSERT_NE(builder, nullptr);
  ASSERT_GT(builder->tunnelSize, 0);
  const std::vector<engine::Transform*> pieces = builder->transform().ChildrenCopy();
  ASSERT_EQ(static_cast<int>(pieces.size()), builder->tunnelSize);
  const std::shared_ptr<const game::DotsPath> path = substages[1]->Path()->SharedPath();
  for (std::size_t k = 0; k < pieces.size(); ++k) {
    EXPECT_TRUE(pieces[k]->gameObject().CompareTag("Obstacle"));
    game::PathElement probe(path, nullptr);
    // The probe finds each place independently of the builder: piece k belongs k / kPiecesPerUnit
    // beyond the start distance. The cast keeps this from becoming an integer division, which
    // could put neighbouring pieces on one spot.
    probe.SetDistanceInPath(builder->startDistance + static_cast<float>(k) / game::TunnelBuilder::kPiecesPerUnit);
    const engine::Vector3 at = pieces[k]->position();
    // Only x and z are compared, so the height of a piece is left open.
    EXPECT_NEAR(at.x, probe.cachedPosition().x, 1e-3f) << "piece " << k;
    EXPECT_NEAR(at.z, probe.cachedPosition().z, 1e-3f) << "piece " << k;
  }
  EXPECT_FALSE(substages[1]->gameObject().activeInHierarchy()) << "the tunnel waits with its substage";
}

// A tunnel builder on a substage with a straight path along +z.
class TunnelTest : public stage_tests::StageFixture {
 protected:
  void SetUp() override {
    StageFixture::SetUp();
    // The path and the tunnel row are both children of the substage, which is the link between
    // them: a builder with no substage above it lays nothing.
    engine::GameObject* sub = world->CreateGameObject("Substage");
    sub->AddComponent<game::Substage>();
    engine::GameObject* pathObject = world->CreateGameObject("Path", &sub->transform());
    // A straight line up the z axis from 0, so a distance along the path is also the z of that
    // point and can be compared directly.
    pathObject->AddComponent<engine::SplineContainer>(engine::Spline({{0, 0, 0}, {0, 0, 10}, {0, 0, 20}, {0, 0, 30}}));
    pathObject->AddComponent<game::SnakePath>();
    engine::GameObject* row = world->CreateGameObject("Tunnel", &sub->transform());
    builder = row->AddComponent<game::TunnelBuilder>();
  }
  // Returns a copy, so the list does not change under a test that rebuilds the row or adds a
  // child.
  std::vector<engine::Transform*> Pieces() const { return builder->transform().ChildrenCopy(); }
  game::TunnelBuilder* builder = nullptr;
};

TEST_F(TunnelTest, PiecesStandOneInTwoPointSixPathUnitsApartFromTheStartDistance) {
  builder->startDistance = 10;
  builder->tunnelSize = 3;
  builder->BuildTunnel();
  const std::vector<engine::Transform*> pieces = Pieces();
  ASSERT_EQ(pieces.size(), 3u);
  // At 2.6 pieces to a unit the spacing is 1 / 2.6 = 0.385, which gives 10, 10.385 and 10.769.
  const float expected[] = {10, 10.385f, 10.769f};
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(pieces[static_cast<std::size_t>(k)]->position().z, expected[k], 2e-3f);
  // Rebuilding replaces the row rather than adding to it; size 0 clears it.
  builder->BuildTunnel();
  // Counted without a step in between, so the old pieces must leave the row during BuildTunnel()
  // itself. If they were only marked for later removal, there would be 6 here.
  EXPECT_EQ(Pieces().size(), 3u);
  builder->tunnelSize = 0;
  builder->BuildTunnel();
  EXPECT_TRUE(Pieces().empty());
}

TEST_F(TunnelTest, TaggingGivesEveryDirectChildTheObstacleTag) {
  builder->tunnelSize = 2;
  builder->BuildTunnel();
  // A child that the builder did not lay shows that tagging goes by parentage and not by what
  // BuildTunnel() created.
  engine::GameObject* loose = world->CreateGameObject("Loose", &builder->transform());
  builder->TagChildren();
  for (engine::Transform* child : Pieces())
    EXPECT_TRUE(child->gameObject().CompareTag("Obstacle")) << child->gameObject().name();
  EXPECT_TRUE(loose->CompareTag("Obstacle"));
}

TEST_F(TunnelTest, WithoutASubstageNothingIsLaid) {
  engine::GameObject* orphan = world->CreateGameObject("Orphan");
  auto* lone = orphan->AddComponent<game::TunnelBuilder>();
  // A size above 0 makes sure that the empty row is due to the missing substage and not to a
  // tunnel of no length.
  lone->tunnelSize = 4;
  lone->BuildTunnel();
  EXPECT_TRUE(orphan->transform().children().empty());
}

TEST_F(TunnelTest, APieceTakesOneOfItsLooksWhenItStartsAndKeepsItsOwnWithoutAny) {
  builder->tunnelSize = 6;
  builder->BuildTunnel();
  // The look is taken when a piece starts, so the pieces need one step before their material is
  // read.
  Step();
  for (engine::Transform* piece : Pieces()) {
    auto* trigger = piece->gameObject().GetComponent<game::TunnelTrigger>();
    ASSERT_NE(trigger, nullptr);
    ASSERT_FALSE(trigger->materials.empty());
    const engine::MaterialPtr look = trigger->visualToChange->sharedMaterial();
    // The test does not depend on which look is picked, only on its being one of the piece's own.
    // Pointers are compared, so the renderer must share the listed material and not use a copy.
    EXPECT_NE(std::find(trigger->materials.begin(), trigger->materials.end(), look), trigger->materials.end());
  }
  engine::GameObject* bare = world->CreateGameObject("Bare");
  auto* renderer = bare->AddComponent<engine::MeshRenderer>();
  const engine::MaterialPtr own = engine::Material::Create(nullptr, "Own");
  renderer->SetSharedMaterial(own);
  auto* trigger = bare->AddComponent<game::TunnelTrigger>();
  // This trigger is given a renderer but no materials, so its start has nothing to pick from and
  // must leave the renderer's material in place.
  trigger->visualToChange.Reset(renderer);
  Step();
  EXPECT_EQ(renderer->sharedMaterial(), own);
}

// ---- the snake's looks --------------------------------------------------------------------------

struct HeadRow {
  int stageLevel;
  const char* head;
};

class SnakeHeadTest : public RunSceneWiringTest, public ::testing::WithParamInterface<HeadRow> {};

TEST_P(SnakeHeadTest, TheHeadShownIsTheCampaignsHeadForTheStage) {
  Build(GetParam().stageLevel);
  // The snake is not there yet when Build() returns, so the test steps until it has been spawned.
  ASSERT_TRUE(StepUntil([&] { return stages().Snake() != nullptr; }, 60));
  Step();
  auto* selector = stages().Snake()->head->GetComponent<game::SnakeHeadSelector>();
  ASSERT_NE(selector, nullptr);
  ASSERT_EQ(selector->heads.size(), 3u);
  // Goes through all three models, so a second head left visible fails just like a wrong one.
  for (const auto& model : selector->heads)
    EXPECT_EQ(model->activeSelf(), model->name() == GetParam().head) << model->name();
  engine::Animator* animator = stages().Snake()->head->Anim();
  ASSERT_NE(animator, nullptr);
  EXPECT_EQ(animator->gameObject().name(), GetParam().head) << "the shown head's animator moves it";
  EXPECT_TRUE(animator->hasController());
}

// The rows sit on the edges of the bands: levels 0 and 9 share a head, 10 and 19 share the next,
// and at 20 the first one returns.
INSTANTIATE_TEST_SUITE_P(Campaign, SnakeHeadTest,
                         ::testing::Values(HeadRow{0, "Head_1"}, HeadRow{9, "Head_1"}, HeadRow{10, "Head_2"},
                                           HeadRow{19, "Head_2"}, HeadRow{20, "Head_1"}));

TEST_F(RunSceneWiringTest, TheHeadsAttackAnimationReachesWhateverStandsInTheSnakesWay) {
  Build(0);
  ASSERT_TRUE(StepUntil([&] { return stages().Snake() != nullptr; }, 60));
  Step();
  game::SnakeController* snake = stages().Snake();
  engine::Animator* head = snake->head->Anim();
  ASSERT_NE(head, nullptr);
  // The first attack is played with no handler set, so the relay has to cope with an empty
  // callback.
  head->SetTrigger("Attack");
  Step(60);  // nothing listens yet: the event goes nowhere
  int hits = 0;
  snake->EmmitBarrierParticle = [&] { ++hits; };
  head->SetTrigger("Attack");
  Step(60);
  EXPECT_EQ(hits, 1) << "one attack, one relayed event";
  // The handler refers to the local counter, and the snake outlives this test body, so the
  // callback is cleared before the counter goes away.
  snake->EmmitBarrierParticle = nullptr;
}

TEST_F(RunSceneWiringTest, ABasicSegmentsDeathBurstComesFromItsPool) {
  Build(0);
  ASSERT_TRUE(Entered());
  auto* kind = engine::Resources::Load<game::VFXTypeSO>("SegmentDeathVFX");
  game::VFXManager::Pool* pool = game::VFXManager::PoolOf(kind);
  ASSERT_NE(pool, nullptr);
  // The size before the death is kept to tell later whether the burst was reused or newly made.
  const int created = pool->CurrentCount();
  ASSERT_EQ(pool->IdleCount(), created) << "nothing handed out before a death";
  game::Segment* victim = nullptr;
  // Looks for a basic body segment only, because other kinds may carry another effect and would
  // leave this pool untouched.
  for (game::Segment* s : stages().Snake()->Segments())
    if (!s->IsEdge() && s->GetSegmentType() == game::SegmentType::BODY_BASIC) victim = s;
  ASSERT_NE(victim, nullptr);
  ASSERT_EQ(victim->VfxDeath(), kind);
  victim->ModifyHealth(-1e9f, game::TypeFeedback::Damage);
  EXPECT_TRUE(victim->IsDead());
  // The objects in use are the total minus the idle ones: 0 before the death, 1 after it. The
  // unchanged total in the next check shows that the pool had one in stock.
  EXPECT_EQ(pool->CurrentCount() - pool->IdleCount(), 1) << "one burst taken from the pool";
  EXPECT_EQ(pool->CurrentCount(), created) << "no new effect object made";
}

}  // namespace
