// What a helper's shot does with what it touches, on small hand-made targets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HelpersFixture.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/data/TemplateRegistry.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "game/core/IDamageable.hpp"
#include "game/snake/Segment.hpp"
#include "game/snake/SubSegment.hpp"
#include "game/stage/helpers/MinionHelper.hpp"
#include "game/stage/helpers/MinionProjectile.hpp"

namespace {

using game::MinionProjectile;

// A body segment that records the hits it is given instead of taking them.
class RecordingSegment : public game::Segment {
 public:
  using Segment::ModifyHealth;
  // The three arguments of one call, kept together so that a test can check them as a unit.
  struct Hit {
    float amount;
    game::TypeFeedback feedback;
    game::TypeDamage kind;
  };
  // The base version is not called, so a recorded hit changes no hit points and the segment cannot
  // die in the middle of a test.
  void ModifyHealth(float amount, game::TypeFeedback feedback, game::TypeDamage kind) override {
    hits.push_back({amount, feedback, kind});
  }
  std::vector<Hit> hits;
};

// Stands in for anything that takes damage without being a segment. The amounts are kept in order,
// while the two flags stay true once any hit has set them.
class RecordingDamageable : public engine::Behaviour, public game::IDamageable {
 public:
  void TakeDamage(float damage, bool isCritical, bool hitKill) override {
    taken.push_back(damage);
    critical = critical || isCritical;
    killed = killed || hitKill;
  }
  bool DieWithThisDamage(float) override { return false; }
  std::vector<float> taken;
  bool critical = false, killed = false;
};

// The tests here call the shot's contact function themselves, with no scene and no flight, so each
// result comes from one known contact.
class ShotRouteTest : public helpers_tests::HelpersFixture {
 protected:
  MinionProjectile* NewShot(int damage) {
    engine::GameObject* g = engine::Instantiate(engine::TemplateRef("MinionShot"), engine::Vector3(0, 1, 0),
                                                engine::Quaternion(1, 0, 0, 0));
    auto* shot = g->GetComponent<MinionProjectile>();
    // With null as the first argument the shot has no pool to go back to, so a finished shot is
    // destroyed; Gone relies on this.
    shot->Setup(nullptr, damage, 10);
    return shot;
  }
  engine::Collider* Trigger(engine::GameObject& g) {
    auto* c = g.AddComponent<engine::SphereCollider>(0.2f);
    c->isTrigger = true;
    return c;
  }
  // Compares only the start of the name, so copies with something added to their name count too.
  int Effects(const std::string& name) {
    int n = 0;
    for (engine::ParticleSystem* p : world->FindObjectsOfType<engine::ParticleSystem>())
      if (p->gameObject().name().starts_with(name)) ++n;
    return n;
  }
  // Destruction is only marked at first, so this must be asked before the next step, while the
  // shot can still be read.
  static bool Gone(MinionProjectile* shot) { return shot->gameObject().IsPendingDestroy(); }
};

TEST_F(ShotRouteTest, ABodyScaleHandsTheHitToItsSegmentAsDamageWithItsHitSound) {
  engine::GameObject* body = world->CreateGameObject("Segment");
  body->transform().SetPosition({2, 0.2f, 5});
  auto* segment = body->AddComponent<RecordingSegment>();
  engine::GameObject* scale = world->CreateGameObject("Scale", &body->transform());
  auto* sub = scale->AddComponent<game::SubSegment>();
  // The collider sits on the scale and the segment on its parent; this link is the way the hit
  // gets from one to the other.
  sub->Setup(segment);
  engine::Collider* collider = Trigger(*scale);

  MinionProjectile* shot = NewShot(3);
  shot->OnTriggerEnter(*collider);
  ASSERT_EQ(segment->hits.size(), 1u);
  // The shot holds a damage of 3 and passes on -3, because ModifyHealth adds its amount to the
  // health.
  EXPECT_FLOAT_EQ(segment->hits[0].amount, -3);
  EXPECT_EQ(segment->hits[0].feedback, game::TypeFeedback::Damage);
  EXPECT_EQ(segment->hits[0].kind, game::TypeDamage::Default);
  EXPECT_EQ(played, std::vector<int>{segment->SfxHit()}) << "the segment's own hit sound, not critical";
  EXPECT_EQ(Effects("MinionHitVFX"), 1);
  EXPECT_TRUE(Gone(shot)) << "a shot without a pool is destroyed";
  // The shot is marked for destruction but still exists until the frame ends, so a second contact
  // in the same frame is possible and must not hit again.
  shot->OnTriggerEnter(*collider);
  EXPECT_EQ(segment->hits.size(), 1u) << "one hit per shot";
}

TEST_F(ShotRouteTest, DamageableThingsTakeTheNegatedDamageNeitherCriticalNorKilling) {
  engine::GameObject* bat = world->CreateGameObject("Bat");
  auto* damageable = bat->AddComponent<RecordingDamageable>();
  engine::Collider* collider = Trigger(*bat);
  MinionProjectile* shot = NewShot(4);
  shot->OnTriggerEnter(*collider);
  EXPECT_EQ(damageable->taken, std::vector<float>{-4});
  EXPECT_FALSE(damageable->critical);
  EXPECT_FALSE(damageable->killed);
  EXPECT_EQ(Effects("MinionHitVFX"), 1);
  EXPECT_TRUE(Gone(shot));
}

TEST_F(ShotRouteTest, SolidObstaclesStopTheShotWhileTheGunnerAndOtherTriggersAreFlownThrough) {
  struct Case {
    const char* name;
    const char* tag;
    bool trigger;
    bool stops;
  };
  // Tag and trigger flag both matter: the rock stops the shot because it is solid, the orb does
  // not because it is a trigger, and the gunner's tag lets the shot through even when its collider
  // is solid.
  const Case cases[] = {
      {"Rock", "Obstacle", false, true},
      {"Orb", "Untagged", true, false},
      {"Gunner", "Player", false, false},
      {"Gunner", "Player", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::GameObject* g = world->CreateGameObject(c.name);
    g->SetTag(c.tag);
    auto* collider = g->AddComponent<engine::SphereCollider>(0.3f);
    collider->isTrigger = c.trigger;
    // Effects of earlier cases may still be in the world, so the count is compared before and
    // after instead of with a fixed number.
    const int obstacleEffects = Effects("MinionObstacleVFX");
    MinionProjectile* shot = NewShot(2);
    shot->OnTriggerEnter(*collider);
    EXPECT_EQ(Gone(shot), c.stops);
    EXPECT_EQ(Effects("MinionObstacleVFX") - obstacleEffects, c.stops ? 1 : 0);
    // Lets a frame pass, so that a shot marked for destruction is gone before the next case.
    Step();
  }
}

TEST_F(ShotRouteTest, WithoutASnakeThereIsNoTargetAndADirectHitDoesNothing) {
  EXPECT_EQ(game::MinionHelper::GetTargetSegment(), nullptr);
  EXPECT_EQ(game::MinionHelper::GetTargetPosition(), engine::Vector3(0));
  MinionProjectile* shot = NewShot(2);
  // Remembers the direction from before Aim, which must not turn the shot towards the zero vector
  // that stands for no target.
  const engine::Vector3 aim = shot->direction;
  shot->Aim();
  EXPECT_EQ(shot->direction, aim) << "a shot keeps its aim while there is nothing to aim at";
  // A direct hit goes to the target segment and not to a touched collider. With no segment to
  // hurt, the shot is not used up either.
  shot->Hit();
  EXPECT_FALSE(Gone(shot));
}

}  // namespace
