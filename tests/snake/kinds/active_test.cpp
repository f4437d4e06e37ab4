/*
 * Drives snakes built from the shipped templates to pin down the kinds that act on what is around
 * them or on themselves over time: explosive, furious, healer and regenerator. A test builds a
 * snake through KindsWorld, adjusts hit points or timers, sets the kind off with ModifyHealth or
 * by stepping frames, then reads hit points, shown numbers, recorded sounds or motor state. Blasts
 * act inside the ModifyHealth call, while orbs, surge ends and cooldowns need frames to pass.
 * StepSeconds turns seconds into frames of 1/60 s, and many waits end just before or just after an
 * expected change.
 */
#include <tuple>

#include "engine/audio/AudioSource.hpp"
#include "engine/core/Log.hpp"
#include "engine/physics/Collider.hpp"
#include "game/core/IDamageable.hpp"
#include "game/core/RunState.hpp"
#include "game/data/sound/AudioType.hpp"
#include "game/player/PlayerHealth.hpp"
#include "game/snake/SnakeAnimations.hpp"
#include "game/snake/SubSegment.hpp"
#include "game/snake/kinds/SegmentExplosive.hpp"
#include "game/snake/kinds/SegmentFurious.hpp"
#include "game/snake/kinds/SegmentHealer.hpp"
#include "game/snake/kinds/SegmentLayer.hpp"
#include "game/snake/kinds/SegmentRegenerator.hpp"
#include "game/snake/kinds/SegmentShielded.hpp"
#include "kinds_fixture.hpp"

using namespace game;
using game::testing::KindsWorld;

