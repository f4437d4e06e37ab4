// Perk tables, perk choice, the attack clock and skill perks on the weapon base.
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/data/ClassRegistry.hpp"
#include "engine/data/Resources.hpp"
#include "game/player/WeaponPrefab.hpp"
#include "game/player/perks/PerksConfig.hpp"
#include "game/player/perks/PerksService.hpp"
#include "game/player/perks/WeaponPerk.hpp"
#include "game/player/weapons/guns/PistolWeapon.hpp"
#include "game/player/weapons/skills/SkillHandler.hpp"

namespace game {

// A weapon class the skill factory table does not know.
class UnpairedWeapon : public WeaponBehaviour {
 public:
  // Counts calls of Attack, so a clock test can read how many attacks the timer released.
  int attacks = 0;

 protected:
  void Attack() override { ++attacks; }
};
// The tests name this class by the string "UnpairedWeapon" when they make perks for it, so a
// rename has to change those strings too.
COILFIRE_REGISTER_CLASS(UnpairedWeapon, WeaponBehaviour);

namespace {

using engine::LogCapture;
using engine::LogLevel;

// Each test gets its own world, but the run hooks and the perk events are static and outlive it.
// The hooks are therefore reset on both sides of a test.
class WeaponsFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    WeaponRunHooks::Reset();
    // The root has to be set before a test loads a prefab or the authored perk catalogue. The two
    // string literals join into one path at compile time.
    world_.Service<engine::Resources>().SetRoot(COILFIRE_SOURCE_DIR "/assets");
  }
  // Tests install hooks that capture their own local variables by reference. Those locals are gone
  // once the test body returns, so the hooks must not stay installed. This also runs before world_
  // and its weapons are destroyed.
  void TearDown() override { WeaponRunHooks::Reset(); }

  // Rate is in attacks per second, so a rate of 2 means an interval of 0.5 s. It is assigned after
  // AddComponent, so whatever runs inside that call sees the class's own rate. The world keeps the
  // object; the returned pointer is only borrowed.
  template <class W>
  W* MakeWeapon(float rate = 1) {
    engine::GameObject* go = world_.CreateGameObject("weapon");
    W* weapon = go->AddComponent<W>();
    weapon->attackRate = rate;
    return weapon;
  }

  // A skill perk made in code, registered under its name so ToString and groups work.
  WeaponSkillPerk* MakePerk(const std::string& name, const std::string& weaponClass, int weight,
                            std::vector<std::unique_ptr<WeaponSkill>> skills) {
    auto perk = std::make_unique<WeaponSkillPerk>();
    perk->weaponType.SelectedTypeName = weaponClass;
    // The weight is what one pick adds to the perk's group, which is checked against the group's
    // cap. It is separate from the perk count, which grows by one per pick.
    perk->skillsWeigth = weight;
    perk->weaponSkills = std::move(skills);
    // Ownership moves into the resource service here, so callers hold a borrowed pointer and must
    // not delete it.
    return world_.Service<engine::Resources>().Add(name, std::move(perk));
  }

  engine::World world_;
};

// The multiplier is a fraction added to 1, not a factor: two picks of 0.25 give 1.5 times the base
// damage.
std::unique_ptr<WeaponSkill> Damage(float m) {
  auto s = std::make_unique<DamageSkill>();
  s->multiplier = m;
  return s;
}
std::unique_ptr<WeaponSkill> Activator(const std::string& key) {
  auto s = std::make_unique<ActivatorSkill>();
  s->key = key;
  return s;
}
// Builds the vector with push_back because unique_ptr cannot be copied out of an initializer list.
// A null second skill is dropped unless keepNull asks for it as an entry.
std::vector<std::unique_ptr<WeaponSkill>> List(std::unique_ptr<WeaponSkill> a, std::unique_ptr<WeaponSkill> b = nullptr,
                                               bool keepNull = false) {
  std::vector<std::unique_ptr<WeaponSkill>> out;
  out.push_back(std::move(a));
  if (b || keepNull) out.push_back(std::move(b));
  return out;
}

// --- perk tables ---

