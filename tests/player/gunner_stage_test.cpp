// The gunner in the "Gameplay" scene: its weapon set and animations over a real stage.
#include <gtest/gtest.h>

#include "engine/anim/Animator.hpp"
#include "engine/core/GameObject.hpp"
#include "game/data/economy/GunsService.hpp"
#include "game/player/PlayerAnimations.hpp"
#include "game/player/PlayerWeapons.hpp"
#include "game/player/weapons/guns/PistolWeapon.hpp"
#include "game/scenes/GameplayStage.hpp"
#include "game/snake/Segment.hpp"
#include "game/snake/SnakeController.hpp"
#include "game/stage/GameManager.hpp"
#include "game/stage/Stage.hpp"
#include "game/stage/StageManager.hpp"
#include "tests/stage/StageFixture.hpp"

namespace {

using Brightforge::ModValue;
using game::GameManager;
using game::StageManager;

class GunnerStageTest : public stage_tests::StageFixture {
 protected:
  void Build(int savedLevel) {
    game::ProgressService::LoadAllProgress();  // as the boot does: the guns record names the equipped gun
    // The stage is chosen by the saved level, counted from 0, so it has to be stored before the
    // scene is built.
    SetSavedLevel(savedLevel);
    game::GameplayStage::Build(*world);
    gunner = world->Find("Gunner");
    ASSERT_NE(gunner, nullptr);
    weapons = gunner->GetComponent<game::PlayerWeapons>();
    animations = gunner->GetComponent<game::PlayerAnimations>();
    ASSERT_NE(weapons, nullptr);
    ASSERT_NE(animations, nullptr);
    // With a single threshold this high, the XP from killed segments can't reach a level.
    GameManager::Instance()->levelsInGame = {1000000};  // no level-up pauses these runs
  }
  StageManager& stages() { return *StageManager::Instance(); }
  bool Entered() {
    return StepUntil([&] { return stages().SnakeEntranceDone(); }, 60 * 30);
  }
  void KillSnake() {
    game::SnakeController* s = stages().Snake();
    ASSERT_NE(s, nullptr);
    // A copy of the list, so the loop keeps a fixed set of segments whatever the hits do to the
    // snake.
    const std::vector<game::Segment*> parts = s->Segments();
    // Air-strike hits get past every kind's defence; a shield or a layer takes one hit each.
    for (game::Segment* part : parts)
      for (int i = 0; i < 8 && !part->IsEdge() && !part->IsDead(); ++i)
        part->ModifyHealth(-1e9f, game::TypeFeedback::Damage, game::TypeDamage::AirStrike);
    // The reference reads as null once the snake is destroyed, which the raw pointer couldn't
    // tell. Dead or gone both count as killed.
    engine::Ref<game::SnakeController> live(s);
    ASSERT_TRUE(StepUntil([&] { return !live.Get() || live->IsDead(); }, 60 * 5));
  }
  engine::Animator& anim() { return *animations->anim; }

