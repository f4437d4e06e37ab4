/*
 * Checks how GunsService works out gun levels, prices, power, upgrade gates and saved ownership.
 * SetUp swaps the loaded GunsConfig for a small table with easy arithmetic, so an expected number
 * also tells which table entry was read. Tests put the save into a given state by writing records
 * in memory through Own and SetStageLevel, then ask the service. NewRun reloads from the store,
 * which separates what the service saved from what was only in memory. It also brings the authored
 * gun table back, so checks after it must not count on the test prices.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/data/ClassRegistry.hpp"
#include "game/data/economy/CurrencyManager.hpp"
#include "game/data/economy/GunsService.hpp"
#include "game/player/perks/WeaponPerk.hpp"
#include "game/player/weapons/guns/BazookaWeapon.hpp"
#include "game/player/weapons/guns/PistolWeapon.hpp"
#include "game/player/weapons/guns/RifleWeapon.hpp"
#include "game/player/weapons/guns/SMGWeapon.hpp"
#include "game/player/weapons/guns/ShotgunWeapon.hpp"
#include "tests/data/economy/EconomyFixture.hpp"

using game::GunConfig;
using game::GunsConfig;
using game::GunsService;

namespace {

// Looks up the registry entry for a weapon class. A missing entry throws, so SetUp fails with a
// clear message and no null pointer reaches the service.
template <class T>
const engine::ClassInfo* Class() {
  const engine::ClassInfo* info = engine::ClassRegistry::Instance().InfoOf<T>();
  if (!info) throw std::runtime_error("weapon class not registered");
  return info;
}

// Fixture with a four-gun table and the class infos used to ask about them. The shotgun is looked
// up as well but has no table entry, which makes it the example of a weapon class that is no gun
// to the service.
class GunsTest : public testing_economy::EconomyFixture {
 protected:
  // The base SetUp has to run first: it loads the assets and records that the rest of this method
  // looks up and overwrites.
  void SetUp() override {
    EconomyFixture::SetUp();
    pistol = Class<game::PistolWeapon>();
    rifle = Class<game::RifleWeapon>();
    smg = Class<game::SMGWeapon>();
    bazooka = Class<game::BazookaWeapon>();
    shotgun = Class<game::ShotgunWeapon>();
    // Test tables in place of the game's: costs 100 + r, multipliers 1 + r/10, stages r + 5.
    GunsConfig* c = GunsConfig::Instance();
    if (!c) throw std::runtime_error("no GunsConfig in the asset hub");
    c->basePower = 100;
    // The arguments are type, initial global level, premium flag and upgradesCount. The order
    // matters, because GunsLevel and GunsPower answer in it. The SMG's short count of 3 is there
    // for the maximum level test, and the rifle's base of 5 keeps its real level apart from its
    // own level.
    c->gunsConfig = {Gun("PistolWeapon", 1, false, 20), Gun("RifleWeapon", 5, false, 20), Gun("SMGWeapon", 1, false, 3),
                     Gun("BazookaWeapon", 0, true, 20)};
    auto& p = c->gunsProgression;
    p.costs.values.clear();
    p.damageMultipliers.values.clear();
    p.boughtOnStage.values.clear();
    // Thirty entries, so the last valid index is 29. The length of boughtOnStage limits how far a
    // gun can go, but its values do not set the stage that CanUpgrade reports: entry 1 holds 6,
    // while a pistol at real level 1 is expected to need stage 1.
    for (int r = 0; r < 30; ++r) {
      p.costs.values.push_back(100.0f + static_cast<float>(r));
      p.damageMultipliers.values.push_back(1.0f + 0.1f * static_cast<float>(r));
      p.boughtOnStage.values.push_back(r + 5);
    }
  }
  static GunConfig Gun(const char* type, int initial, bool premium, int upgrades) {
    GunConfig g;
    g.gunType = type;
    g.title = type;
    g.initialGlobalLevel = initial;
    g.isPremium = premium;
    g.upgradesCount = upgrades;
    return g;
  }
  // Sets a gun's level in the loaded record, adding an entry if there is none. It goes around
  // AcquireGun, so nothing is saved, no event fires and no base is stored for a premium gun. The
  // name is not checked against the registered classes, which lets a test plant an unknown one.
  void Own(const char* type, int level) {
    for (auto& gun : guns().ownedGuns)
      if (gun.weaponType.SelectedTypeName == type) {
        gun.level = level;
        return;
      }
    game::GunData gun;
    gun.weaponType.SelectedTypeName = type;
    gun.level = level;
    guns().ownedGuns.push_back(gun);
  }
  // The table entry at index r with no clamping, so r must lie within the 30 entries.
  float Multiplier(int r) { return GunsConfig::Instance()->gunsProgression.damageMultipliers.values[r]; }

  const engine::ClassInfo *pistol = nullptr, *rifle = nullptr, *smg = nullptr, *bazooka = nullptr, *shotgun = nullptr;
};

// Price and power read different entries at the same real level. At level 1 the price is costs[1]
// = 101, the cost of the next level, while the multiplier is entry 0, giving 100 * 1.0 = 100.
TEST_F(GunsTest, AFreshSaveHoldsThePistolAtLevelOne) {
  EXPECT_TRUE(GunsService::IsGunOwned(pistol));
  EXPECT_TRUE(GunsService::IsGunEquipped(pistol));
  EXPECT_EQ(GunsService::GetGunLevel(pistol), 1);
  EXPECT_EQ(GunsService::GetRealGunLevel(pistol), 1);
  EXPECT_EQ(GunsService::GetGunCost(pistol), 101);
  EXPECT_FLOAT_EQ(GunsService::GetGunDamageMultiplier(pistol), Multiplier(0));
  EXPECT_EQ(GunsService::GetGunPower(pistol), 100);
  int levelToReach = -1;
  EXPECT_TRUE(GunsService::CanUpgrade(pistol, levelToReach));
  EXPECT_EQ(levelToReach, 1);
  EXPECT_EQ(GunsService::GetHighestGunLevel(), 1);
}

TEST_F(GunsTest, TheStageNeededChangesInBlocksOfTenRealLevels) {
  struct Case {
    int owned, real, levelToReach;
  };
  // The stage reported is the real level rounded down to a multiple of ten, plus one: 19 gives 10
  // + 1 = 11 and 20 gives 20 + 1 = 21. Level 20 is also the pistol's upgradesCount, yet CanUpgrade
  // still agrees, so it does not stand in for IsGunMaxLevel.
  for (const Case& c : {Case{9, 9, 1}, Case{10, 10, 11}, Case{19, 19, 11}, Case{20, 20, 21}}) {
    SCOPED_TRACE(c.owned);
    Own("PistolWeapon", c.owned);
    EXPECT_EQ(GunsService::GetRealGunLevel(pistol), c.real);
    int levelToReach = 0;
    // The saved stage level counts from 0 and the reported stage from 1, so stage 11 is reached at
    // stageLevel 10. This sets one less than that, 9, which must be refused. For stage 1 the value
    // is held at 0, where the upgrade is already allowed.
    SetStageLevel(std::max(c.levelToReach - 2, 0));
    EXPECT_EQ(GunsService::CanUpgrade(pistol, levelToReach), c.levelToReach <= 1);
    EXPECT_EQ(levelToReach, c.levelToReach);
    SetStageLevel(c.levelToReach - 1);
    EXPECT_TRUE(GunsService::CanUpgrade(pistol, levelToReach));
  }
}

TEST_F(GunsTest, AGunNotBoughtShowsThePriceAndPowerItWillHave) {
  // Base 5, not owned: real level 4; once bought, real level 5 with the same power.
  EXPECT_EQ(GunsService::GetRealGunLevel(rifle), 4);
  // An owned gun's real level is base + level - 1, so level 1 of the rifle is 5 and not owning it
  // gives 4. The price is costs[4] = 104. Power uses entry 4 both before the purchase, at real
  // level 4, and after it, at real level 5 minus one, so it stays at 140.
  EXPECT_EQ(GunsService::GetGunCost(rifle), 104);
  EXPECT_EQ(GunsService::GetGunPower(rifle), 140);
  GunsService::AcquireGun(rifle);
  EXPECT_EQ(GunsService::GetRealGunLevel(rifle), 5);
  EXPECT_EQ(GunsService::GetGunPower(rifle), 140);
  EXPECT_EQ(GunsService::GetGunCost(rifle), 105);

  // Base 1, not owned: real level 1 as well; the power shown is still the power once bought.
  EXPECT_EQ(GunsService::GetRealGunLevel(smg), 1);
  // Base 1 at level 0 would come to 0, but the real level shown is 1. Power is still taken from
  // entry 0, so buying the gun does not change the number on display.
  EXPECT_EQ(GunsService::GetGunPower(smg), 100);
  GunsService::AcquireGun(smg);
  EXPECT_EQ(GunsService::GetGunPower(smg), 100);
}

TEST_F(GunsTest, DamageMultipliersByLevel) {
  Own("PistolWeapon", 4);
  EXPECT_FLOAT_EQ(GunsService::GetGunDamageMultiplier(pistol), Multiplier(3));
  // The multiplier after the next upgrade.
  EXPECT_FLOAT_EQ(GunsService::GetGunDamageMultiplier(pistol, 4), Multiplier(4));
  // This overload takes a table index and no gun. Indices beyond either end are held to the first
  // or last entry, so 500 reads entry 29.
  EXPECT_FLOAT_EQ(GunsService::GetGunDamageMultiplier(7), Multiplier(7));
  EXPECT_FLOAT_EQ(GunsService::GetGunDamageMultiplier(500), Multiplier(29));  // clamped
  EXPECT_FLOAT_EQ(GunsService::GetGunDamageMultiplier(-3), Multiplier(0));
  // Here the level passed in is the one the gun would have: level 6 on base 1 is real level 6,
  // which reads entry 5 and gives 100 * 1.5 = 150.
  EXPECT_EQ(GunsService::GetGunPower(pistol, 6), 150);
  // The rifle at level 2 has real level 5 + 2 - 1 = 6 and so entry 5, which beats the pistol's
  // entry 3 although the pistol's own level is higher.
  Own("RifleWeapon", 2);
  EXPECT_FLOAT_EQ(GunsService::GetHighestDamageMultiplier(), Multiplier(5));
}

TEST_F(GunsTest, APremiumGunFollowsTheBestOwnedGunUntilItIsOwned) {
  Own("PistolWeapon", 12);
  EXPECT_EQ(GunsService::GetHighestGunLevel(), 12);
  // While not owned, a premium gun sits one above the best owned level, 12 + 1 = 13, and moves
  // with it. Its upgrade check reports stage 0, so no stage holds it back.
  EXPECT_EQ(GunsService::GetRealGunLevel(bazooka), 13);
  int levelToReach = -1;
  EXPECT_TRUE(GunsService::CanUpgrade(bazooka, levelToReach));
  EXPECT_EQ(levelToReach, 0);
  Own("PistolWeapon", 15);
  EXPECT_EQ(GunsService::GetRealGunLevel(bazooka), 16);
  EXPECT_EQ(GunsService::GetGunPower(bazooka), GunsService::GetGunPower(bazooka, 1));
  const int powerShown = GunsService::GetGunPower(bazooka);

  GunsService::AcquireGun(bazooka);
  // Acquiring stores a base of the best level plus two, 15 + 2 = 17. Power for an owned gun reads
  // one entry lower, so entry 16 is used before and after and the power shown stays the same.
  EXPECT_EQ(GunsService::GetRealGunLevel(bazooka), 17);
  EXPECT_EQ(GunsService::GetGunPower(bazooka), powerShown);
  // Its base is fixed now: the pistol rising changes nothing, and a new run reads it back.
  Own("PistolWeapon", 20);
  EXPECT_EQ(GunsService::GetRealGunLevel(bazooka), 17);
  NewRun();
  ASSERT_EQ(guns().globalLevelPremiumGuns.size(), 1u);
  EXPECT_EQ(guns().globalLevelPremiumGuns[0].level, 17);
  EXPECT_EQ(GunsService::GetRealGunLevel(bazooka), 17);
  // The premium gun counts in the best level by its stored base.
  GunsService::UpgradeGun(bazooka);
  // Level 3 on base 17 is 17 + 3 - 1 = 19. The pistol's rise to 20 was made only in memory and was
  // lost in NewRun, so it does not hide the bazooka here.
  GunsService::UpgradeGun(bazooka);
  EXPECT_EQ(GunsService::GetHighestGunLevel(), 19);
}

TEST_F(GunsTest, TheFirstQuestionAboutAnOwnedPremiumGunFixesItsBase) {
  Own("PistolWeapon", 6);
  Own("BazookaWeapon", 1);                          // granted without a stored base
  EXPECT_EQ(GunsService::GetHighestGunLevel(), 6);  // counts with base 0 until stored
  // Asking for the real level has a side effect: with no base stored for an owned premium gun, it
  // stores 6 + 2 = 8 and saves it. GetHighestGunLevel has to be asked before this, since
  // afterwards the bazooka itself would count as 8.
  EXPECT_EQ(GunsService::GetRealGunLevel(bazooka), 8);
  NewRun();
  ASSERT_EQ(guns().globalLevelPremiumGuns.size(), 1u);
  EXPECT_EQ(guns().globalLevelPremiumGuns[0].level, 8);
}

TEST_F(GunsTest, AcquiringAndUpgrading) {
  int purchased = 0;
  const auto id = GunsService::OnGunPurchased.Add([&] { ++purchased; });
  GunsService::AcquireGun(rifle);
  EXPECT_EQ(purchased, 1);
  EXPECT_EQ(GunsService::GetGunLevel(rifle), 1);
  GunsService::AcquireGun(rifle);  // owned: one level more, no purchase
  EXPECT_EQ(purchased, 1);
  EXPECT_EQ(GunsService::GetGunLevel(rifle), 2);
  GunsService::UpgradeGun(rifle);
  EXPECT_EQ(GunsService::GetGunLevel(rifle), 3);
  // The event is static and outlives the test, while the handler holds a reference to a local, so
  // it must be removed before the test returns.
  GunsService::OnGunPurchased.Unsubscribe(id);
  NewRun();
  EXPECT_EQ(GunsService::GetGunLevel(rifle), 3);
  // The pistol and one rifle entry: acquiring the rifle twice raised its level and did not add a
  // second record.
  EXPECT_EQ(guns().ownedGuns.size(), 2u);
}

TEST_F(GunsTest, UpgradingAGunNotOwnedChangesAndSavesNothing) {
  // A marker in another record. Had UpgradeGun saved, the 55 coins would still be there after
  // NewRun.
  currencies().coins = 55;  // not saved
  GunsService::UpgradeGun(rifle);
  EXPECT_FALSE(GunsService::IsGunOwned(rifle));
  NewRun();
  EXPECT_EQ(currencies().coins, 0);
  EXPECT_FALSE(GunsService::IsGunOwned(rifle));
}

TEST_F(GunsTest, EquippingIsAnnouncedAndSavedWithoutAnOwnershipCheck) {
  int selected = 0;
  const auto id = GunsService::OnGunSelected.Add([&] { ++selected; });
  GunsService::EquipGun(rifle);
  GunsService::OnGunSelected.Unsubscribe(id);
  EXPECT_EQ(selected, 1);
  EXPECT_TRUE(GunsService::IsGunEquipped(rifle));
  EXPECT_FALSE(GunsService::IsGunEquipped(pistol));
  NewRun();
  EXPECT_EQ(guns().equippedGun.SelectedTypeName, "RifleWeapon");
  EXPECT_FALSE(GunsService::IsGunOwned(rifle));
}

TEST_F(GunsTest, MaximumLevel) {
  Own("SMGWeapon", 2);
  EXPECT_FALSE(GunsService::IsGunMaxLevel(smg));
  Own("SMGWeapon", 3);  // its upgradesCount
  EXPECT_TRUE(GunsService::IsGunMaxLevel(smg));
  Own("PistolWeapon", 19);  // real level 19 of 30 stage entries
  EXPECT_FALSE(GunsService::IsGunMaxLevel(pistol));
  // The second limit: a gun is also at its maximum once its real level reaches the number of stage
  // entries, here 19 of 19, even with upgrades left by its own count.
  GunsConfig::Instance()->gunsProgression.boughtOnStage.values.resize(19);
  EXPECT_TRUE(GunsService::IsGunMaxLevel(pistol));
}

TEST_F(GunsTest, TheGunsTabLooksAtEveryGun) {
  currencies().coins = 100;  // every price is 101 or more
  EXPECT_FALSE(GunsService::HasGunInteractAvailable());
  // A cheaper gun after an unaffordable one is still found.
  GunsConfig::Instance()->gunsProgression.costs.values[1] = 150;  // the pistol's next level
  GunsConfig::Instance()->gunsProgression.costs.values[4] = 90;   // the rifle, not owned
  EXPECT_TRUE(GunsService::HasGunInteractAvailable());
  // Bought and not equipped: nothing to do with it.
  GunsService::AcquireGun(rifle);
  EXPECT_FALSE(GunsService::HasGunInteractAvailable());
  // Equipped and affordable: an upgrade to offer.
  GunsConfig::Instance()->gunsProgression.costs.values[5] = 90;
  GunsService::EquipGun(rifle);
  EXPECT_TRUE(GunsService::HasGunInteractAvailable());

  // Everything affordable, every coin gun owned, the equipped pistol at its top: the premium gun
  // left is never bought with coins.
  for (float& cost : GunsConfig::Instance()->gunsProgression.costs.values) cost = 10;
  GunsService::EquipGun(pistol);
  Own("SMGWeapon", 1);
  Own("PistolWeapon", 20);
  EXPECT_FALSE(GunsService::HasGunInteractAvailable());
  Own("PistolWeapon", 9);
  EXPECT_TRUE(GunsService::HasGunInteractAvailable());
  // The stage level gates an upgrade as well: real level 10 needs stage 11.
  Own("PistolWeapon", 10);
  EXPECT_FALSE(GunsService::HasGunInteractAvailable());
  SetStageLevel(10);
  EXPECT_TRUE(GunsService::HasGunInteractAvailable());
}

TEST_F(GunsTest, LevelsAndPowersHaveOneEntryPerGun) {
  Own("RifleWeapon", 3);
  // Guns not owned are listed as 0 in both vectors, unlike GetGunPower, which shows 100 for the
  // SMG. The rifle's 160 comes from real level 7, entry 6.
  EXPECT_EQ(GunsService::GunsLevel(), (std::vector<int>{1, 3, 0, 0}));
  EXPECT_EQ(GunsService::GunsPower(), (std::vector<int>{100, 160, 0, 0}));
}

TEST_F(GunsTest, AClassWithoutAConfigIsNoGun) {
  EXPECT_EQ(GunsService::GetGunConfig(shotgun), nullptr);
  EXPECT_EQ(GunsService::GetRealGunLevel(shotgun), 0);
  // Starts at -1 to show that the output is written, as 0, even when the answer is no.
  int levelToReach = -1;
  EXPECT_FALSE(GunsService::CanUpgrade(shotgun, levelToReach));
  EXPECT_EQ(levelToReach, 0);
  EXPECT_FALSE(GunsService::IsGunMaxLevel(shotgun));
  engine::LogCapture log;
  GunsService::AcquireGun(shotgun);
  EXPECT_FALSE(GunsService::IsGunOwned(shotgun));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no configured gun"));
}

TEST_F(GunsTest, SelectorsNameGunsByClass) {
  GunsService::Selector byName;
  byName.SelectedTypeName = "RifleWeapon";
  GunsService::AcquireGun(byName);
  EXPECT_TRUE(GunsService::IsGunOwned(rifle));
  EXPECT_EQ(GunsService::GetGunConfig(byName), GunsService::GetGunConfig(rifle));
  EXPECT_EQ(GunsService::GetGunCost(byName), GunsService::GetGunCost(rifle));

  // A saved class that no longer exists matches no gun.
  engine::LogCapture log;
  // The owned entry and the selector carry the same text, yet they do not match, because guns are
  // compared by resolved class.
  Own("LaserWeapon", 4);
  GunsService::Selector gone;
  gone.SelectedTypeName = "LaserWeapon";
  EXPECT_FALSE(GunsService::IsGunOwned(gone));
  EXPECT_EQ(GunsService::GetGunLevel(gone), 0);
  EXPECT_EQ(GunsService::GetGunConfig(gone), nullptr);
}

// The authored table: seven guns from the pistol on, the second gun a few wins away.
TEST_F(GunsTest, TheGamesGunsFitTheFirstStages) {
  // The capture starts before NewRun so that warnings given while the authored table loads are
  // caught.
  engine::LogCapture log;
  NewRun();
  const GunsConfig* config = GunsConfig::Instance();
  ASSERT_NE(config, nullptr);
  EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "GunsConfig"));
  const std::vector<std::string> expected = {"PistolWeapon",     "SMGWeapon",    "RifleWeapon",  "ShotgunWeapon",
                                             "MachinegunWeapon", "SniperWeapon", "BazookaWeapon"};
  ASSERT_EQ(config->gunsConfig.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(config->gunsConfig[i].gunType, expected[i]);
    EXPECT_NE(GunsService::GunClass(config->gunsConfig[i]), nullptr);
  }
  EXPECT_TRUE(config->gunsConfig.back().isPremium);
  // A win pays 70 coins or a little more; the second gun costs a few wins, and the pistol's
  // first upgrade about one.
  const float second = GunsService::GetGunCost(Class<game::SMGWeapon>());
  EXPECT_GT(second, 70 * 1.5f);
  EXPECT_LT(second, 70 * 3.0f);
  EXPECT_LE(GunsService::GetGunCost(pistol), 80);
  int levelToReach = 0;
  EXPECT_TRUE(GunsService::CanUpgrade(Class<game::SMGWeapon>(), levelToReach));
  // Each better gun starts stronger than the one before it.
  int previous = 0;
  // Stops before the last entry: the bazooka is premium and its power follows the best owned gun,
  // so it has no fixed place in this order.
  for (std::size_t i = 0; i + 1 < expected.size(); ++i) {
    const int power = GunsService::GetGunPower(GunsService::GunClass(config->gunsConfig[i]));
    EXPECT_GT(power, previous) << expected[i];
    previous = power;
  }
}

TEST_F(GunsTest, AGunsDamageIsItsTemplatesBaseDamage) {
  struct Case {
    const char* gun;
    float damage;
  };
  // The sniper has no entry in the test table and still gives 48, so the damage comes from the
  // weapon's template and not from GunsConfig. A name without a template gives 0.
  for (Case c : {Case{"PistolWeapon", 10}, Case{"SniperWeapon", 48}, Case{"", 0}, Case{"NoSuchWeapon", 0}}) {
    GunsService::Selector selector;
    selector.SelectedTypeName = c.gun;
    EXPECT_FLOAT_EQ(GunsService::GetGunDamage(selector), c.damage) << c.gun;
  }
  for (const game::WeaponPerk* perk : GunsService::GunsPerks()) EXPECT_TRUE(perk->neverDraw) << perk->name();
}

}  // namespace
