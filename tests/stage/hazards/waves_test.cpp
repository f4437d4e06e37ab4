// Bat waves: random timed waves, scripted waves with sub-waves, and the campaigns that place them.
#include <gtest/gtest.h>

#include <algorithm>

#include "HazardsFixture.hpp"
#include "engine/core/Log.hpp"
#include "game/data/remote/RemoteVars.hpp"
#include "game/scenes/GameplayStage.hpp"
#include "game/stage/Stage.hpp"
#include "game/stage/StageManager.hpp"
#include "game/stage/enemies/EnemiesWave.hpp"
#include "game/stage/enemies/EnemiesWavesGroup.hpp"
#include "game/stage/enemies/Wave.hpp"

namespace {

using engine::Vector3;
using game::EnemiesWave;
using game::EnemiesWavesGroup;
using game::EnemyBehaviour;
using game::GameManager;

// Both groups of tests below build on this fixture: the hand-built waves use it directly, and the
// campaign tests inherit it for the bat count.
class WavesTest : public hazards_tests::HazardsFixture {
 protected:
  // The bat is made at its place first and hung under the parent afterwards; the tests give that
  // place as a scene position.
  EnemyBehaviour* BatUnder(engine::GameObject& parent, const Vector3& at, float speed = 3) {
    EnemyBehaviour* bat = Bat(at, speed);
    bat->transform().SetParent(&parent.transform(), true);
    return bat;
  }
  int LiveBats() {
    int n = 0;
    for (EnemyBehaviour* b : world->FindObjectsOfType<EnemyBehaviour>())
      if (!b->IsDead()) ++n;
    return n;
  }
};

TEST_F(WavesTest, TheIntervalIsDrawnBetweenTheEndsInEitherOrder) {
  auto* group = world->CreateGameObject("Group")->AddComponent<EnemiesWavesGroup>();
  // The larger end comes first on purpose: a draw that took the first number as the lower bound
  // would be caught by the limits checked below.
  group->spawnIntervalRange = {10, 5};
  // Both start on the wrong side of the range, so the very first draw replaces them.
  float lo = 100, hi = 0;
  for (int i = 0; i < 500; ++i) {
    const float v = group->RandomIntervalBetweenRange();
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  EXPECT_GE(lo, 5);
  EXPECT_LE(hi, 10);
  // Touching both ends shows that the whole range is used. With an even draw, 500 values all
  // missing the lowest tenth (5 to 5.5) has a chance of 0.9 to the power 500, which is practically
  // nil.
  EXPECT_LT(lo, 5.5f);
  EXPECT_GT(hi, 9.5f);
}

TEST_F(WavesTest, ARandomGroupSpawnsCopiesOnItsFirstUnfrozenFrameAndWrapsLooseBats) {
  engine::GameObject* groupObject = world->CreateGameObject("Group");
  auto* group = groupObject->AddComponent<EnemiesWavesGroup>();
  // Equal ends leave nothing to chance: the interval is 4 s, which the wait of 4.05 s further down
  // relies on.
  group->spawnIntervalRange = {4, 4};
  engine::GameObject* waveObject = world->CreateGameObject("Pair", &groupObject->transform());
  waveObject->AddComponent<EnemiesWave>();
  EnemyBehaviour* left = BatUnder(*waveObject, {-6, 1.5f, 30});
  BatUnder(*waveObject, {6, 1.5f, 30});
  // This bat hangs directly under the group and not under a wave, so the group has to make a wave
  // for it.
  EnemyBehaviour* loose = BatUnder(*groupObject, {0, 1.5f, 34});
  int spawns = 0;
  group->OnWaveSpawned.Add([&] { ++spawns; });

  // The pause is set before the first step, so the group has not had a single unfrozen frame when
  // the 30 frames end.
  GameManager::SetIsPaused(true);
  Step(30);
  EXPECT_EQ(spawns, 0) << "frozen while paused: the timer does not advance";
  GameManager::SetIsPaused(false);
  Step();
  EXPECT_EQ(spawns, 1) << "the first unfrozen frame spawns";
  // One wave was built by hand and the other is the wrapper made for the loose bat.
  ASSERT_EQ(group->Waves().size(), 2u);
  EXPECT_EQ(loose->transform().parent()->gameObject().name(), "Wave_SingleEnemy");
  EXPECT_NEAR(loose->transform().position().z, 34, 1e-4f) << "wrapped with its place kept";
  Step();
  EXPECT_FALSE(left->gameObject().activeSelf()) << "templates are kept inactive";
  EXPECT_FALSE(loose->gameObject().activeSelf());

  EnemiesWave* first = group->LastSpawnedWave();
  ASSERT_NE(first, nullptr);
  // Held by value: the wave's own list shrinks when a copy dies, while this one keeps the size
  // from before the death.
  const std::vector<EnemyBehaviour*> copies = first->CurrentActiveEnemies();
  ASSERT_EQ(copies.size(), first->Enemies().size());
  for (EnemyBehaviour* c : copies) {
    EXPECT_TRUE(c->gameObject().activeInHierarchy());
    EXPECT_EQ(c->transform().parent(), nullptr) << "copies stand at the top of the scene";
    EXPECT_EQ(c->CurrentHealth(), c->TotalHp());
  }

  // A copy that dies leaves its wave's list; the template stays and spawns again.
  copies.front()->TakeDamage(-1e6f, false, false);
  EXPECT_EQ(first->CurrentActiveEnemies().size(), copies.size() - 1);
  // With the one step taken since the first spawn this is just past 4 s and far from 8 s, so
  // exactly one more spawn fits.
  Seconds(4.05f);
  EXPECT_EQ(spawns, 2) << "the next spawn comes one interval later";
  int spawnedBy = 0;
  for (EnemiesWave* w : group->Waves()) spawnedBy += static_cast<int>(w->CurrentActiveEnemies().size());
  // Holds whichever wave each draw picked. If the pair came first and the single bat second, it is
  // 2 - 1 + 1 = 2 living copies.
  EXPECT_EQ(spawnedBy,
            static_cast<int>(copies.size()) - 1 + static_cast<int>(group->LastSpawnedWave()->Enemies().size()));
}

TEST_F(WavesTest, SubWavesAreReleasedAfterTheSumOfTheirDelaysAndAMissingOneIsSkipped) {
  // Built within one frame: the wave starts (and its clock with it) on the next.
  engine::GameObject* waveObject = world->CreateGameObject("Wave");
  auto* wave = waveObject->AddComponent<game::Wave>();
  std::vector<EnemyBehaviour*> bats;
  for (float delay : {2.0f, 0.0f, 3.0f}) {
    game::SubWave* sub = wave->CreateSubWave();
    EnemyBehaviour* bat = BatUnder(sub->gameObject(), {-6 + 3 * static_cast<float>(bats.size()), 1.5f, 30});
    // Movement is switched off by hand, so finding it enabled later is the sign that the wave has
    // released this bat.
    bat->GetComponent<game::MovementBehaviour>()->SetEnabled(false);
    sub->GetEnemies();
    wave->subWaves.push_back({delay, engine::Ref<game::SubWave>(sub)});
    bats.push_back(bat);
  }
  // The list is now 2, 5 (missing), 0, 3. The delay of the missing entry must not count: if it
  // did, the second bat would leave at 7 s and the third at 10 s, instead of at 2 s and 5 s.
  wave->subWaves.insert(wave->subWaves.begin() + 1, game::SubWaveData{5, nullptr});
  engine::LogCapture log;
  // The scripted wave does not look at the pause flag.
  GameManager::SetIsPaused(true);
  // The index counts bats, not entries of subWaves, so the missing entry does not shift it.
  auto flying = [&](int i) {
    return bats[static_cast<std::size_t>(i)]->GetComponent<game::MovementBehaviour>()->enabled();
  };
  // The checks stand 0.1 s either side of each release: at 1.9 and 2.1 s, then at 4.9 and 5.1 s.
  Seconds(1.9f);
  EXPECT_FALSE(flying(0));
  Seconds(0.2f);
  EXPECT_TRUE(flying(0)) << "2 s";
  EXPECT_TRUE(flying(1)) << "2 s too: a delay of 0";
  EXPECT_FALSE(flying(2));
  EXPECT_TRUE(log.Contains("SubWave missing in Wave!"));
  Seconds(2.8f);
  EXPECT_FALSE(flying(2));
  Seconds(0.2f);
  EXPECT_TRUE(flying(2)) << "5 s";

  // Released bats fly from where they stood when they started, once the run goes on.
  GameManager::SetIsPaused(false);
  const float z = bats[0]->transform().position().z;
  Step(10);
  EXPECT_LT(bats[0]->transform().position().z, z);
}

TEST_F(WavesTest, AWaveWithoutSubWavesReleasesAllItsBatsAtOnceAndReportsAnEmptyOne) {
  engine::GameObject* waveObject = world->CreateGameObject("Wave");
  // The object stays inactive until its bat is in place, so the wave does not start on a
  // half-built hierarchy and find nothing.
  waveObject->SetActive(false);
  waveObject->AddComponent<game::Wave>();
  EnemyBehaviour* bat = BatUnder(*waveObject, {0, 1.5f, 30});
  bat->GetComponent<game::MovementBehaviour>()->SetEnabled(false);
  waveObject->SetActive(true);
  Step();
  EXPECT_TRUE(bat->GetComponent<game::MovementBehaviour>()->enabled());

  // The capture begins after the first wave has run, so the message must come from the empty one.
  engine::LogCapture log;
  world->CreateGameObject("Empty")->AddComponent<game::Wave>();
  Step();
  EXPECT_TRUE(log.Contains("Enemies not found in this wave!"));
}

// The stage side of the Gameplay scene with the game's own campaigns.
class CampaignWavesTest : public WavesTest {
 protected:
  // Goes straight to StageFixture and so runs no set-up step of HazardsFixture; the stage comes
  // from Build instead.
  void SetUp() override {
    StageFixture::SetUp();
    game::EnemiesService::Reset();
  }
  void Build(int savedLevel) {
    // The level has to be saved before the scene is built, because the build takes its stage from
    // it. The wait allows 1800 frames, 30 s, for the entrance.
    SetSavedLevel(savedLevel);
    game::GameplayStage::Build(*world);
    ASSERT_TRUE(StepUntil([] { return game::StageManager::Instance()->SnakeEntranceDone(); }, 60 * 30));
  }
};

TEST_F(CampaignWavesTest, TheBatsCampaignPlacesWavesThatSpawnAndTheOtherPlacesNone) {
  struct Case {
    bool hasBats;
    int level;
  };
  // Each of the last two cases takes away one condition of the first, which shows that the flag
  // and the level are both needed.
  for (const Case& c : {Case{true, 3}, Case{false, 3}, Case{true, 0}}) {
    SCOPED_TRACE(testing::Message() << "has_bats " << c.hasBats << ", level " << c.level);
    // Takes down the world of SetUp or of the case before, so each case builds its scene in a new
    // one.
    TearDown();
    StageFixture::SetUp();
    game::RemoteVars::HasBats = c.hasBats;
    Build(c.level);
    const bool expected = c.hasBats && c.level == 3;
    EXPECT_EQ(world->FindObjectOfType<EnemiesWavesGroup>() != nullptr, expected);
    Step(60);
    EXPECT_EQ(LiveBats() > 0, expected) << "the random group spawns on its first frame";
    EXPECT_FALSE(gunner && gunner->IsDead());
  }
}

TEST_F(CampaignWavesTest, ABatOfTheCampaignReachesTheGunnerAndBites) {
  game::RemoteVars::HasBats = true;
  Build(3);
  auto* health = world->FindObjectOfType<game::PlayerHealth>();
  ASSERT_NE(health, nullptr);
  const float full = health->CurrentHealth();
  // Stops at the first frame that costs health, so the difference below is one bite and not a sum
  // of several.
  ASSERT_TRUE(StepUntil([&] { return health->CurrentHealth() < full; }, 60 * 30));
  EXPECT_FLOAT_EQ(full - health->CurrentHealth(), 132) << "one bite: 120 at the fourth stage's multiplier of 1.1";
}

}  // namespace