  engine::GameObject* gunner = nullptr;
  game::PlayerWeapons* weapons = nullptr;
  game::PlayerAnimations* animations = nullptr;
};

TEST_F(GunnerStageTest, TheSceneGunnerAimsDownThePathFromItsShoulderAndFiresAfterTheEntrance) {
  Build(0);
  engine::GameObject* point = weapons->attackPoint.Get();
  ASSERT_NE(point, nullptr);
  EXPECT_EQ(point->transform().parent(), &gunner->transform());
  // Taken in world axes: the gunner faces +z here, so z is the distance in front of it.
  const engine::Vector3 at = point->transform().position() - gunner->transform().position();
  EXPECT_GT(at.z, 0.3f) << "in front of the gunner";
  EXPECT_GT(at.y, 1.0f);
  EXPECT_LT(at.y, 1.6f) << "about shoulder height";
  const engine::Vector3 forward = point->transform().rotation() * engine::Vector3(0, 0, 1);
  EXPECT_NEAR(forward.z, 1, 1e-4f);
  for (const char* p : {"Shooting", "ShootSpeed", "Death", "Victory", "Damage"})
    EXPECT_TRUE(anim().HasParameter(p)) << p;
  EXPECT_TRUE(anim().HasState("Idle"));

  Step(2);
  EXPECT_TRUE(weapons->Weapons().empty()) << "no gun before the entrance";
  ASSERT_TRUE(Entered());
  auto* gun = weapons->GetWeapon<game::PistolWeapon>();
  ASSERT_NE(gun, nullptr) << "the new player's equipped gun";
  EXPECT_EQ(&gun->AttackPoint(), &point->transform());
  int attacks = 0;
  auto counted = gun->OnAttack.Subscribe([&] { ++attacks; });
  Step(2);
  EXPECT_GE(attacks, 1) << "it fires on its first frame";
  EXPECT_TRUE(animations->IsShooting());
  // The animation's speed follows the fire rate, with 2.5 attacks as its normal pace: a rate of 5
  // would play it at double speed.
  EXPECT_FLOAT_EQ(anim().GetFloat("ShootSpeed"), gun->AttackRate().TotalValue() / 2.5f);
  EXPECT_TRUE(anim().GetCurrentAnimatorStateInfo().IsName("Shoot"));

  // Paused, the loop stops and no shot comes.
  GameManager::Instance()->PauseGame();
  // Two frames let the pause take effect before the count is taken, so a shot already under way
  // doesn't fail the test.
  Step(2);
  const int before = attacks;
  Step(60);
  EXPECT_EQ(attacks, before);
  EXPECT_FALSE(animations->IsShooting());
}

TEST_F(GunnerStageTest, AThreeSubstageStageMountsOneGunWhoseDamageGrowsAtEachEntrance) {
  Build(6);  // the seventh stage has three substages
  game::PistolWeapon* gun = nullptr;
  int attacks = 0;
  // Held outside the loop, like the gun, so that one subscription counts the attacks of all three
  // substages.
  engine::Subscription counted;
  float m = 0;
  for (int k = 1; k <= 3; ++k) {
    SCOPED_TRACE(k);
    ASSERT_TRUE(Entered());
    ASSERT_EQ(stages().stage()->Substages().size(), 3u);
    ASSERT_EQ(weapons->Weapons().size(), 1u);
    if (!gun) {
      gun = weapons->GetWeapon<game::PistolWeapon>();
      ASSERT_NE(gun, nullptr);
      // The loop expects each entrance to add (m - 1) x base damage on top of the last. With m =
      // 1.5 and a base of 10 the modifier would be 5, 10 and 15.
      m = game::GunsService::GetGunDamageMultiplier(*game::GunsService::EquippedGun());
      counted = gun->OnAttack.Subscribe([&] { ++attacks; });
    }
    EXPECT_EQ(weapons->GetWeapon<game::PistolWeapon>(), gun) << "the same gun object";
    EXPECT_NEAR(gun->Damage().GetModifier(ModValue::MOD_BRUTE), k * (m - 1) * gun->BaseDamage(), 1e-3f);
    // Handlers add up because the gun object stays the same: 2 at the first entrance, 4 at the
    // third.
    EXPECT_EQ(gun->OnAttack.Count(), k + 1) << "one animation handler per entrance, and the test's";
    Step(2);
    EXPECT_TRUE(animations->IsShooting());
    KillSnake();
    if (k < 3) {
      // The index counts from 0, so after the first kill it becomes 1, which is k. The last kill
      // has no next substage to wait for and ends the run.
      ASSERT_TRUE(StepUntil([&] { return stages().stage()->CurrentSubstageIndex() == k; }, 60 * 3));
    }
  }
  // Won: the loop stops, the gunner turns round and no weapon fires again.
  ASSERT_TRUE(GameManager::IsGameOver());
  EXPECT_FALSE(animations->IsShooting());
  const int atWin = attacks;
  // Four seconds are long enough for a weapon still running to fire again.
  Step(60 * 4);
  EXPECT_EQ(attacks, atWin);
  // The check may fall while the animator is still blending, so a transition is accepted in place
  // of the Victory state.
  EXPECT_TRUE(anim().GetCurrentAnimatorStateInfo().IsName("Victory") || anim().IsInTransition());
}

}  // namespace
