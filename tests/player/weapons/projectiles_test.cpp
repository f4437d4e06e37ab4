/*
 * Fires projectiles at a snake, at probes and near the gunner in a stepped world, then checks who
 * lost how many hit points and when the projectile was released. A test builds its targets, places
 * a shot close to them, steps the world for a fraction of a second and reads the damage from the
 * hit points missing on the segments. Full hit points are therefore the zero point, and loops that
 * fire more than once refill them before the next shot. Rockets come from pools that their tests
 * make themselves.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/core/Log.hpp"
#include "game/core/RunState.hpp"
#include "game/data/settings/Settings.hpp"
#include "game/player/PlayerHealth.hpp"
#include "game/player/weapons/projectiles/ProjectileBazooka.hpp"
#include "tests/player/weapons/FightFixture.hpp"

using game::ProjectileBase;
using game::Segment;
using game::SnakeController;
using testing_weapons::FightFixture;

namespace {

class ProjectileTest : public FightFixture {
 protected:
  // Hit points each segment has lost so far.
  std::map<Segment*, float> Lost(SnakeController* snake) {
    std::map<Segment*, float> out;
    // Undamaged segments stay out of the map, so comparing the whole map with an expected one also
    // proves that no other segment was hurt.
    for (Segment* s : snake->Segments())
      if (s->TotalHp() - s->CurrentHP() > 0) out[s] = s->TotalHp() - s->CurrentHP();
    return out;
  }
  void NoErrors(const engine::LogCapture& log) {
    for (const auto& l : log.Lines())
      if (l.level == engine::LogLevel::Error) ADD_FAILURE() << l.text;
  }
};

TEST_F(ProjectileTest, APlainBulletDamagesTheSegmentItTouchesAndGoesBackToItsPoolOnce) {
  engine::LogCapture log;
  SnakeController* snake = Snake({"Basic", "Basic"});
  Segment* body = snake->Segments()[1];
  ProjectileBase* p = Shoot(Beside(body, -0.5f), {1, 0, 0}, 30);
  // Counted while the bullet is out, so exactly one more idle object afterwards means one return
  // and not two.
  const int idle = pool_.IdleCount();
  Seconds(0.2f);
  EXPECT_EQ(Lost(snake), (std::map<Segment*, float>{{body, 30.0f}}));
  EXPECT_FALSE(p->InFlight());
  EXPECT_FALSE(p->gameObject().activeSelf());
  EXPECT_EQ(pool_.IdleCount(), idle + 1);
  NoErrors(log);
}

TEST_F(ProjectileTest, ABulletTouchingTwoSegmentsInOneStepIsReleasedOnceAndHitsOne) {
  engine::LogCapture log;
  SnakeController* snake = Snake({"Basic", "Basic"});
  Segment* front = snake->Segments()[1];
  Segment* back = snake->Segments()[2];
  // Halfway between the last part of the front segment and the first part of the back one, so the
  // bullet can touch both in one step.
  const float between =
      (front->SubSegments().back()->transform().position().z + back->SubSegments().front()->transform().position().z) /
      2;
  ProjectileBase* p = Shoot({-0.5f, 0.2f, between}, {1, 0, 0}, 30);
  Seconds(0.3f);
  EXPECT_EQ(Lost(snake).size(), 1u);
  EXPECT_FALSE(p->InFlight());
  NoErrors(log);  // a second release would be refused with an error
}

TEST_F(ProjectileTest, HeadAndTailPassTheHitToTheirBodyNeighbour) {
  SnakeController* snake = Snake({"Basic", "Basic"});
  const auto& parts = snake->Segments();
  struct Case {
    Segment* edge;
    Segment* takes;
  };
  for (Case c : {Case{parts.front(), parts[1]}, Case{parts.back(), parts[parts.size() - 2]}}) {
    for (Segment* s : parts) s->SetCurrentHP(s->TotalHp());
    Shoot(c.edge->transform().position() + engine::Vector3(-0.6f, 0, 0), {1, 0, 0}, 25);
    Seconds(0.2f);
    EXPECT_EQ(Lost(snake), (std::map<Segment*, float>{{c.takes, 25.0f}}));
  }
}

TEST_F(ProjectileTest, AGhostShotLowersItsDamageAtEachNewSegmentAndNeverStops) {
  game::Settings::Instance()->ghostReduction = {0.8f, 0.6f, 0.4f};
  SnakeController* snake = Snake({"Basic", "Basic", "Basic"});
  const auto& parts = snake->Segments();
  ProjectileBase* p = Shoot({0.25f, 0.2f, parts[1]->SubSegments().front()->transform().position().z - 0.25f},
                            {0, 0, -1}, 100, /*pierce=*/true);
  // The flight is watched up to a point just short of the tail, which hands its hits to a body
  // neighbour, so the sums are read before that can matter. The 60 frames bound the loop.
  const float stopBefore = parts.back()->transform().position().z + 0.55f;
  for (int i = 0; i < 60 && p->transform().position().z > stopBefore; ++i) world_.Step(1.0f / 60);
  // The factors compound from one new segment to the next: 100, then 100 * 0.8 = 80, then 80 * 0.6
  // = 48.
  EXPECT_EQ(Lost(snake), (std::map<Segment*, float>{{parts[1], 100.0f}, {parts[2], 80.0f}, {parts[3], 48.0f}}));
  EXPECT_TRUE(p->InFlight()) << "a ghost shot flies on until its range";
  EXPECT_EQ(p->GhostCount(), 3);
}

