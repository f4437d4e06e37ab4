// Breakable objects and the explosive barrel: looks by damage stage, breaking, and the blast.
#include <gtest/gtest.h>

#include <cmath>

#include "HazardsFixture.hpp"
#include "engine/camera/Impulse.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/scene/SceneManager.hpp"
#include "game/core/RunState.hpp"
#include "game/snake/Segment.hpp"
#include "game/stage/hazards/BreakableObject.hpp"
#include "game/stage/hazards/ExplosiveBarrel.hpp"

namespace {

using engine::Vector3;
using game::BreakableObject;
using game::ExplosiveBarrel;
using game::GameManager;
using game::Segment;

// Checks breakable objects and explosive barrels from the first hit to the blast. Damage goes in
// through TakeDamage() on the breakable, where a negative amount hurts. A broken barrel first
// shakes, then hides its mesh, and deals its damage after a further delay, so the cases step the
// world between the break and the result. The camera shake passes a gate in the current run state
// that barrels share, so there the timing between breaks matters.
class BarrelTest : public hazards_tests::HazardsFixture {
 protected:
  // Looks the run state up on each call and keeps no reference, because one test replaces the
  // world and then needs the gate that is current afterwards.
  static game::RunState::EffectGates& Gates() { return game::RunState::Current().gates; }
  // Tests that only need the break itself pass a range of 1 and place the barrels at least 10
  // apart, so that no blast sets off a neighbour.
  ExplosiveBarrel* Barrel(const Vector3& at, float range = 4, float baseDamage = 10) {
    engine::GameObject* g = Make("ExplosiveBarrel", at);
    auto* barrel = g->GetComponent<ExplosiveBarrel>();
    barrel->AreaRange = range;
    barrel->BarrelBaseDamage = baseDamage;
    // The damage is fixed when the barrel is enabled: enabled again with the test's values.
    g->SetActive(false);
    g->SetActive(true);
    return barrel;
  }
  BreakableObject* Crate(const Vector3& at) { return Make("Crate", at)->GetComponent<BreakableObject>(); }
  static void Break(ExplosiveBarrel* barrel) {
    BreakableObject* b = barrel->breakableObject.Get();
    // Takes the whole total in one hit, which is enough to break the barrel however much health it
    // has left.
    b->TakeDamage(-b->TotalHp(), false, false);
  }
  // Segments with plenty of hit points, so that each blast shows as an exact loss.
  void Tough(game::SnakeController* snake) {
    for (Segment* s : snake->OnlyBodySegments()) {
      s->SetBaseHp(10000);
      s->SetCurrentHP(s->TotalHp());
    }
  }
  // Counts the impulses still running, not those ever started, so an earlier shake can still be in
  // the number.
  int Impulses() { return world->Service<engine::ImpulseManager>().activeCount(); }
};

TEST_F(BarrelTest, DefaultsDealOneHundredAndEachLevelUpAddsItsShareWhenTheBarrelIsEnabled) {
  ExplosiveBarrel* barrel = Make("ExplosiveBarrel", {5, 0, 20})->GetComponent<ExplosiveBarrel>();
  barrel->BarrelBaseDamage = 100;
  barrel->gameObject().SetActive(false);
  // The base is changed after the template was made, so the barrel has to be enabled again before
  // the new value counts.
  barrel->gameObject().SetActive(true);
  EXPECT_FLOAT_EQ(barrel->BarrelTotalDamage(), 100);

  GameManager* gm = GameManager::Instance();
  // 0.01 seconds is shorter than one frame at 60 a second, so the six frames stepped below are
  // enough for all three level-ups.
  gm->levelUpEffectDuration = 0.01f;
  for (int i = 0; i < 3; ++i) gm->LevelUp();
  Seconds(0.1f);
  ASSERT_EQ(gm->LevelUpCount(), 3);
  EXPECT_FLOAT_EQ(barrel->BarrelTotalDamage(), 100) << "fixed when it was enabled";
  barrel->gameObject().SetActive(false);
  barrel->gameObject().SetActive(true);
  // Each level-up adds the base once more: 100 + 3 × 100 = 400.
  EXPECT_FLOAT_EQ(barrel->BarrelTotalDamage(), 400);
}

TEST_F(BarrelTest, ABlastHitsEverySegmentBatAndBreakableInReachOnceAndSetsOffOtherBarrels) {
  // The head starts 31 along the path, near z = 29, and the bodies trail behind it towards larger
  // z, past the first barrel at z = 30.
  game::SnakeController* snake = Snake(4, 31);
  ASSERT_NE(snake, nullptr);
  Tough(snake);
  game::EnemyBehaviour* bat = Bat({-1, 1.5f, 31}, 0);
  // This bat is more than 16 units from either barrel, well outside their reach of 5.
  game::EnemyBehaviour* farBat = Bat({-12, 1.5f, 20}, 0);
  BreakableObject* crate = Crate({1, 0, 33});
  ExplosiveBarrel* first = Barrel({1.5f, 0, 30}, 5, 10);
  ExplosiveBarrel* second = Barrel({-2, 0, 34}, 5, 10);
  // Enabled once more: a barrel enabled twice still explodes once.
  first->gameObject().SetActive(false);
  first->gameObject().SetActive(true);
  Step();
  // With 10 hit points or fewer the bat would die and its health stop at zero, and the exact loss
  // of 10 could not be read.
  ASSERT_GT(bat->TotalHp(), 10);

  const std::vector<Segment*> bodies = snake->OnlyBodySegments();
  ASSERT_EQ(bodies.size(), 4u);
  std::vector<float> before;
  for (Segment* s : bodies) before.push_back(s->CurrentHP());
  const float gunnerBefore = gunner->CurrentHealth();
  const float batBefore = bat->CurrentHealth();

  Break(first);
  EXPECT_TRUE(first->breakableObject->IsBroken());
  // 27 frames, just short of the half second after which the barrel vanishes. The 6 frames that
  // follow take it to 0.55 seconds, just past it.
  Seconds(0.45f);
  EXPECT_TRUE(first->IsShaking());
  EXPECT_TRUE(first->barrelMesh->gameObject().activeSelf());
  Seconds(0.1f);
  EXPECT_FALSE(first->barrelMesh->gameObject().activeSelf()) << "vanished after half a second";
  // Vanishing and dealing damage are separate steps: the mesh is gone, but no segment has lost
  // anything until delayToDealDamage has run as well.
  for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(bodies[i]->CurrentHP(), before[i]);
  Seconds(first->delayToDealDamage);

  // The first blast: every segment in reach loses the barrel's damage once, however many of its
  // scales are inside; the bat loses it too; the crate and the other barrel break outright.
  EXPECT_EQ(first->Explosions(), 1);
  int hitSegments = 0;
  for (std::size_t i = 0; i < before.size(); ++i) {
    const float lost = before[i] - bodies[i]->CurrentHP();
    // A loss of 20 would mean that one segment was hit through two of its scales.
    EXPECT_TRUE(lost == 0 || lost == 10) << "segment " << i << " lost " << lost;
    if (lost == 10) ++hitSegments;
  }
  // Asks for at least two and not an exact number, since how many bodies lie in reach depends on
  // how the segments are spaced.
  EXPECT_GE(hitSegments, 2);
  EXPECT_FLOAT_EQ(bat->CurrentHealth(), batBefore - 10);
  EXPECT_FLOAT_EQ(farBat->CurrentHealth(), farBat->TotalHp());
  EXPECT_TRUE(crate->IsBroken());
  EXPECT_TRUE(second->breakableObject->IsBroken()) << "broken at once whatever its health";
  EXPECT_FLOAT_EQ(gunner->CurrentHealth(), gunnerBefore) << "the gunner is out of reach";

  // The second barrel blasts after its own delays; the first never again.
  Seconds(0.5f + second->delayToDealDamage + 0.1f);
  // The second barrel was broken by the first blast, so its own half second and delay only began
  // then. This wait covers both, with a tenth of a second to spare.
  EXPECT_EQ(second->Explosions(), 1);
  EXPECT_EQ(first->Explosions(), 1);
  Seconds(2);
  EXPECT_EQ(first->Explosions(), 1);
  EXPECT_EQ(second->Explosions(), 1);
}

// Calls ApplySnakeDamage() directly on a barrel that stands far off and never breaks, so no blast
// adds to the numbers.
TEST_F(BarrelTest, ABlastOnTheHeadHurtsTheSegmentBehindWithTheWholePartOfTheDamage) {
  game::SnakeController* snake = Snake(2, 30);
  Tough(snake);
  ExplosiveBarrel* barrel = Barrel({20, 0, 0}, 1, 150.7f);
  ASSERT_FLOAT_EQ(barrel->BarrelTotalDamage(), 150.7f);
  Segment* behind = snake->OnlyBodySegments().front();
  const float before = behind->CurrentHP();
  barrel->ApplySnakeDamage(snake->Segments().front());
  // A hit on the head is passed to the first body with its fraction cut off: 150.7 becomes 150.
  EXPECT_FLOAT_EQ(before - behind->CurrentHP(), 150);
  barrel->ApplySnakeDamage(behind);
  // A body hit directly loses the full 150.7, so the two hits add up to 300.7. The tolerance is
  // there because a float near 10000 moves in steps of about 0.001.
  EXPECT_NEAR(before - behind->CurrentHP(), 150 + 150.7f, 0.01f);
}

TEST_F(BarrelTest, TwoBarrelsBreakingWithinHalfASecondShakeTheCameraOnce) {
  ExplosiveBarrel* a = Barrel({10, 0, 10}, 1);
  ExplosiveBarrel* b = Barrel({-10, 0, 10}, 1);
  ExplosiveBarrel* c = Barrel({-10, 0, 20}, 1);
  Step();
  Break(a);
  EXPECT_EQ(Impulses(), 1);
  Seconds(0.3f);
  // This break comes while the gate is shut and must not restart its half second. By the next
  // check 0.6 seconds have passed since the first break but only 0.3 since this one, and the gate
  // is open.
  Break(b);
  EXPECT_EQ(Impulses(), 1) << "the shared gate is shut";
  Seconds(0.3f);
  EXPECT_TRUE(Gates().barrelShake);
  // Old impulses are cleared so that the count of 1 below can only come from the third barrel.
  world->Service<engine::ImpulseManager>().Clear();
  Break(c);
  EXPECT_EQ(Impulses(), 1) << "open again after half a second";
}

// The gate is open while barrelShake is true. Both halves shut it with a break, then take the
// scene or the whole world away before the half second is over.
TEST_F(BarrelTest, TheShakeGateReopensAcrossASceneChangeAndANewWorldStartsOpen) {
  world->scenes().AddToBuildList("A", [](engine::World&) {});
  world->scenes().AddToBuildList("B", [](engine::World&) {});
  world->scenes().LoadScene("A");
  Step();
  ExplosiveBarrel* a = Barrel({10, 0, 10}, 1);
  Step();
  Break(a);
  EXPECT_FALSE(Gates().barrelShake);
  world->scenes().LoadScene("B");
  Step();
  Seconds(0.6f);
  EXPECT_TRUE(Gates().barrelShake) << "after a scene change";

  ExplosiveBarrel* b = Barrel({10, 0, 10}, 1);
  Step();
  Break(b);
  EXPECT_FALSE(Gates().barrelShake);
  // The old world is destroyed before the new one is made. Assigning the new one directly would
  // build it while the old one was still alive.
  world.reset();
  world = std::make_unique<engine::World>();
  // No frame is stepped here, so the gate has to be open from the start and not after a wait.
  EXPECT_TRUE(Gates().barrelShake) << "never left shut for the next world's barrels";
}

TEST_F(BarrelTest, ABrokenBarrelWaitsForThePauseToEndButOnceStartedIgnoresIt) {
  ExplosiveBarrel* barrel = Barrel({10, 0, 10}, 1);
  Step();
  // Paused before the break, so that the barrel has no unpaused frame in which to start its shake.
  GameManager::SetIsPaused(true);
  Break(barrel);
  Seconds(2);
  EXPECT_EQ(barrel->Explosions(), 0);
  EXPECT_FALSE(barrel->IsShaking());
  GameManager::SetIsPaused(false);
  Step(2);
  EXPECT_TRUE(barrel->IsShaking());
  GameManager::SetIsPaused(true);
  // The usual time for shake, delay and margin, spent wholly under the second pause. The blast
  // must still come on schedule.
  Seconds(0.5f + barrel->delayToDealDamage + 0.1f);
  EXPECT_EQ(barrel->Explosions(), 1);
}

TEST_F(BarrelTest, TheBarrelShowsItsRangeOnTheFirstHitAndSwellsAsItLosesHealth) {
  ExplosiveBarrel* barrel = Barrel({10, 0, 10}, 5.32f);
  Step();
  BreakableObject* b = barrel->breakableObject.Get();
  EXPECT_FALSE(barrel->ShowedRange());
  // A quarter of the total is lost, so the share lost is 0.25, which is the inflate amount
  // expected below.
  b->TakeDamage(-b->TotalHp() / 4, false, false);
  EXPECT_TRUE(barrel->ShowedRange());
  ASSERT_NE(barrel->BodyMaterial(), nullptr);
  EXPECT_FLOAT_EQ(barrel->BodyMaterial()->GetFloat("_Inflate_Amount"), 0.25f);
  // The inflate amount is read right after the hit, while the ring and the filler are read only
  // after 0.6 seconds.
  Seconds(0.6f);
  EXPECT_NEAR(barrel->visualRangeRingPfb->transform().localScale().x, 2, 1e-3f) << "5.32 / 2.66";
  // The filler grows with the share lost: 0.3 + 0.69 × 0.25 = 0.4725.
  EXPECT_NEAR(barrel->visualRangeFillerPfb->transform().localScale().z, 0.3f + 0.69f * 0.25f, 1e-3f);
  // Its own copy of the material: another barrel does not swell with it.
  ExplosiveBarrel* other = Barrel({-10, 0, 10}, 1);
  Step();
  EXPECT_FLOAT_EQ(other->BodyMaterial()->GetFloat("_Inflate_Amount"), 0);
}

TEST_F(BarrelTest, ZeroHitPointsNeverMakeANaNLook) {
  ExplosiveBarrel* barrel = Barrel({10, 0, 10}, 1);
  BreakableObject* b = barrel->breakableObject.Get();
  // Set before the first step, and the ASSERT below confirms that the total really is zero. The
  // share lost would then be 0 / 0, which is NaN, and it would spread into the material and the
  // scales.
  b->baseHealth = 0;
  Step();
  ASSERT_EQ(b->TotalHp(), 0);
  b->TakeDamage(-1, false, false);
  EXPECT_TRUE(b->IsBroken());
  const float inflate = barrel->BodyMaterial()->GetFloat("_Inflate_Amount");
  EXPECT_FALSE(std::isnan(inflate));
  // With nothing to lose, the barrel counts as wholly damaged and not as intact.
  EXPECT_FLOAT_EQ(inflate, 1);
  Seconds(0.6f);
  const Vector3 fill = barrel->visualRangeFillerPfb->transform().localScale();
  EXPECT_FALSE(std::isnan(fill.x) || std::isnan(fill.z));
  EXPECT_EQ(b->CurrentMeshIndex(), 0);
}

TEST_F(BarrelTest, ABreakableShowsItsDamageStagesAndOnceBrokenTakesNoMoreDamage) {
  BreakableObject* crate = Crate({6, 0, 12});
  crate->baseHealth = 100;
  Step();
  ASSERT_EQ(crate->visualMeshes.size(), 4u);
  EXPECT_EQ(crate->CurrentMeshIndex(), 3) << "intact";
  struct Case {
    float health;
    int index;
  };
  // The indices agree with the share left times four, rounded down: 0.6 gives 2.4 and so 2, 0.25
  // gives exactly 1, and 0.24 gives 0.96 and so 0.
  for (const Case& c : {Case{60, 2}, Case{25, 1}, Case{24, 0}}) {
    // TakeDamage() takes a change, not a target, so the difference from the current health is
    // passed: 60 - 100 = -40, then 25 - 60 = -35, then -1.
    crate->TakeDamage(c.health - crate->GetCurrentHealth(), false, false);
    EXPECT_EQ(crate->CurrentMeshIndex(), c.index) << c.health;
    EXPECT_EQ(crate->visualBase->sharedMaterial(), crate->visualMeshes[static_cast<std::size_t>(c.index)]);
  }
  // The counters are added after the stage hits, so they count only what happens from the breaking
  // hit on.
  int damaged = 0, deaths = 0;
  crate->OnDamage.Add([&] { ++damaged; });
  crate->SetDeathAction([&] { ++deaths; });
  crate->TakeDamage(-1000, false, false);
  EXPECT_TRUE(crate->IsBroken());
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(damaged, 1) << "the breaking hit still runs its damage callback";
  EXPECT_FALSE(crate->visualBase->gameObject().activeSelf()) << "hidden behind its smoke";
  crate->TakeDamage(-10, false, false);
  // A heal must not bring a broken crate back: health stays at 0 and neither callback runs again.
  crate->TakeDamage(+50, false, false);
  EXPECT_EQ(crate->GetCurrentHealth(), 0);
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(damaged, 1);
}

// A listener on OnDeath keeps the object visible. An action given through SetDeathAction() does
// not, as the crate in the test above had one and was still hidden.
TEST_F(BarrelTest, ABreakableWithADeathListenerIsNeitherHiddenNorSmoking) {
  BreakableObject* chest = Crate({6, 0, 12});
  Step();
  int told = 0;
  chest->OnDeath.Add([&] { ++told; });
  // Far more than the crate can hold, so it breaks whatever health its template gives it.
  chest->TakeDamage(-1e6f, false, false);
  EXPECT_EQ(told, 1);
  EXPECT_TRUE(chest->visualBase->gameObject().activeSelf());
}

}  // namespace