TEST_F(WeaponsFixture, AuthoredCatalogueLoadsWithEveryGunsPerksGrouped) {
  PerksConfig* config = PerksConfig::Instance();
  ASSERT_NE(config, nullptr);
  const auto all = config->AllPerks();
  // An empty catalogue would let the loops below pass without checking anything.
  ASSERT_FALSE(all.empty());
  for (Perk* p : all) ASSERT_NE(p, nullptr);
  const auto skillPerks = config->WeaponSkillPerks();
  const auto weaponPerks = config->WeaponPerks();
  // The two lists must split the catalogue between them: a perk lost in grouping, or put in both
  // lists, changes the sum.
  EXPECT_EQ(skillPerks.size() + weaponPerks.size(), all.size());
  // Each perk weapon is granted by one weapon perk, named after it: "Weapon_Pinball" gives a
  // PinballWeapon.
  for (WeaponPerk* p : weaponPerks) {
    ASSERT_NE(p, nullptr);
    // Both sides are padded to compare equal: "Weapon_" + "PinballWeapon" on the left,
    // "Weapon_Pinball" + "Weapon" on the right.
    EXPECT_EQ("Weapon_" + p->weaponType.SelectedTypeName, p->name() + "Weapon") << p->name();
    EXPECT_EQ(p->GetRarity(), Rarity::Rare) << "a weapon draw looks for Rare weapon perks";
  }
  for (WeaponSkillPerk* p : skillPerks) {
    ASSERT_NE(p, nullptr);
    // Each perk is named after its gun: "Pistol_Damage_Common" is a PistolWeapon perk.
    const std::string prefix = p->name().substr(0, p->name().find('_'));
    EXPECT_EQ(p->weaponType.SelectedTypeName, prefix + "Weapon") << p->name();
    EXPECT_FALSE(p->skills().empty()) << p->name();
    EXPECT_EQ(p->title.find(','), std::string::npos) << p->name();
  }
  // Thresholds are cumulative and end at 1.
  ASSERT_FALSE(config->RarityChances().empty());
  EXPECT_FLOAT_EQ(config->RarityChances().back().chance, 1.0f);
  EXPECT_FALSE(config->LevelsInGame().empty());
}

TEST_F(WeaponsFixture, SanitizeDropsEmptiesAndDuplicatesAndGroupsByWeaponClass) {
  // A local config, not Instance(), so the edits below do not reach the shared catalogue.
  PerksConfig config;
  auto* a = MakePerk("Pistol_Damage_A", "PistolWeapon", 1, List(Damage(0.1f)));
  auto* b = MakePerk("Unpaired_Damage_B", "UnpairedWeapon", 1, List(Damage(0.1f)));
  auto* plain = world_.Service<engine::Resources>().Add("GiveUnpaired", std::make_unique<WeaponPerk>());
  // Four entries go in: a, an empty reference, plain and a again. Sanitizing leaves a and plain.
  // Perk b is held back for AddPerk below.
  config.allPerks = {engine::AssetRef<Perk>(a), engine::AssetRef<Perk>(), engine::AssetRef<Perk>(plain),
                     engine::AssetRef<Perk>(a)};
  config.SanitizePerks();
  ASSERT_EQ(config.AllPerks().size(), 2u);
  ASSERT_EQ(config.WeaponPerks().size(), 1u);
  EXPECT_EQ(config.WeaponPerks()[0], plain);
  ASSERT_EQ(config.weaponSkillPerks.size(), 1u);

  config.AddPerk(a);  // already listed
  EXPECT_EQ(config.AllPerks().size(), 2u);
  config.AddPerk(b);  // new weapon class: a new group at the end
  ASSERT_EQ(config.weaponSkillPerks.size(), 2u);
  EXPECT_EQ(config.weaponSkillPerks[1].weaponType, "UnpairedWeapon");
  config.RemovePerk(plain);
  EXPECT_TRUE(config.WeaponPerks().empty());
  config.RemovePerk(plain);  // not listed: nothing
  // Two perks after sanitizing, three with b, two once plain is removed; the repeated removal must
  // not take another.
  EXPECT_EQ(config.AllPerks().size(), 2u);
}

