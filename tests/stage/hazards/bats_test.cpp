// Bats: flight, bites, hits, deaths and their experience drops.
#include <gtest/gtest.h>

#include <cmath>

#include "HazardsFixture.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "game/stage/StageManager.hpp"
#include "game/stage/enemies/EnemiesConfig.hpp"
#include "game/stage/hazards/HealthBarLabel.hpp"

namespace {

using engine::Vector3;
using game::EnemyBehaviour;
using game::GameManager;

// Follows bats from flight to death and counts the experience drops they announce on a shared
// event channel. Each case places bats with the fixture's helper, which removes their wobble and
// keeps dead bodies for a minute, then steps until a bite or a death. Bats, the gunner and the
// run's pause and game-over state affect one another, so the order of hits, steps and resets
// matters in most cases.
class BatTest : public hazards_tests::HazardsFixture {
 protected:
  void SetUp() override {
    HazardsFixture::SetUp();
    ASSERT_NE(channel, nullptr);
    channel->RegisterListener(game::Callback<game::XPStatSO*>(listener));
  }
  struct Drops {
    int count = 0;
    Vector3 at{0};
  };
  // Held through a shared pointer so that a copy of the listener kept elsewhere has its own hold
  // on the counts. It must stay declared above the listener, whose initialiser copies it, because
  // members are initialised in order of declaration.
  std::shared_ptr<Drops> drops = std::make_shared<Drops>();
  std::function<void(game::XPStatSO*)> listener = [d = drops](game::XPStatSO* xp) {
    ++d->count;
    d->at = xp->PositionSpawn();
  };
};

TEST_F(BatTest, ABatFliesAtTheGunnerBitesOnceForItsDamageThenDiesAndDropsItsOrbs) {
  EnemyBehaviour* bat = Bat({0, 0.6f, 12}, 6);
  // Replaces the helper's 60 seconds, so that the two-second wait at the end is long enough for
  // the body to be removed.
  bat->delayToDestroy = 0.6f;
  // The bat is destroyed before the test ends. This reference then reads null, where the raw
  // pointer would dangle.
  engine::Ref<EnemyBehaviour> live(bat);
  Step();
  const float damage = bat->TotalDamage();
  ASSERT_EQ(damage, 120) << "the template's damage at the first stage's multiplier of 1";
  EXPECT_EQ(bat->CurrentHealth(), bat->TotalHp());
  // The line runs to the gunner's origin and not to the centre of its bite volume, hence the drop
  // of 0.6 over 12 units.
  EXPECT_NEAR(glm::length(bat->Direction() - glm::normalize(Vector3(0, -0.6f, -12))), 0, 1e-4f);
  const float before = gunner->CurrentHealth();

  // It closes in along the line, then the bite: the attack pose at once, the damage after the
  // bite's delay, the death right after.
  float lastZ = bat->transform().position().z;
  // 12 units at speed 6 take about two seconds, so a limit of three leaves room. The condition
  // also checks on each frame that the bat has not moved away.
  ASSERT_TRUE(StepUntil(
      [&] {
        const float z = live->transform().position().z;
        EXPECT_LE(z, lastZ + 1e-4f) << "always towards the gunner";
        lastZ = z;
        return live->IsAttacking();
      },
      60 * 3));
  EXPECT_FLOAT_EQ(gunner->CurrentHealth(), before);
  EXPECT_FALSE(live->IsDead());
  // The bite's delay plus three frames, which covers both the damage and the death that follows
  // it.
  Seconds(bat->delayToCallDestroy + 0.05f);
  EXPECT_FLOAT_EQ(gunner->CurrentHealth(), before - damage);
  EXPECT_TRUE(live->IsDead());
  EXPECT_EQ(drops->count, 1);
  EXPECT_NEAR(drops->at.z, live->transform().position().z, 1e-4f) << "the orbs drop where the bat died";

  // Touching the gunner longer bites no more, and the body goes after its delay.
  Seconds(2);
  EXPECT_FLOAT_EQ(gunner->CurrentHealth(), before - damage);
  EXPECT_EQ(drops->count, 1);
  EXPECT_EQ(live.Get(), nullptr);
}

TEST_F(BatTest, ABiteOfExactlyTheRemainingHealthEndsTheRunAfterOneSecond) {
  EnemyBehaviour* bat = Bat({0, 0.6f, 6}, 6);
  engine::Ref<EnemyBehaviour> live(bat);
  Step();
  // Leaves the gunner exactly the bat's damage: with 500 health and a bite of 120, 380 is taken
  // first. This checks that a bite equal to the health left counts as fatal.
  gunner->TakeDamage(-(gunner->CurrentHealth() - bat->TotalDamage()), false, false);
  int tempOver = 0;
  auto sub = GameManager::TempGameOver().Subscribe([&] { ++tempOver; });
  // The pause is the first sign of the ending, and it comes before the gunner is dead.
  ASSERT_TRUE(StepUntil([&] { return GameManager::IsPaused(); }, 60 * 3));
  EXPECT_EQ(GameManager::FailReason(), "bats");
  EXPECT_EQ(tempOver, 1);
  EXPECT_FALSE(gunner->IsDead()) << "the bite lands a second later";
  Seconds(1 + bat->delayToCallDestroy + 0.05f);
  EXPECT_TRUE(gunner->IsDead());
  ASSERT_NE(live.Get(), nullptr);
  EXPECT_FALSE(live->IsDead()) << "a killing bat stays in its attack pose";
  // A bat that ends the run does not die, so it drops no orbs either.
  EXPECT_EQ(drops->count, 0);

  // Another bat reaching the fallen gunner does not end the run a second time.
  GameManager::SetIsPaused(false);
  // Three units at speed 6 take about half a second, so within 1.5 seconds this bat has surely
  // arrived and had its chance to bite.
  EnemyBehaviour* late = Bat({0, 0.6f, 3}, 6);
  Seconds(1.5f);
  EXPECT_FALSE(late->IsAttacking());
  EXPECT_EQ(tempOver, 1);
}

TEST_F(BatTest, HitsHurtOnlyABatOnScreenThatIsNotBitingAndHealsStopAtFull) {
  EnemyBehaviour* onScreen = Bat({0, 1.5f, 25}, 0);
  // Placed behind the gunner, out of the camera's view down the play area.
  EnemyBehaviour* behind = Bat({0, 1.5f, -30}, 0);
  Step();
  const float full = onScreen->TotalHp();
  ASSERT_GT(full, 10);

  behind->TakeDamage(-10, false, false);
  EXPECT_EQ(behind->CurrentHealth(), behind->TotalHp()) << "off screen: ignored";

  onScreen->TakeDamage(-10, false, false);
  EXPECT_EQ(onScreen->CurrentHealth(), full - 10);
  // The bar's material shows the share left on both layers.
  const engine::MeshRenderer* bar = onScreen->healthBar->bar.Get();
  ASSERT_NE(bar, nullptr);
  EXPECT_FLOAT_EQ(bar->GetEffectiveFloat("_DamageSliderA"), (full - 10) / full);
  EXPECT_FLOAT_EQ(bar->GetEffectiveFloat("_DamageSliderB"), (full - 10) / full);
  EXPECT_EQ(bar->sharedMaterial()->shader()->name(), game::HealthBarLabel::kShader);
  // From 10 below full, a heal of 50 would overshoot by 40.
  onScreen->TakeDamage(+50, false, false);
  EXPECT_EQ(onScreen->CurrentHealth(), full) << "a heal stops at the total";
  EXPECT_TRUE(onScreen->DieWithThisDamage(full)) << "a hit of exactly the health kills";
  EXPECT_FALSE(onScreen->DieWithThisDamage(full - 1));

  int died = 0;
  onScreen->OnDied.Add([&] { ++died; });
  onScreen->TakeDamage(-full * 3, true, false);
  EXPECT_TRUE(onScreen->IsDead());
  EXPECT_EQ(onScreen->CurrentHealth(), 0) << "clamped at zero";
  // Neither another hit nor a direct Die() may raise the event or drop orbs a second time.
  onScreen->TakeDamage(-1, false, false);
  onScreen->Die();
  EXPECT_EQ(died, 1);
  EXPECT_EQ(drops->count, 1);

  // A biting bat cannot be hurt.
  EnemyBehaviour* biter = Bat({0, 0.6f, 3}, 6);
  // The bat has to be in its attack pose before the hit, since it could still be hurt in flight.
  ASSERT_TRUE(StepUntil([&] { return biter->IsAttacking(); }, 60 * 2));
  biter->TakeDamage(-1000, false, false);
  EXPECT_FALSE(biter->IsDead());
}

TEST_F(BatTest, ABatThatCannotFlyOrIsBornOnTheGunnerStaysFinite) {
  struct Case {
    const char* what;
    Vector3 at;
    float speed;
  };
  // A bat born on the gunner has no line to follow: the distance is zero, and normalising a zero
  // vector gives NaN, which would spread into its position.
  for (const Case& c : {Case{"no speed", {3, 1.5f, 20}, 0}, Case{"born on the gunner", {0, 0, 0}, 0},
                        Case{"born on the gunner, flying", {0, 0, 0}, 5}}) {
    SCOPED_TRACE(c.what);
    // The bat of an earlier row may have bitten or even ended the run, so the gunner is healed and
    // the pause lifted before each row.
    gunner->TakeDamage(+1e6f, false, false);
    GameManager::SetIsPaused(false);
    EnemyBehaviour* bat = Bat(c.at, c.speed);
    // Puts back the sideways swing that the helper takes out, so that its arithmetic is tested as
    // well.
    bat->GetComponent<game::MovementBehaviour>()->curveMultiplier = engine::AnimationCurve::Constant(0, 1, 1);
    bat->GetComponent<game::MovementBehaviour>()->xCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    Seconds(1);
    const Vector3 p = bat->transform().position();
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << p.x << " " << p.y << " " << p.z;
    EXPECT_TRUE(std::isfinite(bat->Direction().x));
    if (c.speed == 0 && c.at.z > 0) {
      // The movement must be at right angles to the flight line, so its dot product with the
      // direction is zero.
      EXPECT_NEAR(glm::dot(p - c.at, bat->Direction()), 0, 1e-3f) << "it swings but makes no way along its line";
    }
    // Removed at once, so that no bat reaches the gunner during the next row.
    world->DestroyImmediate(&bat->gameObject());
  }
}

TEST_F(BatTest, DamageFollowsThePerLevelMultipliersAndAnUnknownTypeIsReported) {
  auto* config = game::EnemiesConfig::Instance();
  ASSERT_NE(config, nullptr);
  struct Case {
    std::vector<float> values;
    int level;
    float expected;
  };
  // Levels index the values from zero, so level 1 reads 1.5. Level 5 is past the end and takes the
  // last value, 2, and an empty list gives 0.
  for (const Case& c : {Case{{1, 1.5f, 2}, 5, 2}, Case{{1, 1.5f, 2}, 1, 1.5f}, Case{{}, 3, 0}}) {
    config->batDamageMultiplier.values = c.values;
    // Drops the table built for the row before, so that the next lookup reads the values just set.
    game::EnemiesService::Reset();
    SetSavedLevel(c.level);
    EXPECT_FLOAT_EQ(game::EnemiesService::GetMultiplier(game::EnemyType::Bat), c.expected) << c.level;
  }
  // The table is a copy: edits of the asset after its first use do not reach it.
  config->batDamageMultiplier.values = {9};
  // There was no Reset() after the edit, so the answer is still the 0 of the last row's empty list
  // and not 9.
  EXPECT_FLOAT_EQ(game::EnemiesService::GetMultiplier(game::EnemyType::Bat), 0);

  engine::LogCapture log;
  EXPECT_EQ(game::EnemiesService::GetMultiplier(game::EnemyType::None), 0);
  EXPECT_TRUE(log.Contains("no damage multipliers for enemy type 0"));
}

TEST_F(BatTest, RevivesAndTheEndOfASubstageOrStageKillEveryActiveBatButNotAHiddenOne) {
  for (engine::Event<>* ending : {&GameManager::OnPlayerRevived(), &game::StageManager::OnSubstageCompleted(),
                                  &game::StageManager::OnStageCompleted()}) {
    EnemyBehaviour* active = Bat({-4, 1.5f, 25}, 0);
    EnemyBehaviour* hidden = Bat({4, 1.5f, 25}, 0);
    hidden->gameObject().SetActive(false);
    Step();
    // Drops from the row before would otherwise be counted again.
    drops->count = 0;
    ending->Raise();
    // No frame is stepped after the event, so the bats must die while it is being raised.
    EXPECT_TRUE(active->IsDead());
    EXPECT_FALSE(hidden->IsDead());
    EXPECT_EQ(drops->count, 1);
    // Both bats go before the next event is raised, so that each row counts only its own pair.
    world->DestroyImmediate(&active->gameObject());
    world->DestroyImmediate(&hidden->gameObject());
  }
}

}  // namespace
