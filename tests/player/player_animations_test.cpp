// The gunner's animations: the shooting loop and its speed, the death, revive and victory
// sequences, the perk burst and the reactions to health changes.
#include <gtest/gtest.h>

#include <cmath>

#include "GunnerFixture.hpp"
#include "engine/core/Math.hpp"
#include "game/data/settings/Settings.hpp"
#include "game/player/GunnerLook.hpp"
#include "game/stage/StageManager.hpp"

namespace {

using Brightforge::ModValue;
using game::GameManager;

// Both helpers read the live objects at each call, so a test can compare the state before and
// after an event. The yaw is in degrees.
class PlayerAnimationsTest : public gunner_tests::GunnerFixture {
 protected:
  engine::GameObject* aimLine() { return animations->aimLine.Get(); }
  float Yaw() { return engine::ToEuler(gunner->transform().rotation()).y; }
};

TEST_F(PlayerAnimationsTest, ShootSpeedIsTheAttackRateOverTwoAndAHalf) {
  // Speed 1 belongs to 2.5 attacks a second, so a rate of 8 gives 8 / 2.5 = 3.2.
  const struct { float rate, speed; } cases[] = {{2.5f, 1}, {5, 2}, {1, 0.4f}, {8, 3.2f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rate);
    // Ends the loop of the previous case, so each rate is applied by a fresh start.
    animations->Idle();
    animations->Shoot(ModValue(c.rate));
    EXPECT_TRUE(animations->IsShooting());
    EXPECT_TRUE(anim().GetBool("Shooting"));
    EXPECT_FLOAT_EQ(anim().GetFloat("ShootSpeed"), c.speed);
  }
  // The last case, a rate of 8, is still in force here, so one cycle must last 1 / 8 = 0.125 s.
  world->Step();
  EXPECT_TRUE(InState("Shoot"));
  // The loop's own speed follows: a cycle per attack.
  EXPECT_NEAR(anim().GetCurrentAnimatorStateInfo().length, 1.0f / 8, 1e-3f);
}

TEST_F(PlayerAnimationsTest, APauseOrALevelUpIdlesTheLoop) {
  animations->Shoot(ModValue(2.5f));
  Seconds(0.5f);
  ASSERT_TRUE(InState("Shoot"));
  GameManager::SetIsPaused(true);
  // The world is still stepped while the game is paused, and the animator has to reach Idle within
  // that time.
  Seconds(0.5f);
  EXPECT_FALSE(animations->IsShooting());
  EXPECT_FALSE(anim().GetBool("Shooting"));
  EXPECT_TRUE(InState("Idle"));
  GameManager::SetIsPaused(false);

  // The loop must run again, or the level-up would have nothing to stop. No step follows the
  // event, so its handler has to idle the loop at once.
  animations->Shoot(ModValue(2.5f));
  GameManager::OnLevelUp().Raise();
  EXPECT_FALSE(animations->IsShooting());
}

// The delay is in seconds. Zero selects the branch that allows only two frames for the fall.
struct DeathCase {
  const char* failReason;
  float fallsAfter;
};

class DeathTest : public PlayerAnimationsTest, public ::testing::WithParamInterface<DeathCase> {};

TEST_P(DeathTest, DeathWaitsForTheEndDelayUnlessBatsKilledTheGunner) {
  const DeathCase& c = GetParam();
  ASSERT_TRUE(aimLine()->activeSelf());
  // The reason is set before the event, so a handler that reads it while the event is raised finds
  // the value of this case.
  GameManager::SetFailReason(c.failReason);
  GameManager::OnPlayerDeath().Raise();
  EXPECT_FALSE(aimLine()->activeSelf()) << "hidden at once";
  if (c.fallsAfter > 0) {
    // With a delay of 2 s the checks fall at 1.8 s and 2.2 s, which pins the start of the fall
    // between them.
    Seconds(c.fallsAfter - 0.2f);
    EXPECT_FALSE(InState("Death"));
    Seconds(0.4f);
  } else {
    world->StepFrames(2);
  }
  EXPECT_TRUE(InState("Death"));
}

INSTANTIATE_TEST_SUITE_P(FailReasons, DeathTest,
                         ::testing::Values(DeathCase{"snake", 2}, DeathCase{"", 2}, DeathCase{"bats", 0}));

class ReviveTest : public PlayerAnimationsTest, public ::testing::WithParamInterface<bool> {
 protected:
  // The flag has to be in place before the gunner is built, as the test first expects the aim
  // line's initial state to match it.
  void BeforeGunner() override { game::RemoteVars::aimline = GetParam(); }
};

TEST_P(ReviveTest, AReviveCrossFadesToIdleOnceTheSnakeHasRetreated) {
  const bool aimActive = GetParam();
  EXPECT_EQ(aimLine()->activeSelf(), aimActive);
  // This reason makes the fall immediate. With another one the end delay would still be running
  // after 1.5 s and the assertion below would stop the test.
  GameManager::SetFailReason("bats");
  GameManager::OnPlayerDeath().Raise();
  Seconds(1.5f);
  ASSERT_TRUE(InState("Death"));
  const float retreat = static_cast<float>(game::Settings::Instance()->SnakeReturnTime());
  ASSERT_GT(retreat, 0);
  GameManager::OnPlayerRevived().Raise();
  // The two waits end 0.2 s before and 0.1 s after the retreat time, so a revive that is too early
  // or too late fails.
  Seconds(retreat - 0.2f);
  EXPECT_TRUE(anim().GetCurrentAnimatorStateInfo().IsName("Death")) << "still down while the snake retreats";
  EXPECT_FALSE(aimLine()->activeSelf());
  Seconds(0.3f);
  EXPECT_TRUE(InState("Idle"));
  EXPECT_EQ(aimLine()->activeSelf(), aimActive) << "shown again only when the aim line is enabled";
}

INSTANTIATE_TEST_SUITE_P(AimActive, ReviveTest, ::testing::Bool());

TEST_F(PlayerAnimationsTest, VictoryIdlesShowsTheAltarThenTurnsToTheCameraAndCheers) {
  animations->Shoot(ModValue(2.5f));
  game::StageManager::OnStageCompleted().Raise();
  // The stopped loop, the hidden aim line and the altar are checked before any step, so the
  // handler must do all three directly; only the turn and the cheer may wait.
  EXPECT_FALSE(animations->IsShooting());
  EXPECT_FALSE(aimLine()->activeSelf());
  EXPECT_TRUE(animations->vfxAltar->activeSelf());
  Seconds(1.9f);
  EXPECT_NEAR(Yaw(), 0, 1e-3f) << "the turn waits for the end delay";
  // Brings the total to 2.7 s after the event, by when the turn must be complete.
  Seconds(0.2f + 0.5f + 0.1f);
  EXPECT_NEAR(Yaw(), 180, 0.5f);
  EXPECT_TRUE(InState("Victory"));
}

TEST_F(PlayerAnimationsTest, ThePerkBurstFollowsOneSecondAfterTheChoiceEvenWhilePaused) {
  GameManager::SetIsPaused(true);
  // A null perk is enough, since the burst depends on the choice being made and not on what was
  // chosen. Its timer must run on time that the pause does not stop.
  game::PerksService::SelectPerk(nullptr);
  Seconds(0.9f);
  EXPECT_EQ(CountObjects("GunnerUpgradedVFX"), 0);
  Seconds(0.2f);
  EXPECT_EQ(CountObjects("GunnerUpgradedVFX"), 1);
  EXPECT_NEAR(glm::length(world->Find("GunnerUpgradedVFX")->transform().position() - gunner->transform().position()), 0,
              1e-4f);
  // This is 2.6 s after the choice, so a burst that appeared at 1 s has had about 1.6 s to finish.
  Seconds(1.5f);
  EXPECT_EQ(CountObjects("GunnerUpgradedVFX"), 0) << "gone after its duration";
}

TEST_F(PlayerAnimationsTest, HealthChangesShowAHitAHealOrARegenerationStep) {
  auto* health = gunner->GetComponent<game::PlayerHealth>();
  // Damage is passed as a negative change. The 100 points lost also leave room for both heals
  // below, so neither is cut off by the maximum.
  health->TakeDamage(-100, false, false);
  world->Step();
  EXPECT_TRUE(InState("Damage"));
  Seconds(0.6f);
  EXPECT_TRUE(InState("Idle")) << "the flinch ends";

  health->ModifyHealth(+10, false, false);
  EXPECT_EQ(CountObjects("GunnerHealVFX"), 1);
  health->ModifyHealth(+10, false, true);
  EXPECT_EQ(CountObjects("GunnerRegenVFX"), 1);
  // The third argument chooses the effect: the regeneration step must not add a second heal burst.
  EXPECT_EQ(CountObjects("GunnerHealVFX"), 1);

  // A killing hit shows nothing.
  health->TakeDamage(-1e30f, false, true);
  // A step is run first, so that a flinch triggered by mistake would have time to show.
  world->Step();
  EXPECT_FALSE(InState("Damage"));
}

}  // namespace