TEST_F(WeaponsFixture, PerkIdentityIsItsAssetNameAndUnlockCountsStagesFromOne) {
  auto* perk = MakePerk("Pistol_Damage_Named", "PistolWeapon", 1, List(Damage(0.1f)));
  // The title differs from the asset name, so the check below fails if ToString ever uses the
  // title.
  perk->title = "Something Else";
  EXPECT_EQ(perk->ToString(), "Pistol_Damage_Named");
  struct Case {
    int unlock, level;
    bool drawable;
  };
  // Levels count from 0 and stages from 1, so level 3 is stage 4 and still locked for unlock 5,
  // while level 4 is stage 5 and open. Unlock values 0 and 1 both mean available from the start.
  for (Case c : {Case{0, 0, true}, Case{1, 0, true}, Case{5, 3, false}, Case{5, 4, true}}) {
    perk->unlockAtStage = c.unlock;
    EXPECT_EQ(perk->IsUnlockedAt(c.level), c.drawable) << c.unlock << " at " << c.level;
  }
}

// --- perk choice events ---

TEST(PerksServiceTest, PipelineStopsAtTheFirstRefusalAndSelectWithoutListenersDoesNothing) {
  PerkPredicatePipeline pipeline;
  int asked = 0;
  int a = 0, b = 0, c = 0;
  // The address passed with each predicate is only a key for Remove. The comma expression counts
  // the call first and then returns the answer.
  pipeline.Add(&a, [&](Perk*) { return ++asked, true; });
  pipeline.Add(&b, [&](Perk*) { return ++asked, false; });
  pipeline.Add(&c, [&](Perk*) { return ++asked, true; });
  EXPECT_FALSE(pipeline.Evaluate(nullptr));
  // The first predicate agrees and the second refuses, so the third is never asked.
  EXPECT_EQ(asked, 2);
  pipeline.Remove(&b);
  EXPECT_TRUE(pipeline.Evaluate(nullptr));
  // The event is static, so a listener left behind by another test would be handed the null perk
  // below. This stops the test before that can happen.
  ASSERT_TRUE(PerksService::OnPerkChosen.Empty());
  PerksService::SelectPerk(nullptr);  // no listener, no effect
}

// --- attack clock ---

TEST_F(WeaponsFixture, ClockFiresOnTheFirstAllowedFrameThenEveryInterval) {
  auto* gun = MakeWeapon<UnpairedWeapon>(2);  // every 0.5 s
  world_.Step(0.1f);
  // The first attack does not wait out an interval; it comes on the first step.
  EXPECT_EQ(gun->attacks, 1);
  world_.StepFrames(4, 0.1f);  // 0.4 s
  EXPECT_EQ(gun->attacks, 1);
  world_.Step(0.1f);  // 0.5 s
  EXPECT_EQ(gun->attacks, 2);
  // The 2 s step spans four intervals but releases one attack. If the leftover time were carried
  // over, the 0.4 s stepped afterwards would fire again.
  world_.Step(2.0f);  // longer than several intervals: one attack, overshoot dropped
  EXPECT_EQ(gun->attacks, 3);
  world_.StepFrames(4, 0.1f);
  EXPECT_EQ(gun->attacks, 3);
}

