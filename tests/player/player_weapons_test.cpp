// The gunner's weapon set: the equipped gun at every snake entrance, weapon perks, the perk veto
// and the authored weapon templates.
#include <gtest/gtest.h>

#include <set>

#include "GunnerFixture.hpp"
#include "engine/core/Log.hpp"
#include "engine/data/ClassRegistry.hpp"
#include "game/data/economy/GunsConfig.hpp"
#include "game/data/economy/GunsService.hpp"
#include "game/data/economy/UpgradesService.hpp"
#include "game/player/weapons/guns/PistolWeapon.hpp"
#include "game/player/weapons/guns/SniperWeapon.hpp"
#include "game/stage/StageManager.hpp"

namespace game {

// A perk weapon for these tests: the game's perk weapons are made elsewhere.
class DrillWeapon : public WeaponBehaviour {
 public:
  int attacks = 0;

 protected:
  void Attack() override { ++attacks; }
};
// Registration makes the class findable by name. The drill's template and perk both refer to it
// only through the text "DrillWeapon".
COILFIRE_REGISTER_CLASS(DrillWeapon, WeaponBehaviour);

}  // namespace game

namespace {

using Brightforge::ModValue;
using engine::LogCapture;
using game::GunsService;
using game::PlayerWeapons;
using game::StageManager;
using game::WeaponBehaviour;

// Class records are compared by address throughout these tests, so lookups of the same class must
// give the same record.
const engine::ClassInfo* ClassOf(const char* name) { return engine::ClassRegistry::Instance().Find(name); }

class PlayerWeaponsTest : public gunner_tests::GunnerFixture {
 protected:
  void SetUp() override {
    // The base set-up comes first, because the world and the weapon set used below are provided by
    // it.
    GunnerFixture::SetUp();
    // A template for the drill, as the scene's list would hold one.
    auto drill = std::make_unique<game::WeaponPrefab>();
    drill->weaponType.SelectedTypeName = "DrillWeapon";
    drill->weapon.values = {{"damage", 5}, {"attackRate", 1}};
    // The resource service takes over ownership. The raw pointer kept here is only for putting the
    // template in the set's list, and does not keep it alive.
    drillPrefab = world->Service<engine::Resources>().Add("DrillWeapon", std::move(drill));
    weapons->weaponsPrefab.emplace_back(drillPrefab);
  }
  game::WeaponPerk* DrillPerk() { return MakePerk<game::WeaponPerk>("Drill_Weapon", "DrillWeapon"); }

