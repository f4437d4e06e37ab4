/*
 * Checks the volleys that guns fire on their own attack timer: how many projectiles leave, at
 * which headings, with what damage, blast and kind, and how skills and pauses change them. A gun
 * is built at the origin, given its skills or a pause before the first frame, and then the world
 * is stepped and the projectiles in flight are read. Firing happens inside a stepped frame, so a
 * volley can be read only after a step. The search for projectiles covers the whole world, so a
 * test that fires several guns in turn has to clear the earlier shots itself.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game/player/weapons/guns/BazookaWeapon.hpp"
#include "game/player/weapons/guns/MachinegunWeapon.hpp"
#include "game/player/weapons/guns/PistolWeapon.hpp"
#include "game/player/weapons/guns/RifleWeapon.hpp"
#include "game/player/weapons/guns/SMGWeapon.hpp"
#include "game/player/weapons/guns/ShotgunWeapon.hpp"
#include "game/player/weapons/guns/SniperWeapon.hpp"
#include "game/player/weapons/skills/SkillHandler.hpp"
#include "tests/player/weapons/FightFixture.hpp"

using game::GunWeapon;
using game::PistolSkillHandler;
using game::ProjectileBase;
using testing_weapons::FightFixture;

namespace {

class GunsTest : public FightFixture {
 protected:
  // A gun at the origin with its attack point ahead of it, facing down +z.
  template <class G>
  G* Gun(float rate = 1, float damage = 10) {
    engine::GameObject* g = world_.CreateGameObject("Gun");
    // The gun is set up while its object is inactive, so its first active frame already has the
    // rate, the damage and the attack point.
    g->SetActive(false);
    G* gun = g->AddComponent<G>();
    gun->attackRate = rate;
    gun->damage = damage;
    engine::GameObject* point = world_.CreateGameObject("AttackPoint", &g->transform());
    point->transform().SetLocalPosition({0, 1, 0.5f});
    gun->SetAttackPoint(&point->transform());
    g->SetActive(true);
    return gun;
  }
  // Pooled projectiles can exist without having been fired, so the search result is filtered by
  // InFlight().
  std::vector<ProjectileBase*> Flying() {
    std::vector<ProjectileBase*> out;
    for (ProjectileBase* p : world_.FindObjectsOfType<ProjectileBase>())
      if (p->InFlight()) out.push_back(p);
    return out;
  }
  // Heading of a shot in degrees from +z, positive towards +x.
  static float Heading(const ProjectileBase* p) { return glm::degrees(std::atan2(p->Direction().x, p->Direction().z)); }
};

TEST_F(GunsTest, AFreshPistolFiresOneFullShotStraightAheadPerAttack) {
  auto* gun = Gun<game::PistolWeapon>(1, 12);
  // One frame is enough, since the first attack comes at once and not after a full interval.
  world_.Step(1.0f / 60);
  std::vector<ProjectileBase*> shots = Flying();
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_EQ(shots[0]->Damage(), 12);
  EXPECT_NEAR(Heading(shots[0]), 0, 1e-3f);
  EXPECT_FALSE(shots[0]->Pierce());
  EXPECT_EQ(shots[0]->AreaRange(), 0);
  EXPECT_EQ(shots[0]->typeDamage, game::TypeDamage::Default);
  EXPECT_EQ(gun->attacksFired, 1);
}

// The volley of each gun with no skills: how many shots, their headings, blast and damage kind.
TEST_F(GunsTest, EachGunHasItsOwnVolley) {
  struct Case {
    const char* name;
    // A function rather than a gun, so that each gun is built in its own turn; built together, all
    // five would fire in the first frame.
    std::function<GunWeapon*()> make;
    std::vector<float> headings;
    float area;
    game::TypeDamage kind;
  };
  const std::vector<Case> cases = {
      {"pistol", [&] { return Gun<game::PistolWeapon>(); }, {0}, 0, game::TypeDamage::Default},
      {"sniper", [&] { return Gun<game::SniperWeapon>(); }, {0}, 0, game::TypeDamage::Sniper},
      {"machine gun without spread", [&] { return Gun<game::MachinegunWeapon>(); }, {0}, 0, game::TypeDamage::Default},
      {"bazooka", [&] { return Gun<game::BazookaWeapon>(); }, {0}, 1.25f, game::TypeDamage::Default},
      {"shotgun", [&] { return Gun<game::ShotgunWeapon>(); }, {5, 0, -5}, 0, game::TypeDamage::Default},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GunWeapon* gun = c.make();
    world_.Step(1.0f / 60);
    std::vector<ProjectileBase*> shots = Flying();
    ASSERT_EQ(shots.size(), c.headings.size());
    std::vector<float> headings;
    for (ProjectileBase* p : shots) {
      // Whole degrees allow an exact comparison of the lists: 4.9999 becomes 5, and a tiny
      // negative angle becomes -0, which equals 0.
      headings.push_back(std::round(Heading(p)));
      EXPECT_EQ(p->AreaRange(), c.area);
      EXPECT_EQ(p->typeDamage, c.kind);
    }
    std::vector<float> expected = c.headings;
    std::sort(headings.begin(), headings.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(headings, expected);
    // The gun and its projectiles, flying or not, must go before the next case, or they would be
    // counted in its volley.
    world_.DestroyImmediate(&gun->gameObject());
    for (ProjectileBase* p : world_.FindObjectsOfType<ProjectileBase>()) world_.DestroyImmediate(&p->gameObject());
  }
}

TEST_F(GunsTest, RifleAndSubmachineGunFireBurstsOfThreeVolleys150msApart) {
  for (bool smg : {false, true}) {
    SCOPED_TRACE(smg);
    // A rate of 0.5 puts the next attack two seconds away, beyond the 0.85 s or so that this test
    // runs, so every count above 1 comes from the burst.
    GunWeapon* gun = smg ? static_cast<GunWeapon*>(Gun<game::SMGWeapon>(0.5f)) : Gun<game::RifleWeapon>(0.5f);
    world_.Step(1.0f / 60);
    EXPECT_EQ(gun->attacksFired, 1);
    // Eight frames, 0.133 s, fall short of the 150 ms gap; three more reach 0.183 s and pass it.
    Seconds(0.13f);
    EXPECT_EQ(gun->attacksFired, 1);
    Seconds(0.05f);
    EXPECT_EQ(gun->attacksFired, 2);
    // A burst once begun goes on through a pause.
    game::GameManager::SetIsPaused(true);
    Seconds(0.15f);
    EXPECT_EQ(gun->attacksFired, 3);
    Seconds(0.5f);
    EXPECT_EQ(gun->attacksFired, 3);
    game::GameManager::SetIsPaused(false);
    world_.DestroyImmediate(&gun->gameObject());
  }
}

TEST_F(GunsTest, TheShotgunFanWidensWithFrontalSkillsAndIgnoresDiagonals) {
  auto* gun = Gun<game::ShotgunWeapon>(1);
  PistolSkillHandler* h = gun->GetSkillHandler<PistolSkillHandler>();
  ASSERT_NE(h, nullptr);
  h->frontalShots = 2;
  h->diagonalShots = 3;
  world_.Step(1.0f / 60);
  std::vector<float> headings;
  for (ProjectileBase* p : Flying()) headings.push_back(std::round(Heading(p)));
  std::sort(headings.begin(), headings.end());
  // Five shots 5 degrees apart instead of the plain three; the diagonal count adds none.
  EXPECT_EQ(headings, (std::vector<float>{-10, -5, 0, 5, 10}));
}

TEST_F(GunsTest, BlastRadiusGrowsWithRangeSkills) {
  auto* gun = Gun<game::BazookaWeapon>(1);
  // A bonus of 1 in all adds one full base radius: 1.25 becomes 2.5.
  gun->GetSkillHandler<PistolSkillHandler>()->areaSize += 0.5f + 0.5f;
  world_.Step(1.0f / 60);
  ASSERT_EQ(Flying().size(), 1u);
  EXPECT_FLOAT_EQ(Flying()[0]->AreaRange(), 2.5f);
}

TEST_F(GunsTest, GhostWinsOverRicochetsAndWiderRowsLoseDamage) {
  auto* gun = Gun<game::PistolWeapon>(1, 10);
  gun->percentDamageReduction = 0.5f;
  PistolSkillHandler* h = gun->GetSkillHandler<PistolSkillHandler>();
  h->ghost = true;
  h->ricochetCount = 2;
  h->frontalShots = 2;
  world_.Step(1.0f / 60);
  std::vector<ProjectileBase*> shots = Flying();
  ASSERT_EQ(shots.size(), 2u);
  for (ProjectileBase* p : shots) {
    EXPECT_TRUE(p->Pierce());
    // Half of the 10 is taken off, and both shots of the row carry the reduced 5.
    EXPECT_EQ(p->Damage(), 5);
  }
}

TEST_F(GunsTest, TheShootingSoundOpensAgainATenthOfASecondAfterAVolley) {
  auto* gun = Gun<game::PistolWeapon>(1);
  PistolSkillHandler* h = gun->GetSkillHandler<PistolSkillHandler>();
  h->frontalShots = 6;
  h->lateralShots = 7;
  world_.Step(1.0f / 60);
  // Lateral shots count for both sides: 6 + 2 x 7 = 20.
  EXPECT_EQ(Flying().size(), 20u);
  ASSERT_NE(gun->firingSetup(), nullptr);
  EXPECT_FALSE(gun->firingSetup()->canPlay());
  Seconds(0.12f);
  EXPECT_TRUE(gun->firingSetup()->canPlay());
}

TEST_F(GunsTest, GunsHoldFireWhileTheRunStopsThem) {
  auto* gun = Gun<game::PistolWeapon>(2);
  game::GameManager::SetIsPaused(true);
  Seconds(1);
  EXPECT_EQ(gun->attacksFired, 0);
  game::GameManager::SetIsPaused(false);
  Seconds(1.01f);
  // At two attacks a second the 61 frames hold attacks at 0, 0.5 and 1 s; the paused second before
  // them adds none.
  EXPECT_EQ(gun->attacksFired, 3) << "the first attack at once, then one every half second";
}

}  // namespace