TEST_F(WeaponsFixture, ClockHoldsItsProgressWhileTheRunForbidsShooting) {
  bool paused = false, evolving = false, over = false, entrance = false;
  // The hooks read the flags by reference, so flipping a local below takes effect on the next
  // frame without installing a new hook.
  WeaponRunHooks::isPaused = [&] { return paused; };
  WeaponRunHooks::isEvolving = [&] { return evolving; };
  WeaponRunHooks::isGameOver = [&] { return over; };
  WeaponRunHooks::snakeEntranceDone = [&] { return entrance; };
  auto* gun = MakeWeapon<UnpairedWeapon>(1);
  world_.StepFrames(10, 0.1f);
  EXPECT_EQ(gun->attacks, 0);
  // No timer exists until the first allowed attack, so the second spent waiting here gathers no
  // progress.
  EXPECT_FALSE(gun->attackTimer().has_value());
  entrance = true;
  world_.Step(0.1f);
  EXPECT_EQ(gun->attacks, 1);
  world_.StepFrames(3, 0.1f);  // 0.3 s into the interval
  for (bool* flag : {&paused, &evolving}) {
    *flag = true;
    world_.StepFrames(20, 0.1f);
    EXPECT_EQ(gun->attacks, 1);
    // Two seconds pass under each flag, twice the interval, yet the timer neither advances nor
    // restarts.
    EXPECT_NEAR(gun->attackTimer()->Elapsed(), 0.3f, 1e-4f);
    *flag = false;
  }
  // 0.3 s held plus 0.6 s makes 0.9 s, still short of the 1 s interval.
  world_.StepFrames(6, 0.1f);
  EXPECT_EQ(gun->attacks, 1);
  world_.Step(0.1f);  // the remaining 0.7 s
  EXPECT_EQ(gun->attacks, 2);
  over = true;
  // Five seconds would be enough for five attacks if game over did not stop the clock.
  world_.StepFrames(50, 0.1f);
  EXPECT_EQ(gun->attacks, 2);
}

TEST_F(WeaponsFixture, ClockCountsScaledTime) {
  auto* gun = MakeWeapon<UnpairedWeapon>(1);
  world_.Step(1.0f / 60);
  ASSERT_EQ(gun->attacks, 1);
  // These frames stay just under the 1 s interval. Two more are stepped afterwards instead of one,
  // so the result does not hang on float rounding at exactly one second.
  world_.StepFrames(59);
  EXPECT_EQ(gun->attacks, 1);
  world_.StepFrames(2);
  EXPECT_EQ(gun->attacks, 2);
}

TEST_F(WeaponsFixture, NonPositiveRateIsClampedNotInfinite) {
  // Capture starts before the weapon is made, so the warning is caught whether it comes at
  // creation or on the first step.
  LogCapture log;
  auto* gun = MakeWeapon<UnpairedWeapon>(0);
  world_.Step(0.1f);
  EXPECT_EQ(gun->attacks, 1);
  ASSERT_TRUE(gun->attackTimer().has_value());
  // An interval of 1 / rate would be infinite at rate 0, and the gun would never fire a second
  // time.
  EXPECT_TRUE(std::isfinite(gun->attackTimer()->duration));
  EXPECT_GT(gun->attackTimer()->duration, 0);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "not positive"));
}

TEST_F(WeaponsFixture, AttackSpeedSkillMidIntervalAppliesFromTheNextInterval) {
  auto* gun = MakeWeapon<PistolWeapon>(1);
  world_.Step(0.1f);
  auto* perk = MakePerk("Pistol_AttackSpeed_X", "PistolWeapon", 1, {});
  auto s = std::make_unique<AttackSpeedSkill>();
  s->multiplier = 1;  // rate doubles
  perk->weaponSkills.push_back(std::move(s));
  // Half of the 1 s interval has passed when the perk is picked.
  world_.StepFrames(5, 0.1f);
  PerksService::SelectPerk(perk);
  // The rate is already doubled, but the running interval keeps its length. The next five frames
  // complete it, the second attack fires, and only the interval started then lasts 1 / 2 = 0.5 s.
  EXPECT_NEAR(gun->attackTimer()->duration, 1.0f, 1e-5f);
  world_.StepFrames(5, 0.1f);
  EXPECT_EQ(gun->attacksFired, 2);
  EXPECT_NEAR(gun->attackTimer()->duration, 0.5f, 1e-5f);
}

// --- skill perks ---