  game::WeaponPrefab* drillPrefab = nullptr;
};

TEST_F(PlayerWeaponsTest, EveryGunHasOneAuthoredTemplateWithItsOwnTuning) {
  auto* config = world->Service<engine::Resources>().LoadAsset<game::GunnerConfig>("Gunner");
  ASSERT_NE(config, nullptr);
  const char* guns[] = {"PistolWeapon",  "RifleWeapon",      "SMGWeapon",    "SniperWeapon",
                        "ShotgunWeapon", "MachinegunWeapon", "BazookaWeapon"};
  // Both sets drop duplicates, so a size equal to the template list proves that no class and no
  // tuning occurs twice.
  std::set<const engine::ClassInfo*> classes;
  std::set<std::pair<float, float>> tunings;
  for (const auto& prefab : config->weaponsPrefab) {
    ASSERT_TRUE(prefab) << prefab.name();
    ASSERT_NE(prefab->WeaponClass(), nullptr) << prefab.name();
    classes.insert(prefab->WeaponClass());
    const nlohmann::json& fields = prefab->weapon.values;
    // The pair counts as a whole: (5, 1) and (5, 2) are different tunings. A missing field reads
    // as 0, so two templates lacking both fields would collapse into one and fail the check.
    tunings.insert({fields.value("damage", 0.0f), fields.value("attackRate", 0.0f)});
  }
  EXPECT_EQ(classes.size(), config->weaponsPrefab.size()) << "one template per class";
  EXPECT_EQ(tunings.size(), config->weaponsPrefab.size()) << "each gun is tuned apart";
  int made = 0;
  for (const char* gun : guns) {
    SCOPED_TRACE(gun);
    ASSERT_TRUE(classes.count(ClassOf(gun)));
    // A gun class still without its attack cannot be made yet; its template is checked above.
    if (!ClassOf(gun)->IsCreatable()) continue;
    // A new capture for each gun, so the counts below cover the making of this gun alone.
    LogCapture log;
    WeaponBehaviour* weapon = weapons->AddWeapon(ClassOf(gun));
    ASSERT_NE(weapon, nullptr);
    ++made;
    EXPECT_EQ(log.Count(engine::LogLevel::Warning) + log.Count(engine::LogLevel::Error), 0) << "fields read cleanly";
    // The type is taken from the object itself and not from the pointer, so a template that made
    // some other weapon class would be caught.
    EXPECT_EQ(engine::ClassRegistry::Instance().Find(std::type_index(typeid(*weapon))), ClassOf(gun));
    EXPECT_EQ(weapon->transform().parent(), &gunner->transform());
    EXPECT_GT(weapon->BaseDamage(), 0);
    EXPECT_GT(weapon->BaseAttackRate(), 0);
    EXPECT_GT(weapon->BaseCriticalDamageMultiplier(), 1);
    EXPECT_GT(weapon->MaxPerksCount(), 0);
  }
  EXPECT_GE(made, 1) << "the pistol at least";
  // Equality holds because no entrance is raised in this test, so nothing but the loop above has
  // added a weapon.
  EXPECT_EQ(static_cast<int>(weapons->Weapons().size()), made);
}

TEST_F(PlayerWeaponsTest, EntrancesMountOneGunWhoseBruteGrowsAtEachAndTheLoopStartsOnce) {
  // The gun is equipped before the first entrance, since the entrance mounts whichever gun is
  // equipped at that moment.
  GunsService::EquipGun(ClassOf("PistolWeapon"));
  const float m = GunsService::GetGunDamageMultiplier(*GunsService::EquippedGun());
  ASSERT_GT(m, 0);
  for (int entrance = 1; entrance <= 3; ++entrance) {
    StageManager::OnSnakeEntranceCompleted().Raise();
    ASSERT_EQ(weapons->Weapons().size(), 1u) << "found again, never made twice";
    auto* gun = weapons->GetWeapon<game::PistolWeapon>();
    ASSERT_NE(gun, nullptr);
    // Every entrance adds the same amount to the one gun. With a multiplier of 1.2 and a base
    // damage of 10, the modifier is 2, then 4, then 6.
    EXPECT_NEAR(gun->Damage().GetModifier(ModValue::MOD_BRUTE), entrance * (m - 1) * gun->BaseDamage(), 1e-4f);
    // Each entrance also adds one attack handler to the same gun, so three are attached after the
    // loop.
    EXPECT_EQ(gun->OnAttack.Count(), entrance);
    EXPECT_EQ(gun->AttackPoint().gameObject().name(), "AttackPoint");
  }
  auto* gun = weapons->GetWeapon<game::PistolWeapon>();
  EXPECT_TRUE(weapons->startWeapon.SelectedType() == ClassOf("PistolWeapon"));

  // The first attack starts the loop at the gun's rate; while it runs a changed rate is not
  // pushed again (the three handlers do not restart it); after a pause the next attack does.
  EXPECT_FALSE(animations->IsShooting());
  gun->OnAttack.Raise();
  EXPECT_TRUE(animations->IsShooting());
  EXPECT_FLOAT_EQ(anim().GetFloat("ShootSpeed"), gun->AttackRate().TotalValue() / 2.5f);
  const float first = anim().GetFloat("ShootSpeed");
  // Raises the total rate while the loop is running. The speed must stay at its first value until
  // the loop has been stopped and started again.
  gun->AttackRate().AddModifier(ModValue::MOD_MULTIPLIER, 1);
  gun->OnAttack.Raise();
  EXPECT_FLOAT_EQ(anim().GetFloat("ShootSpeed"), first);
  game::GameManager::SetIsPaused(true);
  // One step is run before the check, so the set of animations has a frame in which to notice the
  // pause.
  world->Step();
  EXPECT_FALSE(animations->IsShooting());
  game::GameManager::SetIsPaused(false);
  gun->OnAttack.Raise();
  EXPECT_FLOAT_EQ(anim().GetFloat("ShootSpeed"), gun->AttackRate().TotalValue() / 2.5f);
  // Guards the line above: equality alone would also hold if the modifier had left the rate
  // unchanged.
  EXPECT_GT(anim().GetFloat("ShootSpeed"), first);
}

TEST_F(PlayerWeaponsTest, ReEnablingTheSetDoesNotSubscribeTheEntranceTwice) {
  GunsService::EquipGun(ClassOf("PistolWeapon"));
  weapons->OnEnable();  // a second enable without a disable in between
  // After the doubled enable, one disable must remove the subscription completely, and the next
  // enable must add exactly one.
  weapons->SetEnabled(false);
  weapons->SetEnabled(true);
  StageManager::OnSnakeEntranceCompleted().Raise();
  auto* gun = weapons->GetWeapon<game::PistolWeapon>();
  ASSERT_NE(gun, nullptr);
  // A second subscription would show twice for a single entrance: two attack handlers here, and a
  // damage modifier of twice the expected size below.
  EXPECT_EQ(gun->OnAttack.Count(), 1);
  const float m = GunsService::GetGunDamageMultiplier(*GunsService::EquippedGun());
  EXPECT_NEAR(gun->Damage().GetModifier(ModValue::MOD_BRUTE), (m - 1) * gun->BaseDamage(), 1e-4f);
}

TEST_F(PlayerWeaponsTest, AWeaponPerkAddsTheWeaponUnderThePlayerWithItsAttackPoint) {
  game::UpgradesService::SetUpgradesLevel(0);
  game::WeaponPerk* perk = DrillPerk();
  game::PerksService::SelectPerk(perk);
  auto* drill = weapons->GetWeapon<game::DrillWeapon>();
  ASSERT_NE(drill, nullptr);
  EXPECT_EQ(drill->transform().parent(), &gunner->transform());
  // Compares addresses: the weapon must use the set's own attack point and not a copy at the same
  // place.
  EXPECT_EQ(&drill->AttackPoint(), &weapons->attackPoint->transform());
  EXPECT_EQ(drill->CurPerksCount(), 1);
  const float upgrade = game::UpgradesService::GetMultiplier(game::UpgradeType::Damage, 1);
  const float highest = GunsService::GetHighestDamageMultiplier();
  ASSERT_GT(highest, 0);
  // The upgrade part is counted once, while the gun part comes with every choice of the perk. With
  // an upgrade of 0.1 and a best gun at 1.8, the modifier is 0.9 after the first choice and 1.7
  // after the second.
  EXPECT_NEAR(drill->Damage().GetModifier(ModValue::MOD_MULTIPLIER), upgrade + highest - 1, 1e-5f);

  // Arriving again without a draw (chest, scripted offer): no second object, one more count and
  // the multiplier raised once more.
  game::PerksService::SelectPerk(perk);
  EXPECT_EQ(weapons->Weapons().size(), 1u);
  EXPECT_EQ(drill->CurPerksCount(), 2);
  EXPECT_NEAR(drill->Damage().GetModifier(ModValue::MOD_MULTIPLIER), upgrade + 2 * (highest - 1), 1e-5f);
}

TEST_F(PlayerWeaponsTest, APerkWeaponScalesWithTheBestOwnedGunWhicheverIsEquipped) {
  // Owned pistol at 1.2 and SMG at 1.8, the pistol equipped.
  game::GunsConfig* guns = GunsService::Config();
  ASSERT_NE(guns, nullptr);
  // The better gun is only owned and the weaker one equipped, so the two possible sources of the
  // multiplier give different results.
  GunsService::AcquireGun(ClassOf("SMGWeapon"));
  GunsService::EquipGun(ClassOf("PistolWeapon"));
  const int pistol = GunsService::GetRealGunLevel(ClassOf("PistolWeapon"));
  const int smg = GunsService::GetRealGunLevel(ClassOf("SMGWeapon"));
  // Equal levels would share one table entry, and the second write below would replace the first.
  ASSERT_NE(pistol, smg);
  // Entry n - 1 holds the multiplier of level n. For levels 1 and 3 the table becomes 1.2, 1, 1.8,
  // 1. The filler of 1 is below both guns, so it can never be the highest.
  std::vector<float> table(static_cast<std::size_t>(std::max(pistol, smg)) + 1, 1.0f);
  table[static_cast<std::size_t>(pistol - 1)] = 1.2f;
  table[static_cast<std::size_t>(smg - 1)] = 1.8f;
  guns->gunsProgression.damageMultipliers.values = table;
  ASSERT_FLOAT_EQ(GunsService::GetHighestDamageMultiplier(), 1.8f);

  // Created without a perk, so the multiplier that it starts with can be subtracted from the
  // granted weapon's. It is destroyed before the perk is chosen and cannot be mistaken for that
  // weapon.
  auto* drill = world->CreateGameObject("probe")->AddComponent<game::DrillWeapon>();
  const float before = drill->Damage().GetModifier(ModValue::MOD_MULTIPLIER);  // the upgrade alone
  world->DestroyImmediate(&drill->gameObject());
  game::PerksService::SelectPerk(DrillPerk());
  auto* granted = weapons->GetWeapon<game::DrillWeapon>();
  ASSERT_NE(granted, nullptr);
  // The difference is 1.8 - 1 = 0.8. Scaling by the equipped pistol would give 0.2.
  EXPECT_NEAR(granted->Damage().GetModifier(ModValue::MOD_MULTIPLIER) - before, 0.8f, 1e-5f);
}

TEST_F(PlayerWeaponsTest, VetoesKeepOutPerksThatDoNotFitTheWeaponsHeld) {
  GunsService::EquipGun(ClassOf("PistolWeapon"));
  StageManager::OnSnakeEntranceCompleted().Raise();  // the pistol is held
  struct Case {
    const char* what;
    game::Perk* perk;
    bool offered;
  };
  // The two kinds of perk have opposite conditions: a plain one needs a weapon that is not yet
  // held and has a template, a skill perk needs a weapon already held. A null perk is let through.
  const Case cases[] = {
      {"a plain perk for a held weapon", MakePerk<game::WeaponPerk>("Give_Pistol", "PistolWeapon"), false},
      {"a plain perk for a weapon not held", MakePerk<game::WeaponPerk>("Give_Drill", "DrillWeapon"), true},
      {"a plain perk for a weapon without a template", MakePerk<game::WeaponPerk>("Give_Unmade", "PinballGhost"),
       false},
      {"a skill perk for a held weapon", MakePerk<game::WeaponSkillPerk>("Pistol_Skill_A", "PistolWeapon"), true},
      {"a skill perk for a weapon not held", MakePerk<game::WeaponSkillPerk>("Drill_Skill_A", "DrillWeapon"), false},
      {"no perk", nullptr, true},
  };
  LogCapture quiet;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(weapons->EvaluatePerk(c.perk), c.offered);
    // Only refusals are followed into the service. Acceptance by the set alone is not taken as
    // proof that the service accepts the perk.
    if (!c.offered) {
      EXPECT_FALSE(game::PerksService::EvaluatePerk(c.perk)) << "the pipeline asks the set";
    }
  }
}

