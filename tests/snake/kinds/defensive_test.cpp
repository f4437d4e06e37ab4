/*
 * Checks the segment kinds that reduce, block or divide up incoming damage: armoured, shielded,
 * layered and invulnerable. Tests mostly build a snake from the shipped templates through
 * KindsWorld, send hits and heals through ModifyHealth with a chosen TypeDamage and TypeFeedback,
 * and compare CurrentHP and the numbers recorded by Watch with the expected ones. CurrentHP does
 * not always mean plain hit points: it holds shield points while a shield is intact and the
 * current layer's points on a layered segment. Where a setting must be in place before a component
 * wakes, its object is kept inactive until the field is set.
 */
#include <cmath>
#include <limits>

#include "engine/anim/Animator.hpp"
#include "engine/core/Log.hpp"
#include "game/data/sound/AudioType.hpp"
#include "game/snake/SubSegment.hpp"
#include "game/snake/kinds/SegmentArmored.hpp"
#include "game/snake/kinds/SegmentInvulnerable.hpp"
#include "game/snake/kinds/SegmentLayer.hpp"
#include "game/snake/kinds/SegmentShielded.hpp"
#include "kinds_fixture.hpp"

using namespace game;
using game::testing::KindsWorld;

namespace {

using Numbers = std::vector<std::pair<float, TypeFeedback>>;

// ---- armoured ----------------------------------------------------------------------------------

struct ArmorCase {
  // Becomes the test's name suffix through the lambda below, so it must be unique in the table and
  // hold only letters, digits or underscores.
  const char* name;
  float share;
  float amount;
  TypeDamage kind;
  TypeFeedback feedback;
  float hpChange;
  Numbers shown;  // the applied hit, then the absorbed part as a Defense number
};

class ArmorTest : public KindsWorld, public ::testing::WithParamInterface<ArmorCase> {};

TEST_P(ArmorTest, AbsorbsItsShareAndShowsBothNumbers) {
  const ArmorCase& c = GetParam();
  SnakeController* snake = Build({"Armored"});
  ASSERT_NE(snake, nullptr);
  auto* armored = Body<SegmentArmored>(snake, 0);
  ASSERT_NE(armored, nullptr);
  // Set after Build, so this share replaces the template's and has to be read when the hit
  // arrives.
  armored->percentArmor = c.share;
  auto shown = Watch(armored);
  armored->ModifyHealth(c.amount, c.feedback, c.kind);
  EXPECT_FLOAT_EQ(armored->CurrentHP(), 100 + c.hpChange);
  ASSERT_EQ(shown->numbers.size(), c.shown.size());
  for (std::size_t i = 0; i < c.shown.size(); ++i) {
    EXPECT_FLOAT_EQ(shown->numbers[i].first, c.shown[i].first) << i;
    EXPECT_EQ(shown->numbers[i].second, c.shown[i].second) << i;
  }
}

// What lands is amount × (1 - share) with the fraction cut off, and the rest is shown as absorbed:
// a hit of 10 at a quarter gives 7.5, so 7 land and 3 are absorbed. Half of 1 is 0.5, so nothing
// lands and the whole point is absorbed. An air strike skips the share, but 57.3 still loses its
// fraction and takes 57.
INSTANTIATE_TEST_SUITE_P(Cases, ArmorTest,
                         ::testing::Values(ArmorCase{"QuarterOfTen",
                                                     0.25f,
                                                     -10,
                                                     TypeDamage::Default,
                                                     TypeFeedback::Damage,
                                                     -7,
                                                     {{-7, TypeFeedback::Damage}, {3, TypeFeedback::Defense}}},
                                           // 0.7 × -10 is -6.9999995 in floats; it still lets 7 through.
                                           ArmorCase{"ThirtyPercentOfTen",
                                                     0.3f,
                                                     -10,
                                                     TypeDamage::Sniper,
                                                     TypeFeedback::Critical,
                                                     -7,
                                                     {{-7, TypeFeedback::Critical}, {3, TypeFeedback::Defense}}},
                                           ArmorCase{"HalfOfOneTruncatesToNothing",
                                                     0.5f,
                                                     -1,
                                                     TypeDamage::Default,
                                                     TypeFeedback::Damage,
                                                     0,
                                                     {{0, TypeFeedback::Damage}, {1, TypeFeedback::Defense}}},
                                           ArmorCase{"ExplosionsAreReducedToo",
                                                     0.25f,
                                                     -40,
                                                     TypeDamage::Explosion,
                                                     TypeFeedback::Damage,
                                                     -30,
                                                     {{-30, TypeFeedback::Damage}, {10, TypeFeedback::Defense}}},
                                           ArmorCase{"AirStrikeGetsPast",
                                                     0.25f,
                                                     -57.3f,
                                                     TypeDamage::AirStrike,
                                                     TypeFeedback::Damage,
                                                     -57,
                                                     {{-57, TypeFeedback::Damage}, {-57, TypeFeedback::Defense}}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KindsWorld, ArmourHealsAreNeverReducedAndAKillingHitStillShowsTheAbsorbedPart) {
  SnakeController* snake = Build({"Armored", "Basic"});
  auto* armored = Body<SegmentArmored>(snake, 0);
  armored->percentArmor = 0.25f;
  // 40 less a quarter takes 30 and leaves 70; the heal of 20 that follows arrives whole, not as
  // 15.
  armored->ModifyHealth(-40, TypeFeedback::Damage, TypeDamage::Default);
  EXPECT_EQ(armored->CurrentHP(), 70);
  armored->ModifyHealth(20, TypeFeedback::Heal, TypeDamage::Default, nullptr);
  EXPECT_EQ(armored->CurrentHP(), 90);
  auto shown = Watch(armored);
  armored->ModifyHealth(-500, TypeFeedback::Damage, TypeDamage::Default);
  EXPECT_TRUE(armored->IsDead());
  // The numbers describe the whole hit, 375 and 125, not the 90 hit points that were left to lose.
  EXPECT_EQ(shown->numbers, (Numbers{{-375, TypeFeedback::Damage}, {125, TypeFeedback::Defense}}));
}

// An armour of 1 or more would turn every hit into a heal: the data is refused when the
// template is made, and the segment has no armour.
TEST_F(KindsWorld, AnArmourShareOfOneOrMoreIsRefusedAtLoadAndHitsNeverHeal) {
  // NaN is in the list because every ordering comparison with it is false, so a check that only
  // looks for values below 0 or from 1 up would let it through.
  for (float share : {1.0f, 1.5f, -0.2f, std::numeric_limits<float>::quiet_NaN()}) {
    engine::GameObject* g = world_.CreateGameObject("BadArmour");
    // Made inactive first, so that the component does not wake before percentArmor holds the bad
    // share.
    g->SetActive(false);
    auto* armored = g->AddComponent<SegmentArmored>();
    armored->percentArmor = share;
    engine::LogCapture log;
    g->SetActive(true);  // Awake: the fields are read by now
    EXPECT_TRUE(log.Contains("percentArmor")) << share;
    EXPECT_EQ(armored->percentArmor, 0) << share;
    armored->SetBaseHp(100);
    armored->SetCurrentHP(50);
    armored->ModifyHealth(-10, TypeFeedback::Damage, TypeDamage::Default);
    EXPECT_EQ(armored->CurrentHP(), 40) << share;
  }
  // Set after load, a bad share is still never applied.
  SnakeController* snake = Build({"Armored"});
  auto* armored = Body<SegmentArmored>(snake, 0);
  // With a share of 2 the plain formula gives -10 × (1 - 2) = +10, a heal. The expected 90 means
  // the hit landed whole, as if there were no armour.
  armored->percentArmor = 2;
  armored->ModifyHealth(-10, TypeFeedback::Damage, TypeDamage::Default);
  EXPECT_EQ(armored->CurrentHP(), 90);
}

// ---- shielded ----------------------------------------------------------------------------------

struct ShieldCase {
  const char* name;
  float amount;
  TypeDamage kind;
  TypeFeedback feedback;
  float pointsAfter;  // shield points, or hit points once broken
  bool broken;
};

class ShieldTest : public KindsWorld, public ::testing::WithParamInterface<ShieldCase> {};

// HpWithDifficulty 100 × shieldMulti 0.05: five shield points.
TEST_P(ShieldTest, AnIntactShieldTakesOnePointPerHitWhateverItsSize) {
  const ShieldCase& c = GetParam();
  SnakeController* snake = Build({"Shielded"});
  auto* shielded = Body<SegmentShielded>(snake, 0);
  ASSERT_NE(shielded, nullptr);
  // Build set CurrentHP to 100 and then ran a frame, in which the shield put its own points there
  // instead.
  ASSERT_EQ(shielded->CurrentHP(), 5);
  ASSERT_TRUE(shielded->IsProtected());
  shielded->sniperDamage = 3;
  shielded->ModifyHealth(c.amount, c.feedback, c.kind);
  EXPECT_EQ(shielded->CurrentHP(), c.pointsAfter);
  EXPECT_EQ(shielded->IsProtected(), !c.broken);
  EXPECT_FALSE(shielded->IsDead());
}

// A bullet of 50 takes one point of five and leaves 4; the sniper takes sniperDamage, 3, and
// leaves 2. An explosion breaks the shield but its own amount is not taken off, so the full 100
// remain, while an air strike breaks it and also takes its 30, leaving 70. A heal adds no shield
// points.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShieldTest,
    ::testing::Values(ShieldCase{"Bullet", -50, TypeDamage::Default, TypeFeedback::Damage, 4, false},
                      ShieldCase{"Sniper", -50, TypeDamage::Sniper, TypeFeedback::Damage, 2, false},
                      // Every point at once; the hit points stay full.
                      ShieldCase{"Explosion", -1, TypeDamage::Explosion, TypeFeedback::Damage, 100, true},
                      ShieldCase{"AirStrike", -30, TypeDamage::AirStrike, TypeFeedback::Damage, 70, true},
                      ShieldCase{"HealIgnored", 20, TypeDamage::Default, TypeFeedback::Heal, 5, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KindsWorld, FiveHitsBreakTheShieldRefillTheHitPointsAndTheSixthHitsInFull) {
  SnakeController* snake = Build({"Shielded", "Basic"});
  auto* shielded = Body<SegmentShielded>(snake, 0);
  ASSERT_TRUE(shielded->shieldIcon->activeSelf());
  // A hit of 1000 is ten times the full hit points, yet costs one shield point. The shield still
  // stands before the fifth hit; that hit breaks it and is itself swallowed, so 100 hit points
  // remain afterwards.
  for (int i = 0; i < 5; ++i) {
    EXPECT_TRUE(shielded->IsProtected()) << i;
    shielded->ModifyHealth(-1000, TypeFeedback::Damage, TypeDamage::Default);
  }
  EXPECT_FALSE(shielded->IsProtected());
  EXPECT_FALSE(shielded->IsDead());
  EXPECT_EQ(shielded->CurrentHP(), 100);
  EXPECT_FALSE(shielded->shieldIcon->activeSelf());
  shielded->ModifyHealth(-30, TypeFeedback::Damage, TypeDamage::Default);
  EXPECT_EQ(shielded->CurrentHP(), 70);
  // The scales take the basic look a moment after the break; the animator saw the trigger.
  SubSegment* scale = shielded->SubSegments()[2].Get();
  // The second component drops from 5 to 0 when the basic look is applied. Until then the scale
  // keeps the shielded value although IsProtected is already false.
  EXPECT_EQ(scale->Material()->GetVector("_Segment_Info"), engine::Vector4(2, 5, 0, 0));
  StepSeconds(0.2f);
  EXPECT_EQ(scale->Material()->GetVector("_Segment_Info"), engine::Vector4(2, 0, 0, 0));
  EXPECT_TRUE(shielded->Anim()->GetCurrentAnimatorStateInfo().IsName("Broken"));
  shielded->ModifyHealth(-70, TypeFeedback::Damage, TypeDamage::Default);
  EXPECT_TRUE(shielded->IsDead());
}

TEST_F(KindsWorld, AShieldPlaysItsBlockedHitSoundUntilItBreaks) {
  SnakeController* snake = Build({"Shielded"});
  auto* shielded = Body<SegmentShielded>(snake, 0);
  shielded->SoundEffect(true);
  // The same argument of true gives the blocked sound while the shield holds and the critical
  // sound once it is broken.
  EXPECT_EQ(sounds_.back(), shielded->sfxHit);
  shielded->BreakShield();
  StepSeconds(0.2f);
  shielded->SoundEffect(true);
  EXPECT_EQ(sounds_.back(), shielded->sfxCriticalHit);
  StepSeconds(0.2f);
  shielded->SoundEffect(false);
  EXPECT_EQ(sounds_.back(), Segment::SfxBaseHit);
}

// ---- layered -----------------------------------------------------------------------------------

TEST_F(KindsWorld, LayersBreakAtTheirThresholdsAndOnlyTheLastOneKills) {
  SnakeController* snake = Build({"Layer", "Basic"});
  auto* layer = Body<SegmentLayer>(snake, 0);
  ASSERT_NE(layer, nullptr);
  // Build has already started the first shipped layer, so after the list is replaced SetNewLayer
  // must be called to begin the new one: 0.5 of 100 is 50.
  layer->layers = {0.5f, 0.5f};
  layer->SetNewLayer();
  EXPECT_EQ(layer->CurrentHP(), 50);
  EXPECT_EQ(layer->txtNextLayer->text, "50");
  layer->ModifyHealth(-49, TypeFeedback::Damage, TypeDamage::Default);
  EXPECT_EQ(layer->CurrentHP(), 1);
  layer->ModifyHealth(-300, TypeFeedback::Damage, TypeDamage::Default);  // a bullet carries nothing over
  EXPECT_FALSE(layer->IsDead());
  EXPECT_EQ(layer->CurrentHP(), 50);
  // The label shows the points of the layer after the current one, so on the last layer it is
  // blank. Breaking a layer does not count as a kill.
  EXPECT_EQ(layer->txtNextLayer->text, "");
  EXPECT_EQ(GameManager::Instance()->segmentsKilledCount, 0);
  layer->ModifyHealth(-50, TypeFeedback::Damage, TypeDamage::Default);
  EXPECT_TRUE(layer->IsDead());
  EXPECT_EQ(GameManager::Instance()->segmentsKilledCount, 1);
}

struct CarryCase {
  const char* name;
  TypeDamage kind;
  float hit;
  float nextLayerStartsAt;
};

class LayerCarryTest : public KindsWorld, public ::testing::WithParamInterface<CarryCase> {};

// A layer at 20 with a next layer of 50 (TotalHp 100, layers 0.2, 0.5, 0.3).
TEST_P(LayerCarryTest, OnlyABlastThatBreaksALayerCarriesItsOverflow) {
  const CarryCase& c = GetParam();
  SnakeController* snake = Build({"Layer"});
  auto* layer = Body<SegmentLayer>(snake, 0);
  layer->layers = {0.2f, 0.5f, 0.3f};
  layer->SetNewLayer();
  ASSERT_FLOAT_EQ(layer->CurrentHP(), 20);
  layer->ModifyHealth(c.hit, TypeFeedback::Damage, c.kind);
  // Only the blast of 5 leaves the first layer standing, at 15, and a bullet of exactly 15 then
  // breaks it. The list still having three entries tells this apart from a second layer that has
  // points left.
  if (layer->CurrentHP() != 0 && layer->layers.size() == 3)  // the layer held: empty it with a bullet
    layer->ModifyHealth(-layer->CurrentHP(), TypeFeedback::Damage, TypeDamage::Default);
  EXPECT_EQ(layer->layers.size(), 2u);
  EXPECT_FLOAT_EQ(layer->CurrentHP(), c.nextLayerStartsAt);
  EXPECT_EQ(layer->txtNextLayer->text, "30");
  // A layer that starts at 0 is not skipped: it stays current until another hit arrives. The
  // bullet of 1 breaks it and, carrying nothing over, leaves the last layer at its full 30.
  if (c.nextLayerStartsAt == 0) {
    layer->ModifyHealth(-1, TypeFeedback::Damage, TypeDamage::Default);  // any damage breaks it
    EXPECT_EQ(layer->layers.size(), 1u);
    EXPECT_FLOAT_EQ(layer->CurrentHP(), 30);
  }
}

// The first layer has 20 points. A blast of 30 leaves 10 over, so the next layer starts at 50 - 10
// = 40; one of 70 leaves 50 over, which uses up the next layer exactly.
INSTANTIATE_TEST_SUITE_P(Cases, LayerCarryTest,
                         ::testing::Values(CarryCase{"BlastOverflowCarries", TypeDamage::Explosion, -30, 40},
                                           CarryCase{"BlastEmptiesTheNextLayer", TypeDamage::Explosion, -70, 0},
                                           // Beyond the next layer: it starts at 0, never below.
                                           CarryCase{"HugeBlastStopsAtZero", TypeDamage::Explosion, -500, 0},
                                           CarryCase{"BlastThatHoldsCarriesNothing", TypeDamage::Explosion, -5, 50},
                                           CarryCase{"BulletCarriesNothing", TypeDamage::Default, -30, 50}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KindsWorld, HealsRaiseALayerAboveItsShareAndAnEmptyLayerListIsOneWholeLayer) {
  SnakeController* snake = Build({"Layer"});
  auto* layer = Body<SegmentLayer>(snake, 0);
  ASSERT_FLOAT_EQ(layer->CurrentHP(), 30);  // the shipped 0.3, 0.3, 0.4
  // The heal is limited by TotalHp, not by the layer's share of 30, so 500 stops at 100.
  layer->ModifyHealth(500, TypeFeedback::Heal, TypeDamage::Default, nullptr);
  EXPECT_EQ(layer->CurrentHP(), 100);

  engine::GameObject* g = world_.CreateGameObject("NoLayers");
  g->SetActive(false);
  auto* empty = g->AddComponent<SegmentLayer>();
  // Cleared while the object is inactive, so the component wakes with an empty list. The frame
  // stepped after activation then lets the whole 80 become the one layer.
  empty->layers.clear();
  empty->SetBaseHp(80);
  engine::LogCapture log;
  g->SetActive(true);
  world_.Step();
  EXPECT_TRUE(log.Contains("layers is empty"));
  EXPECT_EQ(empty->CurrentHP(), 80);
  empty->ModifyHealth(-80, TypeFeedback::Damage, TypeDamage::Default);
  EXPECT_TRUE(empty->IsDead());
}

// ---- invulnerable ------------------------------------------------------------------------------

TEST(InvulnerableClockTest, StartsVulnerableThenAlternatesAndDropsTheOvershoot) {
  SegmentInvulnerableSO clock;
  clock.Initialize();
  EXPECT_FALSE(clock.isInvulnerable);
  EXPECT_EQ(clock.globalTimer, 3);
  clock.UpdateTimer(2.5f);
  EXPECT_FALSE(clock.isInvulnerable);
  // 0.5 s was left, so 1.0 s overshoots by 0.5 s; the new spell still starts at its full 5 s.
  clock.UpdateTimer(1.0f);
  EXPECT_TRUE(clock.isInvulnerable);
  EXPECT_EQ(clock.globalTimer, 5);  // not 4.5
  clock.UpdateTimer(5);
  EXPECT_FALSE(clock.isInvulnerable);
  EXPECT_EQ(clock.globalTimer, 3);
}

TEST_F(KindsWorld, InvulnerabilityIgnoresHitsWhileItsSpellLasts) {
  SnakeController* snake = Build({"Invulnerable", "Invulnerable", "Basic"});
  auto* a = Body<SegmentInvulnerable>(snake, 0);
  auto* b = Body<SegmentInvulnerable>(snake, 1);
  ASSERT_NE(a, nullptr);
  // The clock is the snake's, not the segment's own, which is what lets both segments switch in
  // one frame below.
  ASSERT_EQ(a->invulnerableSO.Get(), snake->invulnerableSO.Get());
  ASSERT_NE(snake->invulnerableSO.Get(), nullptr);

  // Vulnerable for the first 3 s of the crawl.
  a->ModifyHealth(-10, TypeFeedback::Damage, TypeDamage::Default);
  EXPECT_EQ(a->CurrentHP(), 90);
  StepSeconds(3.1f);
  EXPECT_TRUE(a->invulnerable);
  EXPECT_TRUE(b->invulnerable);  // every one switches in the same frame
  EXPECT_FALSE(a->hpText->gameObject().activeSelf());
  EXPECT_TRUE(a->infinityIcon->activeSelf());
  EXPECT_EQ(SoundsOf(static_cast<int>(AudioType::sfxSegmentTurnedInvulnerable)), 2);

  auto shown = Watch(a);
  a->ModifyHealth(-100, TypeFeedback::Critical, TypeDamage::Sniper);
  EXPECT_EQ(a->CurrentHP(), 90);
  // A blocked hit still shows one number, a 0 marked as Defense, in place of the 100 that was
  // sent.
  EXPECT_EQ(shown->numbers, (Numbers{{0, TypeFeedback::Defense}}));
  a->SoundEffect(true);
  EXPECT_EQ(sounds_.back(), a->sfxHit);
  // Heals and the air strike get through.
  a->ModifyHealth(5, TypeFeedback::Heal, TypeDamage::Default, nullptr);
  EXPECT_EQ(a->CurrentHP(), 95);
  b->ModifyHealth(-40, TypeFeedback::Damage, TypeDamage::AirStrike);
  EXPECT_EQ(b->CurrentHP(), 60);

  // A paused run holds the clock.
  GameManager::SetIsPaused(true);
  StepSeconds(6);
  EXPECT_TRUE(a->invulnerable);
  GameManager::SetIsPaused(false);
  // About 0.1 s of the 5 s spell had passed before the pause, and the 6 s inside it did not count,
  // so another 5 s is enough to end it.
  StepSeconds(5);
  EXPECT_FALSE(a->invulnerable);
  EXPECT_TRUE(a->hpText->gameObject().activeSelf());
  EXPECT_FALSE(a->infinityIcon->activeSelf());
  a->ModifyHealth(-10, TypeFeedback::Damage, TypeDamage::Default);
  EXPECT_EQ(a->CurrentHP(), 85);
}

}  // namespace
