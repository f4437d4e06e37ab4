// The air strike: the offer's hysteresis, the sweep's damage and its faults.
#include <gtest/gtest.h>

#include "HazardsFixture.hpp"
#include "engine/core/Log.hpp"
#include "game/scenes/GameplayStage.hpp"
#include "game/scenes/HazardsScene.hpp"
#include "game/snake/Segment.hpp"
#include "game/snake/SnakeMotor.hpp"
#include "game/stage/Stage.hpp"
#include "game/stage/StageManager.hpp"
#include "game/stage/hazards/AirStrikeBehaviour.hpp"
#include "game/stage/hazards/AirStrikeDamageArea.hpp"
#include "game/stage/hazards/BarricadeBuilder.hpp"
#include "game/stage/hazards/BreakableObject.hpp"

namespace {

using engine::Vector3;
using game::AirStrikeBehaviour;
using game::GameManager;
using game::Segment;

// Checks the air strike, the moment it is offered, and what barricade builders leave behind. The
// strike cases launch on a built hazards scene, step the world past the wind-up and the sweep,
// then compare hit points and flags with values read beforehand. The offer case places the snake
// along its path by hand and reads the offer one frame later. The barricade cases set a static
// advert hook, which their teardown clears again.
class AirStrikeTest : public hazards_tests::HazardsFixture {
 protected:
  // The base set-up has to come first, since it makes the world that the scene and the snake are
  // built in. A failed ASSERT here also keeps the test body from running, so the tests use both
  // pointers without checking them again.
  void SetUp() override {
    HazardsFixture::SetUp();
    game::HazardsScene::Build(*world);
    strike = AirStrikeBehaviour::Instance();
    ASSERT_NE(strike, nullptr);
    ASSERT_NE(strike->damageArea.Get(), nullptr);
    // At the helper's default speed the snake all but stands still, four bodies long, with its
    // head halfway along the 60-unit path.
    snake = Snake(4, 30);
    ASSERT_NE(snake, nullptr);
    // The total is read back after the new base is set, so each body starts exactly full. The test
    // of the second launch counts on that when it works out the health left from the total alone.
    for (Segment* s : snake->OnlyBodySegments()) {
      s->SetBaseHp(1000);
      s->SetCurrentHP(s->TotalHp());
    }
    Step();
  }
  // Runs one whole strike: the wind-up, the sweep and a little more.
  void Sweep() { Seconds(AirStrikeBehaviour::kWindUpSeconds + AirStrikeBehaviour::kSweepSeconds + 0.3f); }