TEST_F(PlayerWeaponsTest, TypedWeaponsHoldExactlyTheHeldClasses) {
  GunsService::EquipGun(ClassOf("PistolWeapon"));
  StageManager::OnSnakeEntranceCompleted().Raise();
  game::PerksService::SelectPerk(DrillPerk());
  const std::set<const engine::ClassInfo*> expected = {ClassOf("PistolWeapon"), ClassOf("DrillWeapon")};
  EXPECT_EQ(weapons->TypedWeapons(), expected);
  EXPECT_TRUE(weapons->HasWeapon(ClassOf("DrillWeapon")));
  // The match is on the exact class: both held weapons derive from this base, yet the base itself
  // does not count as held.
  EXPECT_FALSE(weapons->HasWeapon(engine::ClassRegistry::Instance().InfoOf<WeaponBehaviour>()));
  EXPECT_EQ(weapons->GetWeapon<game::SniperWeapon>(), nullptr);

  // A destroyed weapon is held no more.
  world->DestroyImmediate(&weapons->GetWeapon<game::DrillWeapon>()->gameObject());
  EXPECT_EQ(weapons->TypedWeapons().size(), 1u);
  EXPECT_EQ(weapons->GetWeapon(ClassOf("DrillWeapon")), nullptr);
}

TEST_F(PlayerWeaponsTest, AMissingTemplateIsLoggedAndTheEntranceOrPerkDoesNothingMore) {
  // Removes the drill's template too, so the entrance and the perk both run into a missing one.
  weapons->weaponsPrefab.clear();
  GunsService::EquipGun(ClassOf("PistolWeapon"));
  {
    LogCapture log;
    StageManager::OnSnakeEntranceCompleted().Raise();
    // The second entrance must try again and log again, which makes two errors in all; a failed
    // attempt is not remembered.
    StageManager::OnSnakeEntranceCompleted().Raise();
    EXPECT_TRUE(weapons->Weapons().empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
    EXPECT_TRUE(log.Contains("PistolWeapon"));
  }
  {
    // A separate capture, so the perk's name must come from the perk's own message and not from
    // the entrances above.
    LogCapture log;
    game::PerksService::SelectPerk(DrillPerk());
    EXPECT_TRUE(weapons->Weapons().empty());
    EXPECT_TRUE(log.Contains("Drill_Weapon"));
  }
}

TEST_F(PlayerWeaponsTest, ATemplateWhoseClassCannotBeMadeGivesNothing) {
  auto broken = std::make_unique<game::WeaponPrefab>();
  // The name belongs to a real class, so this covers a type that is known but cannot be created,
  // unlike a missing template.
  broken->weaponType.SelectedTypeName = "WeaponBehaviour";  // abstract
  auto* prefab = world->Service<engine::Resources>().Add("BrokenWeapon", std::move(broken));
  // Opened after the template is stored, so the message that names it must come from the attempt
  // to instantiate it.
  LogCapture log;
  EXPECT_EQ(prefab->Instantiate(*world, &gunner->transform()), nullptr);
  EXPECT_TRUE(log.Contains("BrokenWeapon"));
  // A failed attempt must not leave an empty object behind under the gunner, which the null result
  // alone would not reveal.
  EXPECT_EQ(gunner->transform().childCount(), 4) << "model, attack point, aim line and altar only";
}

}  // namespace