namespace {

constexpr int kHealSound = static_cast<int>(AudioType::sfxSegmentHeal);

// Something a blast may reach that is not a segment.
class DamageProbe : public engine::Behaviour, public IDamageable {
 public:
  // One entry per TakeDamage call, as (damage, isCritical, hitKill), so a repeated hit shows up as
  // a second entry.
  std::vector<std::tuple<float, bool, bool>> hits;
  bool WantsUpdate() const override { return false; }
  void TakeDamage(float damage, bool isCritical, bool hitKill) override {
    hits.emplace_back(damage, isCritical, hitKill);
  }
  bool DieWithThisDamage(float) override { return false; }
};

// ---- explosive ---------------------------------------------------------------------------------

// TotalHp 145 with the explosive's divisor 0.55 and 10 per cent: 7.975 to each target.
constexpr float kBlast = 145 * 0.55f * 0.1f;

TEST_F(KindsWorld, AnExplosiveBlastsEachNeighbourOnceAndNothingFarther) {
  SnakeController* snake = Build({"Basic", "Basic", "Explosive", "Basic", "Basic"});
  auto* bomb = Body<SegmentExplosive>(snake, 2);
  ASSERT_NE(bomb, nullptr);
  bomb->SetBaseHp(145);
  bomb->SetCurrentHP(bomb->TotalHp());
  EXPECT_FLOAT_EQ(bomb->Damage(), kBlast);
  // Watching starts before the hit because only numbers shown from then on are recorded: entry 0
  // is the killing hit, entry 1 the blast.
  auto own = Watch(bomb);
  bomb->ModifyHealth(-1000, TypeFeedback::Damage, TypeDamage::Default);
  ASSERT_TRUE(bomb->IsDead());
  // Two scales of each neighbour lie inside 1.25 units; the neighbour is hit once.
  EXPECT_FLOAT_EQ(Body(snake, 1)->CurrentHP(), 100 - kBlast);
  EXPECT_FLOAT_EQ(Body(snake, 3)->CurrentHP(), 100 - kBlast);
  EXPECT_EQ(Body(snake, 0)->CurrentHP(), 100);
  EXPECT_EQ(Body(snake, 4)->CurrentHP(), 100);
  // The bomb's own scales are still there: it shows the blast on itself and nothing else.
  ASSERT_EQ(own->numbers.size(), 2u);
  EXPECT_FLOAT_EQ(own->numbers[1].first, -kBlast);
  EXPECT_EQ(GameManager::Instance()->segmentsKilledCount, 1);
  // The charge glow reached full at death.
  EXPECT_FLOAT_EQ(bomb->SubSegments()[0]->snakeAnimations()->material()->GetFloat("_Explosive_Amount"), 1);
}

struct LayerCase {
  int layer;
  bool reached;
};

class BlastLayerTest : public KindsWorld, public ::testing::WithParamInterface<LayerCase> {};

// The barrel's centre is 0.8 units from the bomb, inside the 1.25 unit reach, so the layer alone
// decides whether it is hit.
TEST_P(BlastLayerTest, ReachesDamageablesOnEveryLayerButOneTwoThreeAndEight) {
  SnakeController* snake = Build({"Basic", "Explosive", "Basic"});
  auto* bomb = Body<SegmentExplosive>(snake, 1);
  bomb->SetBaseHp(145);
  bomb->SetCurrentHP(bomb->TotalHp());
  engine::GameObject* thing = world_.CreateGameObject("Barrel");
  thing->SetLayer(GetParam().layer);
  thing->transform().SetPosition(bomb->transform().position() + engine::Vector3(0.8f, 0, 0));
  thing->AddComponent<engine::SphereCollider>(0.3f)->isTrigger = true;
  thing->AddComponent<engine::SphereCollider>(0.2f);  // two colliders, one object
  auto* probe = thing->AddComponent<DamageProbe>();
  world_.Step();
  bomb->ModifyHealth(-1000, TypeFeedback::Damage, TypeDamage::Default);
  if (GetParam().reached) {
    // One hit although the object has two colliders, so the blast has to count objects, not
    // colliders. The amount arrives negative, as it does in ModifyHealth.
    ASSERT_EQ(probe->hits.size(), 1u);
    EXPECT_FLOAT_EQ(std::get<0>(probe->hits[0]), -kBlast);
    EXPECT_FALSE(std::get<1>(probe->hits[0]));
    EXPECT_FALSE(std::get<2>(probe->hits[0]));
  } else {
    EXPECT_TRUE(probe->hits.empty());
  }
}

// Layers 4 and 9 lie right next to the excluded 3 and 8, so a layer mask that is off by one fails
// here.
INSTANTIATE_TEST_SUITE_P(Cases, BlastLayerTest,
                         ::testing::Values(LayerCase{0, true}, LayerCase{1, false}, LayerCase{2, false},
                                           LayerCase{3, false}, LayerCase{4, true}, LayerCase{8, false},
                                           LayerCase{9, true}, LayerCase{31, true}),
                         [](const auto& info) { return "Layer" + std::to_string(info.param.layer); });

TEST_F(KindsWorld, TheGunnerNearABlastTakesItsDamageAndAFarOneDoesNot) {
  SnakeController* snake = Build({"Explosive", "Explosive"});
  auto* near = Body<SegmentExplosive>(snake, 0);
  auto* far = Body<SegmentExplosive>(snake, 1);
  // Both bombs get far more hit points than the 7.975 a blast takes, so the first explosion cannot
  // set off the other before its turn.
  for (auto* b : {near, far}) {
    b->SetBaseHp(145);
    b->SetCurrentHP(100000);  // out of each other's reach
  }
  engine::GameObject* gunner = world_.CreateGameObject("Gunner");
  gunner->SetTag("Player");
  gunner->transform().SetPosition(near->transform().position() + engine::Vector3(0, 0, 1.0f));
  gunner->AddComponent<engine::SphereCollider>(0.4f)->isTrigger = true;
  auto* health = gunner->AddComponent<PlayerHealth>();
  world_.Step();
  const float full = health->CurrentHealth();
  ASSERT_GT(full, kBlast);
  far->KillCheat();  // its blast sets off nothing near the gunner
  EXPECT_EQ(health->CurrentHealth(), full);
  near->KillCheat();  // the debug kill still explodes
  EXPECT_FLOAT_EQ(health->CurrentHealth(), full - kBlast);
}

TEST_F(KindsWorld, AnExplosiveKilledByABlastExplodesAtOnceAndKindsApplyTheirRules) {
  SnakeController* snake = Build({"Shielded", "Explosive", "Explosive", "Layer", "Basic"});
  auto* shield = Body<SegmentShielded>(snake, 0);
  auto* first = Body<SegmentExplosive>(snake, 1);
  auto* second = Body<SegmentExplosive>(snake, 2);
  auto* layer = Body<SegmentLayer>(snake, 3);
  for (auto* b : {first, second}) b->SetBaseHp(145);
  first->SetCurrentHP(145);
  second->SetCurrentHP(5);  // within the first blast's damage
  ASSERT_TRUE(shield->IsProtected());
  // The first layer is 0.3 of 100, so one blast leaves 22.025 and two would leave 14.05.
  ASSERT_FLOAT_EQ(layer->CurrentHP(), 30);
  first->ModifyHealth(-1000, TypeFeedback::Damage, TypeDamage::Default);
  // No frame is stepped between the hit and these checks, so the second explosion has to run
  // inside the ModifyHealth call that killed the first bomb.
  EXPECT_TRUE(second->IsDead());
  // The first blast broke the shield and left the hit points full.
  EXPECT_FALSE(shield->IsProtected());
  EXPECT_EQ(shield->CurrentHP(), shield->TotalHp());
  // The second blast, inside the first, reached the layered segment.
  EXPECT_FLOAT_EQ(layer->CurrentHP(), 30 - kBlast);
  EXPECT_EQ(Body(snake, 4)->CurrentHP(), 100);
  EXPECT_EQ(GameManager::Instance()->segmentsKilledCount, 2);
}

// ---- furious -----------------------------------------------------------------------------------

TEST_F(KindsWorld, AFuriousHitBoostsTheSnakeOnceThenCoolsDown) {
  engine::GameObject* screenEffect = world_.CreateGameObject("FuriousEffect");
  screenEffect->SetActive(false);
  gm_->vfxSegmentFurious.Reset(screenEffect);
  SnakeController* snake = Build({"Basic", "Furious", "Basic"});
  auto* fury = Body<SegmentFurious>(snake, 1);
  ASSERT_NE(fury, nullptr);
  SnakeMotor* motor = snake->Motor();
  ASSERT_EQ(motor->boostMultiplier, 5);

  fury->ModifyHealth(-1, TypeFeedback::Damage, TypeDamage::Default);
  EXPECT_TRUE(fury->IsBoosting());
  EXPECT_TRUE(motor->isBoosting);
  EXPECT_FLOAT_EQ(motor->boostMultiplier, 1.8f);
  EXPECT_TRUE(screenEffect->activeSelf());
  EXPECT_EQ(snake->gameObject().GetComponents<engine::AudioSource>().size(), 2u);  // the roar's own source
  // The snake was built with speed 1, so one second at multiplier 1.8 covers about 1.8 units; at
  // the motor's usual 5 it would cover 5.
  const float d0 = motor->Distance();
  StepSeconds(1.0f);
  EXPECT_NEAR(motor->Distance() - d0, 1.8f, 0.05f);
  fury->ModifyHealth(-1, TypeFeedback::Damage, TypeDamage::Default);  // already boosting: nothing new
  // The second hit came 1.0 s into the surge. Had it restarted the clock, the surge would still be
  // running at 1.7 s; the two checks place its length between 1.5 s and 1.7 s.
  StepSeconds(0.5f);
  EXPECT_TRUE(fury->IsBoosting());
  StepSeconds(0.2f);  // 1.7 s: the surge is over
  EXPECT_FALSE(fury->IsBoosting());
  EXPECT_TRUE(fury->isCoolingDown);
  EXPECT_FALSE(motor->isBoosting);
  EXPECT_EQ(motor->boostMultiplier, 5);  // as it was, so a revive retreat runs at its usual speed
  EXPECT_FALSE(screenEffect->activeSelf());

  fury->ModifyHealth(-1, TypeFeedback::Damage, TypeDamage::Default);  // cooling down: nothing
  EXPECT_FALSE(motor->isBoosting);
  // These two steps bracket the cooldown: still on 3.5 s after the surge was seen to be over,
  // finished at 4.1 s.
  StepSeconds(3.5f);
  EXPECT_TRUE(fury->isCoolingDown);
  StepSeconds(0.6f);
  EXPECT_FALSE(fury->isCoolingDown);
  EXPECT_EQ(fury->SubSegments()[0]->Material()->GetVector("_Segment_Info").y, 2);  // ready glow back
  fury->ModifyHealth(-1, TypeFeedback::Damage, TypeDamage::Default);
  EXPECT_TRUE(motor->isBoosting);
  // The killing hit starts the roar, but the surge ends at once and the multiplier comes back.
  StepSeconds(2.0f);
  // The 2.0 s before this outlasts the surge and 4.1 s outlasts the cooldown, so the killing hit
  // meets a segment that is ready to boost.
  StepSeconds(4.1f);
  fury->ModifyHealth(-1000, TypeFeedback::Damage, TypeDamage::Default);
  EXPECT_TRUE(fury->IsDead());
  world_.Step();
  EXPECT_FALSE(motor->isBoosting);
  EXPECT_EQ(motor->boostMultiplier, 5);
}

TEST_F(KindsWorld, FuryWaitsWhileAGapClosesOrALevelUpIsUnderWayAndTicksOnWhilePaused) {
  SnakeController* snake = Build({"Furious", "Basic"});
  auto* fury = Body<SegmentFurious>(snake, 0);
  // A movement stored in CurrentReturningSegment is what marks a gap as closing, so setting it by
  // hand holds the fury back. It is cleared again before the level-up so that each condition is
  // tested alone.
  snake->CurrentReturningSegment = Body(snake, 1)->MoveAlongPath();
  fury->ModifyHealth(-1, TypeFeedback::Damage, TypeDamage::Default);
  EXPECT_FALSE(fury->IsBoosting());
  snake->CurrentReturningSegment = nullptr;

  gm_->LevelUp();
  ASSERT_TRUE(GameManager::IsEvolving());
  fury->ModifyHealth(-1, TypeFeedback::Damage, TypeDamage::Default);
  EXPECT_FALSE(fury->IsBoosting());
  gm_->EndSelectionPerk();
  ASSERT_FALSE(GameManager::IsEvolving());
  GameManager::SetIsPaused(false);

  fury->ModifyHealth(-1, TypeFeedback::Damage, TypeDamage::Default);
  EXPECT_TRUE(fury->IsBoosting());
  GameManager::SetIsPaused(true);
  // The same 1.7 s as in the running game ends the surge, so its clock ignores the pause flag.
  StepSeconds(1.7f);
  EXPECT_FALSE(fury->IsBoosting());
  EXPECT_TRUE(fury->isCoolingDown);
}

// ---- healer ------------------------------------------------------------------------------------

TEST_F(KindsWorld, AHealerSendsAnOrbToEachHurtNeighbourWithOneSound) {
  SnakeController* snake = Build({"Basic", "Healer", "Basic", "Healer", "Basic"});
  auto* healer = Body<SegmentHealer>(snake, 1);
  auto* other = Body<SegmentHealer>(snake, 3);
  ASSERT_NE(healer, nullptr);
  // The second healer also borders the middle segment, so its timer is pushed out to 1000 s and
  // the heals seen here come from the first.
  other->timeToHeal = 1000;
  other->curTime = 1000;
  healer->healMulti = 0.1f;  // 10 per heal on TotalHp 100
  healer->curTime = 1;
  Segment* front = Body(snake, 0);
  Segment* back = Body(snake, 2);
  front->SetCurrentHP(50);
  StepSeconds(1.05f);
  EXPECT_EQ(SoundsOf(kHealSound), 1);
  EXPECT_EQ(front->CurrentHP(), 50);  // the orb is in flight
  ASSERT_NE(world_.Find("HealOrb"), nullptr);
  StepSeconds(0.55f);
  EXPECT_EQ(front->CurrentHP(), 60);
  EXPECT_EQ(back->CurrentHP(), 100);
  EXPECT_EQ(world_.Find("HealOrb"), nullptr);

  // Two hurt neighbours: two orbs, one sound.
  back->SetCurrentHP(30);
  game::RunState::Current().gates = {};
  // 0.01 s is less than one frame of 1/60 s, so the heal falls due on the very next frame.
  healer->curTime = 0.01f;
  sounds_.clear();
  StepSeconds(0.7f);
  EXPECT_EQ(front->CurrentHP(), 70);
  EXPECT_EQ(back->CurrentHP(), 40);
  EXPECT_EQ(SoundsOf(kHealSound), 1);
  // 0.7 s is 42 frames. The first one fires the heal and resets curTime to the full timeToHeal,
  // dropping the overshoot; the other 41 count down, which is 0.7 s less one frame.
  EXPECT_FLOAT_EQ(healer->curTime, healer->timeToHeal - 0.7f + 1.0f / 60);

  // Nothing while the run is paused.
  GameManager::SetIsPaused(true);
  healer->curTime = 0.01f;
  StepSeconds(1.0f);
  EXPECT_EQ(front->CurrentHP(), 70);
}

TEST_F(KindsWorld, AHealerSendsNothingToAShieldThatHoldsButStillPlaysItsSound) {
  SnakeController* snake = Build({"Shielded", "Healer", "Basic"});
  auto* shield = Body<SegmentShielded>(snake, 0);
  auto* healer = Body<SegmentHealer>(snake, 1);
  // An intact shield reports its shield points as CurrentHP, 5 of 100, so it looks hurt to a plain
  // comparison with TotalHp.
  ASSERT_LT(shield->CurrentHP(), shield->TotalHp());  // shield points
  const float points = shield->CurrentHP();
  healer->curTime = 0.01f;
  StepSeconds(0.7f);
  EXPECT_EQ(shield->CurrentHP(), points);
  EXPECT_EQ(SoundsOf(kHealSound), 1);
  EXPECT_EQ(world_.Find("HealOrb"), nullptr);
  // Once broken it is healed like any other segment.
  shield->BreakShield();
  shield->ModifyHealth(-50, TypeFeedback::Damage, TypeDamage::Default);
  healer->curTime = 0.01f;
  StepSeconds(0.7f);
  EXPECT_FLOAT_EQ(shield->CurrentHP(), shield->TotalHp() - 50 + healer->HealAmount());
}

TEST_F(KindsWorld, AHealOrbLandsAfterItsHealerDiesButNeverRaisesTheDead) {
  SnakeController* snake = Build({"Basic", "Healer", "Basic", "Basic"});
  auto* healer = Body<SegmentHealer>(snake, 1);
  Segment* front = Body(snake, 0);
  Segment* back = Body(snake, 2);
  front->SetCurrentHP(50);
  back->SetCurrentHP(50);
  healer->curTime = 0.01f;
  // The first frame sends the orbs, since 0.01 s is less than a frame; they are still in flight
  // when the healer and the back segment are killed.
  world_.StepFrames(2);
  healer->ModifyHealth(-1000, TypeFeedback::Damage, TypeDamage::Default);
  back->ModifyHealth(-1000, TypeFeedback::Damage, TypeDamage::Default);
  StepSeconds(0.6f);
  EXPECT_FLOAT_EQ(front->CurrentHP(), 50 + healer->HealAmount());
  EXPECT_EQ(back->CurrentHP(), 0);
  EXPECT_TRUE(back->IsDead());
}

// ---- regenerator -------------------------------------------------------------------------------

TEST_F(KindsWorld, ARegeneratorHealsAfterAQuietSpellUntilFull) {
  SnakeController* snake = Build({"Regenerator", "Basic"});
  auto* regen = Body<SegmentRegenerator>(snake, 0);
  ASSERT_NE(regen, nullptr);
  regen->timeToStartHeal = 2;
  regen->healMulti = 0.1f;
  StepSeconds(3);
  EXPECT_EQ(SoundsOf(kHealSound), 0);  // full: nothing to heal
  // Hit every 0.5 s: never heals.
  for (int i = 0; i < 8; ++i) {
    // Eight hits of 5 take 40 points. The loop lasts 4 s, twice the wait, so a heal would show if
    // a hit did not start the wait anew.
    regen->ModifyHealth(-5, TypeFeedback::Damage, TypeDamage::Default);
    StepSeconds(0.5f);
  }
  EXPECT_EQ(regen->CurrentHP(), 60);
  EXPECT_EQ(SoundsOf(kHealSound), 0);
  // Left alone: 2 s after the last hit, then every 2 s until full.
  StepSeconds(1.45f);
  // The loop already waited 0.5 s after its last hit, so this is 1.95 s of quiet; the next 0.1 s
  // passes the 2 s mark.
  EXPECT_EQ(regen->CurrentHP(), 60);
  StepSeconds(0.1f);
  EXPECT_EQ(regen->CurrentHP(), 70);
  StepSeconds(2);
  EXPECT_EQ(regen->CurrentHP(), 80);
  // This runs from 4.05 s to 8.25 s of quiet, so the heals at 6 s and 8 s both fall due: 80, 90,
  // 100.
  StepSeconds(4.2f);
  EXPECT_EQ(regen->CurrentHP(), 100);
  StepSeconds(6);
  EXPECT_EQ(regen->CurrentHP(), 100);
  // Four heals, to 70, 80, 90 and 100, with one sound apiece; the 6 s at full health added none.
  EXPECT_EQ(SoundsOf(kHealSound), 4);
  // Not while paused or once the stage is won.
  regen->ModifyHealth(-50, TypeFeedback::Damage, TypeDamage::Default);
  GameManager::SetIsPaused(true);
  StepSeconds(3);
  EXPECT_EQ(regen->CurrentHP(), 50);
  GameManager::SetIsPaused(false);
  // The pause is lifted first, so game over alone holds back the heal, and 3 s is longer than the
  // wait.
  GameManager::SetIsGameOver(true);
  StepSeconds(3);
  EXPECT_EQ(regen->CurrentHP(), 50);
  GameManager::SetIsGameOver(false);
}

}  // namespace