  AirStrikeBehaviour* strike = nullptr;
  game::SnakeController* snake = nullptr;
};

TEST_F(AirStrikeTest, TheSweepTakesItsShareOfEachSegmentOnceAndKillsTheBatsItMeets) {
  // Speed 0 keeps the bat where it is placed, to one side of the snake's line, with the crate on
  // the other side.
  game::EnemyBehaviour* bat = Bat({3, 1.5f, 20}, 0);
  game::BreakableObject* crate = Make("Crate", {-4, 0, 15})->GetComponent<game::BreakableObject>();
  Step();
  // Healths are noted before the launch, so each loss below is a plain difference for the same
  // segment.
  const std::vector<Segment*> bodies = snake->OnlyBodySegments();
  std::vector<float> before;
  for (Segment* s : bodies) before.push_back(s->CurrentHP());
  const Vector3 home = strike->damageArea->transform().position();

  strike->LaunchAirAttack();
  EXPECT_EQ(strike->CountAirStrike(), 1);
  // 1.9 seconds is 114 frames at 60 a second, which must still fall inside the wind-up.
  Seconds(1.9f);
  EXPECT_FLOAT_EQ(bodies.front()->CurrentHP(), before.front()) << "nothing before the wind-up ends";
  // This steps a full strike's length on top of the 1.9 seconds already run, so the strike is
  // certainly over when the results are read.
  Sweep();
  // The share is taken of the total, not of the health left. Damage dealt per scale would show
  // here as several shares.
  for (std::size_t i = 0; i < bodies.size(); ++i)
    EXPECT_FLOAT_EQ(before[i] - bodies[i]->CurrentHP(), strike->damageMultiplier * bodies[i]->TotalHp())
        << "segment " << i << ": one share, though all eight of its scales were touched";
  EXPECT_EQ(strike->damageArea->SegmentsHit().size(), snake->Segments().size()) << "head and tail are listed too";
  EXPECT_TRUE(bat->IsDead());
  EXPECT_TRUE(crate->IsBroken());
  EXPECT_FALSE(strike->damageArea->CanDamage);
  EXPECT_EQ(strike->damageArea->transform().position(), home) << "the volume goes back for the next strike";
  EXPECT_FALSE(strike->IsStriking());
}

// The sweep runs in full here as well, so the dead bat shows that the volume did pass and that
// only the snake was left out.
TEST_F(AirStrikeTest, DuringALevelUpTheSweepSparesTheSnakeButStillKillsBats) {
  game::EnemyBehaviour* bat = Bat({3, 1.5f, 20}, 0);
  GameManager* gm = GameManager::Instance();
  gm->levelUpEffectDuration = 0.01f;
  gm->LevelUp();
  // Without this the test could pass for the wrong reason, with the sweep hitting nothing because
  // the level-up had never begun.
  ASSERT_TRUE(GameManager::IsEvolving());
  const float hp = snake->OnlyBodySegments().front()->CurrentHP();
  strike->LaunchAirAttack();
  Sweep();
  EXPECT_FLOAT_EQ(snake->OnlyBodySegments().front()->CurrentHP(), hp);
  EXPECT_TRUE(bat->IsDead());
}

TEST_F(AirStrikeTest, ASecondLaunchWhileOneRunsIsIgnored) {
  strike->LaunchAirAttack();
  // By now the first strike has left its wind-up or is close to it, so the second launch falls in
  // the middle of a running one.
  Seconds(2.5f);
  engine::LogCapture log;
  strike->LaunchAirAttack();
  EXPECT_TRUE(log.Contains("a strike is already under way"));
  EXPECT_EQ(strike->CountAirStrike(), 1);
  const std::vector<Segment*> bodies = snake->OnlyBodySegments();
  const float full = bodies.front()->TotalHp();
  Sweep();
  // The bodies started full, so one hit leaves the total times one minus the multiplier. With a
  // total of 1000 and a multiplier of, say, 0.2, that is 800, where two hits would leave 600.
  EXPECT_FLOAT_EQ(bodies.front()->CurrentHP(), full * (1 - strike->damageMultiplier)) << "hit once, not twice";
  strike->LaunchAirAttack();
  EXPECT_EQ(strike->CountAirStrike(), 2) << "a new strike once the first is over";
}

TEST_F(AirStrikeTest, TheStrikeLeavesThePauseAsItFindsItAndUnpausesNothingItDidNotPause) {
  struct Case {
    const char* what;
    bool pausedAtLaunch;
    bool pausedDuring;
    bool pausedAfter;
  };
  // The second row also proves that a strike runs on under a pause: it gets the same number of
  // frames as the others and must be over by then.
  for (const Case& c : {Case{"never paused", false, false, false}, Case{"launched while paused", true, true, true},
                        Case{"the gunner died during the sweep", false, true, true}}) {
    SCOPED_TRACE(c.what);
    GameManager::SetIsPaused(c.pausedAtLaunch);
    strike->LaunchAirAttack();
    Seconds(2.5f);
    if (c.pausedDuring) GameManager::SetIsPaused(true);
    Sweep();
    EXPECT_FALSE(strike->IsStriking());
    EXPECT_EQ(GameManager::IsPaused(), c.pausedAfter);
    // The flag is static, so it is cleared before the next row sets its own starting state.
    GameManager::SetIsPaused(false);
  }
}

// The offer, watched on the Gameplay scene's own stage.
class AirStrikeOfferTest : public stage_tests::StageFixture {};

TEST_F(AirStrikeOfferTest, TheOfferSwitchesOnAtTheEnableDistanceAndOffOnlyBelowTheOffset) {
  // The level is saved before the stage is built, and LevelReached() below confirms that it is
  // enough for the strike.
  SetSavedLevel(2);
  game::GameplayStage::Build(*world);
  auto* stages = game::StageManager::Instance();
  // Waits up to 1800 frames, or 30 seconds, for the snake's entrance, so that the distances set
  // below are not mixed up with it.
  ASSERT_TRUE(StepUntil([&] { return stages->SnakeEntranceDone(); }, 60 * 30));
  AirStrikeBehaviour* strike = AirStrikeBehaviour::Instance();
  ASSERT_NE(strike, nullptr);
  ASSERT_TRUE(strike->LevelReached());
  game::SnakePath* path = stages->stage()->CurrentSubstage()->Path();
  // The offer comes on at 40 and goes off below 40 - 5 = 35. Between the two it keeps the state it
  // had.
  path->AirStrikeEnableDistance = 40;
  path->AirStrikeDisableOffset = 5;
  game::SnakeMotor* motor = stages->Snake()->Motor();
  GameManager::SetIsPaused(true);  // the snake holds still; the watch goes on
  struct Step_ {
    float distance;
    bool offer;
  };
  // The order of the rows matters, as each starts from the state the last one left. 36 and 35 stay
  // on because 40 switched the offer on, while 38, inside the same band, stays off because 34.9
  // switched it off.
  for (const Step_& s : {Step_{39.9f, false}, Step_{40, true}, Step_{36, true}, Step_{35, true}, Step_{34.9f, false},
                         Step_{38, false}, Step_{40.5f, true}}) {
    motor->SetDistance(s.distance);
    Step();
    EXPECT_EQ(strike->OfferEnabled(), s.offer) << s.distance;
  }
  // With the limit of one reached, the offer is not raised again.
  strike->LaunchAirAttack();
  // The snake still stands at 40.5, where the offer would otherwise be on, so both checks show the
  // limit at work: at once, and after another frame of the watch.
  EXPECT_FALSE(strike->OfferEnabled());
  Step();
  EXPECT_FALSE(strike->OfferEnabled());
  // A substage that ends freezes the watch.
  game::StageManager::OnSubstageCompleted().Raise();
}

// Barricade builders, which in this game only ever clear what stands under them.
class BarricadeTest : public hazards_tests::HazardsFixture {
 protected:
  // Builds a substage with a path and a builder under it, then switches the builder on last, so
  // that it finds its path, the child placed in the editor and the advert hook all in place.
  game::BarricadeBuilder* Builder(int savedLevel, bool rewardedReady) {
    SetSavedLevel(savedLevel);
    // The flag is captured by value because the hook is static and is called after this parameter
    // has gone.
    game::BarricadeBuilder::hasRV = [rewardedReady] { return rewardedReady; };
    engine::GameObject* substage = world->CreateGameObject("Substage");
    substage->AddComponent<game::Substage>();
    engine::GameObject* pathObject = world->CreateGameObject("Path", &substage->transform());
    auto* spline = pathObject->AddComponent<engine::SplineContainer>();
    spline->spline = engine::Spline(std::vector<Vector3>{{0, 0, 60}, {0, 0, 0}});
    pathObject->AddComponent<game::SnakePath>()->spline.Reset(spline);
    engine::GameObject* builderObject = world->CreateGameObject("Builder", &substage->transform());
    builderObject->SetActive(false);
    world->CreateGameObject("Placed in the editor", &builderObject->transform());
    auto* builder = builderObject->AddComponent<game::BarricadeBuilder>();
    builderObject->SetActive(true);
    return builder;
  }
  void TearDown() override {
    // A hook left set would carry its answer into later tests in the same process.
    game::BarricadeBuilder::hasRV = nullptr;
    HazardsFixture::TearDown();
  }
};

TEST_F(BarricadeTest, ABarricadeIsBuiltFromTheConfiguredStageWithAnAdvertReadyAndRemovesItselfBeforeItIsDrawn) {
  struct Case {
    int level;
    bool advert;
    bool built;
  };
  // Level 2 is the first that builds, and level 5 shows that a high level is not enough without an
  // advert.
  for (const Case& c : {Case{0, true, false}, Case{1, true, false}, Case{2, true, true}, Case{5, false, false}}) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << ", advert " << c.advert);
    game::BarricadeBuilder* builder = Builder(c.level, c.advert);
    // No frame has passed yet. The count of 0 in the rows that build nothing shows that the
    // editor's child is cleared there too, and the 1 is the new barricade alone.
    ASSERT_EQ(builder->transform().childCount(), c.built ? 1u : 0u) << "whatever was under it is gone at once";
    if (c.built) {
      engine::Transform* barricade = builder->transform().children().front();
      EXPECT_EQ(barricade->gameObject().name(), "Barricade");
      EXPECT_NEAR(barricade->position().z, 30, 0.05f) << "30 along a path that starts at z = 60";
      EXPECT_FLOAT_EQ(builder->getBarrierPosition(), 30);
      // A reference that reads null once its object is destroyed is needed here, since the raw
      // pointer would dangle after the step.
      engine::Ref<engine::GameObject> made(&barricade->gameObject());
      Step();
      EXPECT_EQ(made.Get(), nullptr) << "gone at the end of its first frame";
    }
  }
}

}  // namespace