TEST_F(WeaponsFixture, SkillPerkAppliesOnlyToItsExactWeaponClass) {
  auto* pistol = MakeWeapon<PistolWeapon>();
  auto* other = MakeWeapon<UnpairedWeapon>();
  pistol->damage = 10;
  other->damage = 10;
  auto* perk = MakePerk("Pistol_Damage_T", "PistolWeapon", 1, List(Damage(0.25f)));
  PerksService::SelectPerk(perk);
  PerksService::SelectPerk(perk);
  // Picks of one perk add up instead of compounding: 10 × (1 + 0.25 + 0.25) = 15, where
  // compounding would give 15.625.
  EXPECT_FLOAT_EQ(pistol->Damage().TotalValue(), 10 * 1.5f);
  EXPECT_EQ(pistol->CurPerksCount(), 2);
  EXPECT_FLOAT_EQ(other->Damage().TotalValue(), 10);
  EXPECT_EQ(other->CurPerksCount(), 0);
  EXPECT_TRUE(other->EvaluatePerk(perk));  // never vetoed by another class
}

TEST_F(WeaponsFixture, DamageUpgradeAndGunLevelComposeAsTheExample) {
  WeaponRunHooks::damageUpgradeMultiplier = [] { return 1.2f; };
  auto* pistol = MakeWeapon<PistolWeapon>();
  pistol->damage = 10;
  // The gun joins the perk events on enable and leaves them on disable, so the pair keeps it from
  // being joined twice.
  pistol->OnDisable();
  pistol->OnEnable();  // the upgrade multiplier is set on enable
  PerksService::SelectPerk(MakePerk("Pistol_Damage_E", "PistolWeapon", 1, List(Damage(0.25f))));
  pistol->Damage().AddModifier("brute", (1.5f - 1) * pistol->BaseDamage());
  // The upgrade and the perk add: 10 × (1.2 + 0.25) = 14.5. The "brute" modifier adds half of
  // that, 7.25, for 21.75.
  EXPECT_FLOAT_EQ(pistol->Damage().TotalValue(), 21.75f);
  pistol->Damage().AddModifier("brute", (1.5f - 1) * pistol->BaseDamage());
  // A second modifier under the same key adds to the first instead of replacing it. It adds 7.25
  // again, not more, so BaseDamage leaves the first one out.
  EXPECT_FLOAT_EQ(pistol->Damage().TotalValue(), 29.0f);
}

// Every gun of the shop is offered skill perks at a level-up, in groups the gun caps at 3.
class ShippedGunPerksTest : public WeaponsFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(ShippedGunPerksTest, EveryGunHasSkillPerksOfSeveralRaritiesInGroupsCappedAtThree) {
  const std::string gun = GetParam();
  PerksConfig* config = PerksConfig::Instance();
  ASSERT_NE(config, nullptr);
  // The test parameter serves both as the prefab's resource name and as the weapon class name.
  // Using the prefab instead of MakeWeapon means the group caps checked below are the authored
  // ones.
  auto* prefab = world_.Service<engine::Resources>().Load<WeaponPrefab>(gun);
  ASSERT_NE(prefab, nullptr);
  WeaponBehaviour* weapon = prefab->Instantiate(world_, nullptr);
  ASSERT_NE(weapon, nullptr);
  std::vector<WeaponSkillPerk*> perks;
  for (WeaponSkillPerk* p : config->WeaponSkillPerks())
    if (p->weaponType.SelectedTypeName == gun) perks.push_back(p);
  ASSERT_GE(perks.size(), 8u);
  std::set<Rarity> rarities;
  for (WeaponSkillPerk* p : perks) {
    rarities.insert(p->rarity);
    EXPECT_EQ(weapon->GetPerkMaxWeight(p), 3) << p->name() << " is in a group of three";
    EXPECT_TRUE(PerksService::EvaluatePerk(p)) << p->name() << " is offered to a fresh gun";
  }
  EXPECT_EQ(rarities.size(), 4u) << "common, rare, epic and legendary perks";