namespace {

TEST_F(PlayerAnimationsTest, TheModelShowsTheStates) {
  auto* look = gunner->GetComponentInChildren<game::GunnerLook>();
  ASSERT_NE(look, nullptr);
  engine::Transform& barrel = look->barrel->transform();
  engine::Transform& model = look->body->transform();
  // Taken before the first shot, so the recoil is measured from the authored position and not from
  // a fixed number.
  const float rest = barrel.localPosition().z;

  // At 2.5 attacks a second a cycle lasts 0.4 s. The first check comes two frames in, the second
  // about 0.33 s in, still before the next shot.
  animations->Shoot(ModValue(2.5f));
  world->StepFrames(2);
  EXPECT_LT(barrel.localPosition().z, rest - 0.05f) << "the barrel kicks back as a cycle starts";
  Seconds(0.3f);
  EXPECT_GT(barrel.localPosition().z, rest - 0.02f) << "and comes back before the next shot";

  GameManager::SetFailReason("bats");
  GameManager::OnPlayerDeath().Raise();
  Seconds(1.5f);
  // The height of the turned up vector is the cosine of the tilt: 1 when upright, and below 0.3
  // once the model leans more than about 72 degrees.
  const engine::Vector3 up = model.rotation() * engine::Vector3(0, 1, 0);
  EXPECT_LT(up.y, 0.3f) << "fallen over";
  // The loop was still running when the gunner died, so this also shows that death ends the
  // recoil.
  EXPECT_NEAR(barrel.localPosition().z, rest, 1e-4f);
}

}  // namespace