TEST_F(ProjectileTest, DuringAPauseOrALevelUpAPlainBulletHitsTheSnakeAsAnObstacle) {
  SnakeController* snake = Snake({"Basic", "Basic"});
  game::GameManager::SetIsPaused(true);
  ProjectileBase* p = Shoot(Beside(snake->Segments()[1], -0.5f), {1, 0, 0}, 30);
  Seconds(0.2f);
  EXPECT_TRUE(Lost(snake).empty());
  EXPECT_FALSE(p->InFlight()) << "projectiles fly on during a pause and stop at the contact";
}

TEST_F(ProjectileTest, ABulletBeyondTheRangeIsReleasedInThatFrame) {
  ProjectileBase* p = Shoot({0, 0.2f, 19.8f}, {0, 0, 1}, 5);
  world_.Step(1.0f / 60);
  EXPECT_FALSE(p->InFlight());
}

TEST_F(ProjectileTest, DamageablesTakeTheShotButTheGunnerIsNeverHit) {
  engine::GameObject* gunner = world_.CreateGameObject("Gunner");
  gunner->SetTag("Player");
  gunner->AddComponent<engine::SphereCollider>(0.4f)->isTrigger = true;
  auto* health = gunner->AddComponent<game::PlayerHealth>();
  auto* probe = Probe({0, 0.2f, 3});
  ProjectileBase* p = Shoot({0, 0.2f, 0}, {0, 0, 1}, 40);
  Seconds(0.3f);
  EXPECT_FLOAT_EQ(health->CurrentHealth(), health->MaxHealth());
  // The probe notes signed health changes, so a shot of 40 is read back as -40, and a single entry
  // means a single hit.
  EXPECT_EQ(probe->hits, std::vector<float>{-40.0f});
  EXPECT_FALSE(p->InFlight());
}

TEST_F(ProjectileTest, OnlyFrontalShotsRicochetAndEachBounceIsReduced) {
  SnakeController* snake = Snake({"Basic", "Basic", "Basic"});
  Segment* first = snake->Segments()[2];
  SnakeController::GetVisibleSegments();
  for (bool frontal : {false, true}) {
    SCOPED_TRACE(frontal);
    for (Segment* s : snake->Segments()) s->SetCurrentHP(s->TotalHp());
    ProjectileBase* p = Shoot(Beside(first, -0.5f), {1, 0, 0}, 100, false, /*ricochets=*/1, frontal);
    // Short enough to catch the shot between its first contact and its second; the 0.6 s after the
    // check let it finish.
    Seconds(0.1f);
    EXPECT_EQ(p->IsBouncing(), frontal);
    Seconds(0.6f);
    std::map<Segment*, float> lost = Lost(snake);
    // operator[] adds a missing key with 0, so a first segment that was not hit fails here.
    EXPECT_EQ(lost[first], 100.0f);
    if (frontal) {
      ASSERT_EQ(lost.size(), 2u);
      lost.erase(first);
      // Which segment the bounce picks is left open, but it must take 100 less a quarter, 75.
      EXPECT_EQ(lost.begin()->second, 75.0f);
    } else {
      EXPECT_EQ(lost.size(), 1u);
    }
    EXPECT_FALSE(p->InFlight());
  }
}

TEST_F(ProjectileTest, ARicochetWithNoOtherVisibleSegmentEndsAtTheContact) {
  SnakeController* snake = Snake({"Basic"});
  ProjectileBase* p = Shoot(Beside(snake->Segments()[1], -0.5f), {1, 0, 0}, 100, false, 2, true);
  Seconds(0.2f);
  EXPECT_FALSE(p->InFlight());
  EXPECT_EQ(Lost(snake).size(), 1u);
}

TEST_F(ProjectileTest, ARocketBlastHitsEverySegmentAndDamageableInItsRadiusOnce) {
  game::QueuePool<ProjectileBase> rockets{engine::TemplateRef("Projectile_Rocket"), 1, nullptr};
  SnakeController* snake = Snake({"Basic", "Basic", "Basic"});
  const auto& parts = snake->Segments();
  // The rocket starts at -0.6 and flies towards +x, away from this probe at -1.0, so a hit on the
  // probe comes from the blast and not from contact.
  auto* probe = Probe(Beside(parts[2], -1.0f), 0.2f);
  auto* far = Probe({-5, 0.2f, 2}, 0.2f);
  ProjectileBase* rocket = rockets.Get();
  rocket->transform().SetPosition(Beside(parts[2], -0.6f));
  rocket->ShotSetup(60, {1, 0, 0}, false, true, false, 0, 2.0f, game::TypeDamage::Default);
  Seconds(0.2f);
  const std::map<Segment*, float> lost = Lost(snake);
  EXPECT_EQ(lost.at(parts[2]), 60.0f);
  for (const auto& [s, amount] : lost) EXPECT_EQ(amount, 60.0f) << "each segment is hit once";
  EXPECT_GE(lost.size(), 2u) << "the blast reaches the neighbours within its radius";
  EXPECT_EQ(probe->hits, std::vector<float>{-60.0f});
  EXPECT_TRUE(far->hits.empty());
  EXPECT_FALSE(rocket->InFlight());
}

TEST_F(ProjectileTest, RocketsShakeTheCameraAtMostOncePerHalfSecond) {
  game::QueuePool<ProjectileBase> rockets{engine::TemplateRef("Projectile_Rocket"), 1, nullptr};
  auto* rocket = dynamic_cast<game::ProjectileBazooka*>(rockets.Get());
  ASSERT_NE(rocket, nullptr);
  // Shake shuts the gate at once. The checks after 0.3 s and 0.6 s lie on either side of the half
  // second, after which it is open again.
  rocket->Shake();
  EXPECT_FALSE(game::RunState::Current().gates.rocketShake);
  Seconds(0.3f);
  EXPECT_FALSE(game::RunState::Current().gates.rocketShake);
  Seconds(0.3f);
  EXPECT_TRUE(game::RunState::Current().gates.rocketShake);
}

}  // namespace