  // Three picks of one group fill it: its perks leave the draw, the other groups stay.
  auto group = [](const WeaponSkillPerk* p) {  // "Rifle_Damage_Epic" is in the group "Damage"
    // Takes the text between the first two underscores. In "Rifle_Damage_Epic" they are at 5 and
    // 12, so the length is 12 - 5 - 1 = 6, "Damage".
    const std::size_t a = p->name().find('_');
    return p->name().substr(a + 1, p->name().find('_', a + 1) - a - 1);
  };
  WeaponSkillPerk* damage = nullptr;
  WeaponSkillPerk* other = nullptr;
  // The conditional picks which pointer to assign, so each ends up at the last matching perk in
  // the list.
  for (WeaponSkillPerk* p : perks) (group(p) == "Damage" ? damage : other) = p;
  ASSERT_TRUE(damage && other);
  const float before = weapon->Damage().TotalValue();
  for (int i = 0; i < 3; ++i) PerksService::SelectPerk(damage);
  EXPECT_GT(weapon->Damage().TotalValue(), before) << "the damage skill applied";
  engine::LogCapture log;
  EXPECT_FALSE(PerksService::EvaluatePerk(damage));
  EXPECT_TRUE(log.Contains("has reached max weight"));
  if (group(other) != "Ghost") {
    EXPECT_TRUE(PerksService::EvaluatePerk(other)) << other->name();
  }
}

INSTANTIATE_TEST_SUITE_P(Shop, ShippedGunPerksTest,
                         ::testing::Values("PistolWeapon", "BazookaWeapon", "MachinegunWeapon", "RifleWeapon",
                                           "ShotgunWeapon", "SMGWeapon", "SniperWeapon"));

TEST_F(WeaponsFixture, BudgetAndGroupCapsVetoDrawsButNotDirectPicks) {
  auto* pistol = MakeWeapon<PistolWeapon>();
  auto* perk = MakePerk("Pistol_Damage_W", "PistolWeapon", 2, List(Damage(0.1f)));
  pistol->OnDisable();
  // One group with a cap of 3, holding a perk of weight 2, so picks step over the cap instead of
  // landing on it. The groups are set before Awake is run again by hand.
  pistol->skillsMaxWeight = {{"Damage", {engine::AssetRef<WeaponSkillPerk>(perk)}, 3}};
  pistol->Awake();
  pistol->OnEnable();
  LogCapture log;
  EXPECT_TRUE(PerksService::EvaluatePerk(perk));
  PerksService::SelectPerk(perk);
  EXPECT_EQ(pistol->GetPerkCurrentWeight(perk), 2);
  // The draw compares the weight already held, 2, with the cap of 3. It does not add the
  // candidate's own weight, so the group can end above its cap, at 4.
  EXPECT_TRUE(PerksService::EvaluatePerk(perk));
  PerksService::SelectPerk(perk);
  EXPECT_EQ(pistol->GetPerkCurrentWeight(perk), 4);
  EXPECT_FALSE(PerksService::EvaluatePerk(perk));
  EXPECT_TRUE(log.Contains("Perk Pistol_Damage_W has reached max weight"));

  // A perk in no group is only held back by the budget, which a direct pick may exceed.
  auto* loose = MakePerk("Pistol_Loose_X", "PistolWeapon", 1, List(Damage(0.1f)));
  // Jumps to one pick short of the budget: the next pick fills it, the draw then refuses, and a
  // further direct pick goes one over.
  pistol->SetCurPerksCount(pistol->MaxPerksCount() - 1);
  EXPECT_TRUE(PerksService::EvaluatePerk(loose));
  PerksService::SelectPerk(loose);
  EXPECT_FALSE(PerksService::EvaluatePerk(loose));
  PerksService::SelectPerk(loose);
  EXPECT_EQ(pistol->CurPerksCount(), pistol->MaxPerksCount() + 1);
}

TEST_F(WeaponsFixture, GunKeepsGhostAndRicochetApartInDraws) {
  // The pointer is not needed: the gun answers the calls below through the static perk events it
  // joined when enabled.
  MakeWeapon<PistolWeapon>();
  auto* ghost = MakePerk("Pistol_Ghost_X", "PistolWeapon", 1, List(Activator("ghost")));
  auto* ricochet = MakePerk("Pistol_Ricochet_X", "PistolWeapon", 1, List(Activator("ricochet")));
  auto* otherGhost = MakePerk("Unpaired_Ghost_X", "UnpairedWeapon", 1, List(Activator("ghost")));
  EXPECT_TRUE(PerksService::EvaluatePerk(ghost));
  PerksService::SelectPerk(ricochet);
  EXPECT_FALSE(PerksService::EvaluatePerk(ghost));
  EXPECT_FALSE(PerksService::EvaluatePerk(otherGhost));  // any weapon's ghost perk
  EXPECT_TRUE(PerksService::EvaluatePerk(ricochet));     // ricochets stack
  PerksService::SelectPerk(ghost);                       // a direct pick still applies
  // With both skills held, each kind blocks the other, so ricochet no longer stacks.
  EXPECT_FALSE(PerksService::EvaluatePerk(ricochet));
}

TEST_F(WeaponsFixture, FailingSkillIsSkippedAndOtherListenersStillRun) {
  auto* pistol = MakeWeapon<PistolWeapon>();
  pistol->damage = 10;
  auto* perk = MakePerk("Pistol_Mixed_X", "PistolWeapon", 1, {});
  perk->weaponSkills.push_back(Damage(0.5f));
  perk->weaponSkills.push_back(std::make_unique<ShotSpeedSkill>());  // not a gun skill
  perk->weaponSkills.push_back(nullptr);
  perk->weaponSkills.push_back(Damage(0.5f));
  int after = 0;
  // Subscribed after the gun, so a count of 1 shows that the failing skill did not stop the event
  // from reaching later listeners.
  auto sub = PerksService::OnPerkChosen.Subscribe([&](Perk*) { ++after; });
  LogCapture log;
  PerksService::SelectPerk(perk);
  // Both damage skills count, 10 × (1 + 0.5 + 0.5) = 20, although the unsupported skill and the
  // null entry sit between them.
  EXPECT_FLOAT_EQ(pistol->Damage().TotalValue(), 20);
  EXPECT_EQ(after, 1);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "skill ShotSpeedSkill not implemented for PistolSkillHandler"));
}

TEST_F(WeaponsFixture, WeaponWithoutHandlerPairLogsAndAppliesNothing) {
  auto* other = MakeWeapon<UnpairedWeapon>();
  other->damage = 10;
  LogCapture log;
  // A multiplier of 1 would double the damage to 20 if it were applied, so an unchanged 10 below
  // is a clear result.
  PerksService::SelectPerk(MakePerk("Unpaired_Damage_X", "UnpairedWeapon", 1, List(Damage(1))));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Skill handler for UnpairedWeapon not implemented"));
  EXPECT_FLOAT_EQ(other->Damage().TotalValue(), 10);
  EXPECT_EQ(other->GetSkillHandler<PistolSkillHandler>(), nullptr);
}

TEST_F(WeaponsFixture, HandlersArePerWeaponObjectAndCriticalOnlyRaisesPositiveParts) {
  auto* a = MakeWeapon<PistolWeapon>();
  auto* b = MakeWeapon<PistolWeapon>();
  ASSERT_NE(a->GetSkillHandler(), nullptr);
  EXPECT_NE(a->GetSkillHandler(), b->GetSkillHandler());
  // Only the chance part is set, to 0.5, which takes that modifier from 1 to 1.5. The damage part
  // stays at its default and its modifier must remain 1.
  auto crit = std::make_unique<CritialSkill>();
  crit->chanceMultipier = 0.5f;
  EXPECT_TRUE(a->GetSkillHandler()->ApplySkill(crit.get()));
  EXPECT_FLOAT_EQ(a->CritChance().GetModifier("multiplier"), 1.5f);
  EXPECT_FLOAT_EQ(a->CritDamageMultiplier().GetModifier("multiplier"), 1.0f);
}

TEST_F(WeaponsFixture, DisabledWeaponLeavesBothHooks) {
  // The pipeline is static, so the test compares against the count found here instead of assuming
  // it starts at zero.
  const int before = PerksService::PerkEvaluatorPipeline.Count();
  auto* gun = MakeWeapon<PistolWeapon>();
  EXPECT_EQ(PerksService::PerkEvaluatorPipeline.Count(), before + 1);
  gun->gameObject().SetActive(false);
  EXPECT_EQ(PerksService::PerkEvaluatorPipeline.Count(), before);
  EXPECT_TRUE(PerksService::OnPerkChosen.Empty());
}

}  // namespace
}  // namespace game
