// The five perk weapons: pinball, grenade, molotov with its fires, shuriken and boomerang.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>

#include "engine/core/Log.hpp"
#include "engine/data/TemplateRegistry.hpp"
#include "game/player/perks/WeaponPerk.hpp"
#include "game/player/weapons/boomerang/BoomerangWeapon.hpp"
#include "game/player/weapons/grenade/GrenadeWeapon.hpp"
#include "game/player/weapons/molotov/DamageArea.hpp"
#include "game/player/weapons/molotov/MolotovWeapon.hpp"
#include "game/player/weapons/pinball/PinballWeapon.hpp"
#include "game/player/weapons/shuriken/ShurikenWeapon.hpp"
#include "game/stage/StageManager.hpp"
#include "tests/player/weapons/FightFixture.hpp"

using engine::Vector3;
using game::Segment;
using game::SnakeController;
using testing_weapons::FightFixture;

namespace {

// Sets up perk weapons, applies skills to them and measures what a snake loses. The snake starts
// each test at full hit points, so any difference from the total is damage dealt.
class PerkWeaponsTest : public FightFixture {
 protected:
  // A level-up under way, as the weapons read it.
  static void Evolving(bool on) {
    // Switching it off clears the hook altogether instead of installing one that returns false.
    game::WeaponRunHooks::isEvolving = on ? std::function<bool()>([] { return true; }) : nullptr;
  }

  // A weapon at the origin facing +z with its attack point ahead of it; it attacks on its first
  // frame and then only every `interval` seconds.
  template <class W>
  W* Weapon(float damage = 10, float interval = 100) {
    engine::GameObject* g = world_.CreateGameObject("Weapon");
    // As long as the object is inactive the weapon cannot attack, so the first attack uses the
    // values set below.
    g->SetActive(false);
    W* weapon = g->AddComponent<W>();
    // The rate is in attacks per second: an interval of 100 s gives 0.01, which leaves a single
    // attack within any of these tests.
    weapon->attackRate = 1 / interval;
    weapon->damage = damage;
    engine::GameObject* point = world_.CreateGameObject("AttackPoint", &g->transform());
    point->transform().SetLocalPosition({0, 1, 0.5f});
    weapon->SetAttackPoint(&point->transform());
    g->SetActive(true);
    return weapon;
  }

  template <class T>
  std::vector<T*> Live() {
    std::vector<T*> out;
    for (T* t : world_.FindObjectsOfType<T>()) out.push_back(t);
    return out;
  }

  // Unhurt segments are left out, so comparing the whole map with one expected entry also proves
  // that no other segment was hit.
  std::map<Segment*, float> Lost(SnakeController* snake) {
    std::map<Segment*, float> out;
    for (Segment* s : snake->Segments())
      if (s->TotalHp() - s->CurrentHP() > 0) out[s] = s->TotalHp() - s->CurrentHP();
    return out;
  }
  float TotalLost(SnakeController* snake) {
    float sum = 0;
    for (const auto& [s, lost] : Lost(snake)) sum += lost;
    return sum;
  }

  static float Heading(const Vector3& d) { return glm::degrees(std::atan2(d.x, d.z)); }

  // A failed ASSERT here leaves only this helper, not the calling test. The handler gets a raw
  // pointer, so the skill is stored afterwards and stays alive behind it.
  template <class H>
  static void Skill(H* handler, std::unique_ptr<game::WeaponSkill> skill) {
    ASSERT_NE(handler, nullptr);
    ASSERT_TRUE(handler->ApplySkill(skill.get()));
    kept_.push_back(std::move(skill));
  }
  // With no value the Assign call is compiled out, so a skill can also be made with its defaults.
  template <class S, class... A>
  static std::unique_ptr<game::WeaponSkill> Make(A... values) {
    auto s = std::make_unique<S>();
    if constexpr (sizeof...(A) > 0) Assign(*s, values...);
    return s;
  }
  // The two plain overloads are preferred for their skill types, whose value is a count or a key;
  // other skills take the template below and set a multiplier.
  static void Assign(game::MultiAttackSkill& s, int v) { s.incrementAmount = v; }
  static void Assign(game::ActivatorSkill& s, const char* key) { s.key = key; }
  template <class S>
  static void Assign(S& s, float v) {
    s.multiplier = v;
  }

  // Static because Skill() is static; the skills therefore outlive the world and every handler in
  // it.
  static inline std::vector<std::unique_ptr<game::WeaponSkill>> kept_;
};

// --- pinball ---

TEST_F(PerkWeaponsTest, APinballFanSpreadsItsBallsEvenlyOverTheCircleAroundTheAim) {
  // The angles follow (i - (n - 1) / 2) x 360 / n. The first of four balls gets -1.5 x 90 = -135
  // degrees, and the middle one of three gets 0. An even count has no ball straight ahead.
  const std::map<int, std::vector<float>> fans = {
      {1, {0}}, {2, {-90, 90}}, {3, {-120, 0, 120}}, {4, {-135, -45, 45, 135}}};
  for (const auto& [n, angles] : fans) {
    for (int i = 0; i < n; ++i) EXPECT_FLOAT_EQ(game::PinballWeapon::FanAngle(i, n), angles[i]) << n;

    // The volley the weapon fires: one ball per angle, all from the gunner's feet at 0.15.
    for (game::Pinball* b : Live<game::Pinball>()) world_.DestroyImmediate(&b->gameObject());
    auto* weapon = Weapon<game::PinballWeapon>();
    // The skill adds to the one ball a weapon starts with, so n balls need an increment of n - 1,
    // and a single ball needs no skill.
    if (n > 1) Skill(weapon->GetSkillHandler<game::PinballSkillHandler>(), Make<game::MultiAttackSkill>(n - 1));
    world_.Step(1.0f / 60);
    std::vector<float> headings;
    for (game::Pinball* b : Live<game::Pinball>()) {
      headings.push_back(Heading(b->Direction()));
      EXPECT_NEAR(b->transform().position().y, 0.15f, 1e-4f);
    }
    // The search order of the balls is not fixed, so the headings are sorted to match the
    // ascending lists above.
    std::sort(headings.begin(), headings.end());
    ASSERT_EQ(headings.size(), angles.size()) << n;
    for (std::size_t i = 0; i < angles.size(); ++i) EXPECT_NEAR(headings[i], angles[i], 1e-3f) << n;
    // Without this the old weapon would stay in the world through the next round.
    world_.DestroyImmediate(&weapon->gameObject());
  }
}

TEST_F(PerkWeaponsTest, ALineVolleyLeavesOneBallPerGapFromTheFirstBallsSpotAndAim) {
  auto* weapon = Weapon<game::PinballWeapon>();
  weapon->sameDirection = true;
  weapon->delayGap = 1;
  weapon->speed = 0;  // the balls stay where they were let go
  // Two extra balls make a line of three, let go at 0, 1 and 2 seconds.
  Skill(weapon->GetSkillHandler<game::PinballSkillHandler>(), Make<game::MultiAttackSkill>(2));
  world_.Step(1.0f / 60);
  ASSERT_EQ(Live<game::Pinball>().size(), 1u);
  // The gunner turns and moves: the line keeps its first spot and aim.
  weapon->transform().SetPosition({3, 0, 0});
  weapon->transform().SetRotation(glm::angleAxis(glm::radians(90.0f), engine::Up()));
  // The checks bracket the second release: about 0.9 s is too early, 1.1 s is past it, and 2.1 s
  // is past the third.
  Seconds(0.9f);
  EXPECT_EQ(Live<game::Pinball>().size(), 1u);
  Seconds(0.2f);
  EXPECT_EQ(Live<game::Pinball>().size(), 2u) << "the second ball a second after the first";
  Seconds(1.0f);
  ASSERT_EQ(Live<game::Pinball>().size(), 3u) << "the third two seconds after the first";
  for (game::Pinball* b : Live<game::Pinball>()) {
    // The gunner now stands at x = 3 and faces +x, so a ball that read the weapon's present place
    // or aim would fail here.
    EXPECT_NEAR(glm::length(b->transform().position() - Vector3(0, 0.15f, 0)), 0, 1e-4f);
    EXPECT_NEAR(Heading(b->Direction()), 0, 1e-3f);
  }
}

TEST_F(PerkWeaponsTest, ABallBeyondAScreenEdgeTurnsBackOnlyWhileHeadingOutwards) {
  game::QueuePool<game::Pinball> pool{engine::TemplateRef("Pinball"), 2, nullptr};
  // Well below the bottom edge of the view (which meets the ground near z = -2).
  struct Case {
    Vector3 direction;
    Vector3 after;
  };
  for (const Case& c : {Case{{0, 0, 1}, {0, 0, 1}}, Case{{0, 0, -1}, {0, 0, 1}}}) {
    game::Pinball* ball = pool.Get();
    ball->Setup({0, 0.15f, -6}, c.direction, 0.6f, 5, 10, false, 1);
    // At speed 0.6 five frames move the ball only 0.05, so it stays beyond the edge throughout. A
    // turn decided by position alone would flip it in each frame; the heading has to be looked at
    // as well.
    for (int i = 0; i < 5; ++i) world_.Step(1.0f / 60);
    EXPECT_NEAR(glm::length(ball->Direction() - c.after), 0, 1e-4f)
        << "heading " << c.direction.z << ": a ball on its way back in is never turned out again";
    EXPECT_FLOAT_EQ(ball->Speed(), 0.6f);
    pool.Release(ball);
  }
}

TEST_F(PerkWeaponsTest, ABallHitsASegmentOncePerContactBouncesOffTheBodyAndForgetsItAllWhenReleased) {
  SnakeController* snake = Snake({"Basic", "Basic"});
  Segment* body = snake->Segments()[1];
  game::QueuePool<game::Pinball> pool{engine::TemplateRef("Pinball"), 1, nullptr};
  game::Pinball* ball = pool.Get();
  // From one unit beside the body the ball flies straight at it with speed 4; in 0.3 s it covers
  // 1.2 units, enough to touch and turn.
  ball->Setup(Beside(body, -1.0f), {1, 0, 0}, 4, 7, 0.5f, false, 1);
  Seconds(0.3f);
  // Exactly one hit of 7, although the contact can last several frames and take in more than one
  // sub-segment.
  EXPECT_EQ(Lost(snake), (std::map<Segment*, float>{{body, 7.0f}}));
  EXPECT_LT(ball->Direction().x, 0) << "the body turns the ball back across the path";

  // A ball whose life ends in the middle of a contact starts its next shot with no memory of it.
  game::Pinball* stuck = pool.Get();
  // With speed 0 and a start 0.2 from the body, the ball cannot leave the contact by moving. Its
  // life of 0.1 s runs out inside it, so only the release can clear the contact record.
  stuck->Setup(Beside(body, -0.2f), {0, 0, 0}, 0, 7, 0.1f, false, 1);
  Seconds(0.2f);
  EXPECT_FALSE(stuck->gameObject().activeSelf());
  EXPECT_EQ(stuck->Contacts().CollidersInTrigger(), 0);
  EXPECT_FALSE(stuck->Contacts().WasHit(body));
}

TEST_F(PerkWeaponsTest, AGhostBallHitsOnEverySubSegmentItCrossesAndKeepsItsWay) {
  SnakeController* snake = Snake({"Basic", "Basic", "Basic"});
  Segment* body = snake->Segments()[2];
  const auto& subs = body->SubSegments();
  ASSERT_GE(subs.size(), 2u);
  game::QueuePool<game::Pinball> pool{engine::TemplateRef("Pinball"), 1, nullptr};
  game::Pinball* ball = pool.Get();
  // The ball starts 0.6 in front of the first sub-segment and flies along the body towards -z, so
  // it passes through the whole row.
  const Vector3 start = subs.front()->transform().position() + Vector3(0, 0, 0.6f);
  ball->Setup({start.x, 0.15f, start.z}, {0, 0, -1}, 3, 5, 10, true, 1);
  const float end = subs.back()->transform().position().z - 0.2f;
  // Stops 0.2 past the last sub-segment; the limit of 120 frames keeps a ball that turned away
  // from looping for ever.
  for (int i = 0; i < 120 && ball->transform().position().z > end; ++i) world_.Step(1.0f / 60);
  // One hit of 5 for each sub-segment is the minimum: a body with three of them loses at least 15.
  EXPECT_GE(Lost(snake)[body], 5.0f * static_cast<float>(subs.size()));
  EXPECT_NEAR(ball->Direction().z, -1, 1e-5f);
}

// --- grenade ---

TEST_F(PerkWeaponsTest, TheGrenadeAimsAtTheNearestSegmentInItsCorridorAndNeverBehindOrBeyondIt) {
  SnakeController* snake = Snake({"Basic", "Basic", "Basic", "Basic"});
  auto* weapon = Weapon<game::GrenadeWeapon>();
  weapon->maxDistance = 30;
  // The weapon stands at the origin facing +z and the path runs along that axis, so the smallest z
  // is also the shortest distance.
  Segment* nearest = nullptr;
  for (Segment* s : snake->Segments())
    if (!nearest || s->transform().position().z < nearest->transform().position().z) nearest = s;
  EXPECT_EQ(weapon->GetTargetSegment(), nearest);

  // The corridor ends 0.1 short of the nearest segment, so all the others lie beyond it too.
  weapon->maxDistance = nearest->transform().position().z - 0.1f;
  EXPECT_EQ(weapon->GetTargetSegment(), nullptr) << "every segment lies beyond the corridor's depth";
  weapon->maxDistance = 30;
  // The depth is restored first, so that only the facing can rule the snake out.
  weapon->transform().SetRotation(glm::angleAxis(glm::radians(180.0f), engine::Up()));
  EXPECT_EQ(weapon->GetTargetSegment(), nullptr) << "the snake is behind the weapon";
  weapon->transform().SetRotation(glm::angleAxis(glm::radians(90.0f), engine::Up()));
  // Facing +x, the weapon has the snake several units off to its side, well outside a corridor one
  // unit wide.
  weapon->lineStartWidth = weapon->lineEndWidth = 1;
  EXPECT_EQ(weapon->GetTargetSegment(), nullptr) << "the snake lies outside a narrow corridor to the side";
}

TEST_F(PerkWeaponsTest, LaterGrenadesOfASalvoFallAlternatelyBehindAndAheadOfTheTarget) {
  std::vector<std::string> kinds(14, "Basic");
  SnakeController* snake = Snake(kinds, 30);
  const auto& parts = snake->Segments();
  // Odd places in the salvo go up the list by (index + 3) / 2 and even ones down by (index + 2) /
  // 2: the fifth moves +4, the sixth -4. From part 10 this reaches parts 6 to 14.
  const std::map<int, int> offsets = {{1, 2}, {2, -2}, {3, 3}, {4, -3}, {5, 4}, {6, -4}};
  for (const auto& [index, offset] : offsets)
    EXPECT_EQ(game::GrenadeWeapon::GetAlternateSegment(parts[10], index), parts[10 + offset]) << index;
  // From part 1 an offset of -2 would be part -1, so the result is null instead of a part from the
  // other end.
  EXPECT_EQ(game::GrenadeWeapon::GetAlternateSegment(parts[1], 2), nullptr) << "outside the body: the cone";
}

TEST_F(PerkWeaponsTest, AGrenadeLandsPastItsAimPointAndItsBlastHitsEachSegmentOnce) {
  SnakeController* snake = Snake({"Basic", "Basic", "Basic"});
  Segment* body = snake->Segments()[2];
  game::QueuePool<game::Grenade> pool{engine::TemplateRef("Grenade"), 1, nullptr};
  game::Grenade* grenade = pool.Get();
  const Vector3 aim = body->transform().position();
  const Vector3 from(0.2f, 1, 0.1f);
  // The aim point is added to the start as a vector from the world's origin.
  const Vector3 land = from + 0.8f * aim;
  const Vector3 origin = land - 0.8f * aim;
  grenade->Setup(origin, aim, 1.2f, 40.4f, {1, 0.5f, engine::Ease::Linear});
  // Only 0.8 of the aim vector is added to the start: an aim 5 units along z carries the grenade 4
  // units forward.
  EXPECT_NEAR(glm::length(grenade->TargetPosition() - land), 0, 1e-4f);
  // Damage is held as a whole number, so 40.4 becomes 40.
  EXPECT_EQ(grenade->Damage(), 40);

  // Hanging still during a level-up.
  Evolving(true);
  // Twice the flight time of 0.5 s: the grenade would have landed and burst if the level-up let
  // its time run.
  Seconds(1.0f);
  EXPECT_TRUE(grenade->InFlight());
  EXPECT_TRUE(Lost(snake).empty());
  Evolving(false);
  // The full flight still lies ahead after the hold, and 0.6 s covers it.
  Seconds(0.6f);
  EXPECT_FALSE(grenade->InFlight());

  // A blast centred on a segment reaches its sub-segments: it loses the damage once.
  for (Segment* s : snake->Segments()) s->SetCurrentHP(s->TotalHp());
  game::Grenade* second = pool.Get();
  // A zero aim vector makes the grenade come down where it starts, here in the middle of the
  // segment.
  second->Setup(aim, Vector3(0), 0.9f, 30, {1, 0.1f, engine::Ease::Linear});
  Seconds(0.3f);
  // The radius of 0.9 takes in several sub-segments, yet their shared segment pays the 30 only
  // once.
  EXPECT_EQ(Lost(snake)[body], 30.0f);
}

TEST_F(PerkWeaponsTest, WithNothingInViewTheGrenadeConeStopsDrawingAndThrowsAlongTheAim) {
  auto* weapon = Weapon<game::GrenadeWeapon>(10, 100);
  weapon->minDistance = 2;
  weapon->maxDistance = 6;
  // With no camera no point counts as in view, so each random draw is rejected and the search has
  // to end by itself.
  for (engine::Camera* c : world_.FindObjectsOfType<engine::Camera>()) world_.DestroyImmediate(&c->gameObject());
  const Vector3 point = weapon->GetRandomConePosition({0, 0, 1});
  // The fallback lies straight along the aim, halfway between the two distances: (2 + 6) / 2 = 4.
  EXPECT_NEAR(glm::length(point - Vector3(0, 0, 4)), 0, 1e-4f);
  world_.Step(1.0f / 60);
  EXPECT_EQ(Live<game::Grenade>().size(), 1u) << "the salvo still throws";
}

TEST_F(PerkWeaponsTest, WinningTheStageRemovesGrenadesInTheAirWithoutABlast) {
  SnakeController* snake = Snake({"Basic", "Basic"});
  game::QueuePool<game::Grenade> pool{engine::TemplateRef("Grenade"), 1, nullptr};
  game::Grenade* grenade = pool.Get();
  // Dropped onto the body with a radius of 5, the grenade would surely hurt the snake if it burst.
  grenade->Setup(snake->Segments()[1]->transform().position(), Vector3(0), 5, 30, {1, 0.5f, engine::Ease::Linear});
  Seconds(0.2f);
  // The win comes 0.2 s into a flight of 0.5 s, and the wait after it runs past the moment of
  // landing.
  game::GameManager::SetIsGameOver(true);
  Seconds(0.5f);
  game::GameManager::SetIsGameOver(false);
  EXPECT_FALSE(grenade->InFlight());
  EXPECT_FALSE(grenade->gameObject().activeSelf());
  EXPECT_TRUE(Lost(snake).empty());
}

// --- molotov ---

TEST_F(PerkWeaponsTest, AFireBurnsEveryIntervalOfRunningTimeAndDiesDownAtItsEnd) {
  SnakeController* snake = Snake({"Basic", "Basic"});
  Segment* body = snake->Segments()[1];
  engine::GameObject* g = engine::Instantiate(engine::TemplateRef("DamageArea"), body->transform().position(),
                                              engine::Quaternion(1, 0, 0, 0));
  ASSERT_NE(g, nullptr);
  auto* fire = g->GetComponent<game::DamageArea>();
  fire->damageInterval = 0.5f;
  // 12.5 damage per burn, a radius of 0.6 and two seconds of life; with burns every 0.5 s that
  // leaves room for those at 0.5, 1 and 1.5 s.
  fire->Init(12.5f, 0.6f, 2);
  engine::Ref<engine::GameObject> area(g);
  std::vector<float> lost;
  // Entry k of the list is the loss after (k + 1) tenths of a second, so entry 4 stands for 0.5 s
  // and entry 20 for 2.1 s.
  for (int tenth = 1; tenth <= 21; ++tenth) {
    Seconds(0.1f);
    if (tenth == 7) {
      // A level-up of three seconds in the middle holds the fire as it is.
      Evolving(true);
      // The hold comes 0.2 s into the second interval. The three seconds must neither burn nor
      // shift the next burn, which still has to show at entry 9.
      const float before = TotalLost(snake);
      Seconds(3);
      EXPECT_EQ(TotalLost(snake), before);
      Evolving(false);
    }
    lost.push_back(TotalLost(snake));
  }
  const float burn = lost[4];  // after 0.5 s
  // Zero would pass the remainder check below without any burn having happened.
  ASSERT_GT(burn, 0);
  EXPECT_EQ(lost[3], 0) << "no burn before the first interval";
  EXPECT_EQ(std::fmod(burn, 12.5f), 0) << "each sub-segment inside the circle takes 12.5";
  EXPECT_FLOAT_EQ(lost[9], 2 * burn);
  EXPECT_FLOAT_EQ(lost[14], 3 * burn);
  // The fourth burn would fall due at 2 s together with the end of the fire, and the end wins.
  EXPECT_FLOAT_EQ(lost[20], 3 * burn) << "no burn in the frame the fire ends";
  EXPECT_FALSE(area) << "gone after two seconds of running time";
}

TEST_F(PerkWeaponsTest, FiresDisappearWhenTheSubstageEndsAndTakeTheirSizeFromTheRange) {
  std::vector<engine::Ref<engine::GameObject>> areas;
  for (float range : {1.0f, 1.5f, 2.0f}) {
    engine::GameObject* g =
        engine::Instantiate(engine::TemplateRef("DamageArea"), Vector3(0, 0, 5), engine::Quaternion(1, 0, 0, 0));
    auto* fire = g->GetComponent<game::DamageArea>();
    // A life of 100 s, so that a fire can disappear here only through the event.
    fire->Init(5, range, 100);
    const int level = game::DamageArea::SizeLevel(range);
    // Exactly one of the three effects is on, the one whose index equals the size level.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(fire->vfxFireArea[static_cast<std::size_t>(i)]->activeSelf(), i == level);
    EXPECT_NEAR(fire->centerPoint->transform().localScale().x, range, 1e-5f);
    areas.emplace_back(g);
  }
  // A level begins at its threshold: 1.25 still counts as the smallest, 1.5 is the middle and 2
  // the largest.
  EXPECT_EQ(game::DamageArea::SizeLevel(1.25f), 0);
  EXPECT_EQ(game::DamageArea::SizeLevel(1.5f), 1);
  EXPECT_EQ(game::DamageArea::SizeLevel(2), 2);
  game::StageManager::OnSubstageCompleted().Raise();
  // The fires are gone only after a further frame, so the references are checked after this step.
  world_.Step(1.0f / 60);
  for (const auto& a : areas) EXPECT_FALSE(a);
}

TEST_F(PerkWeaponsTest, MolotovBottlesFlyHalfASecondApartAndLightFiresUnderSegmentsInView) {
  Snake({"Basic", "Basic", "Basic"});
  auto* weapon = Weapon<game::MolotovWeapon>(8);
  weapon->jumpPower = 1;
  weapon->jumpDuration = 0.3f;
  weapon->flamesDuration = 4;
  // Two more bottles on top of the first give a volley of three; the duration bonus turns 4 s into
  // 4 x 1.5 = 6 s.
  Skill(weapon->GetSkillHandler<game::MolotovSkillHandler>(), Make<game::MultiAttackSkill>(2));
  Skill(weapon->GetSkillHandler<game::MolotovSkillHandler>(), Make<game::DurationSkill>(0.5f));
  EXPECT_EQ(weapon->VolleySize(), 3);
  EXPECT_FLOAT_EQ(weapon->FireDuration(), 6);
  world_.Step(1.0f / 60);
  // Bottles leave at 0, 0.5 and 1 s and land 0.3 s later, so the checks near 0.47, 0.97 and 1.47 s
  // each find one more fire. At six seconds apiece none has burnt out by then.
  Seconds(0.45f);
  EXPECT_EQ(Live<game::DamageArea>().size(), 1u);
  Seconds(0.5f);
  EXPECT_EQ(Live<game::DamageArea>().size(), 2u);
  Seconds(0.5f);
  ASSERT_EQ(Live<game::DamageArea>().size(), 3u);
  for (game::DamageArea* a : Live<game::DamageArea>()) {
    EXPECT_FLOAT_EQ(a->Damage(), 8);
    EXPECT_FLOAT_EQ(a->Range(), 1);
  }
}

// --- shuriken ---

TEST_F(PerkWeaponsTest, ShurikensRunInParallelLanesOrOneBehindAnotherOnTheSpiral) {
  auto* weapon = Weapon<game::ShurikenWeapon>();
  weapon->isPerpendicular = true;
  // Without an angle between them the lanes point the same way and differ only by the gap across.
  weapon->angleOffset = 0;
  weapon->gap = 1;
  Skill(weapon->GetSkillHandler<game::ShurikenSkillHandler>(), Make<game::MultiAttackSkill>(2));
  world_.Step(1.0f / 60);
  std::vector<float> xs;
  for (game::Shuriken* s : Live<game::Shuriken>()) {
    xs.push_back(s->transform().position().x);
    EXPECT_GT(s->Radius(), 1) << "lanes start one unit out";
    EXPECT_LT(s->Radius(), 1.1f);
  }
  std::sort(xs.begin(), xs.end());
  ASSERT_EQ(xs.size(), 3u);
  // Sorted by x, neighbouring lanes lie one gap apart, here 1.
  EXPECT_NEAR(xs[1] - xs[0], 1, 0.01f);
  EXPECT_NEAR(xs[2] - xs[1], 1, 0.01f);

  // One behind another: the same spiral turned by angleOffset.
  for (game::Shuriken* s : Live<game::Shuriken>()) world_.DestroyImmediate(&s->gameObject());
  world_.DestroyImmediate(&weapon->gameObject());
  auto* spiral = Weapon<game::ShurikenWeapon>();
  Skill(spiral->GetSkillHandler<game::ShurikenSkillHandler>(), Make<game::MultiAttackSkill>(2));
  world_.Step(1.0f / 60);
  // A second of flight takes the shurikens away from the centre, where their angle would be poorly
  // defined.
  Seconds(1);
  std::vector<float> angles;
  for (game::Shuriken* s : Live<game::Shuriken>()) {
    const Vector3 p = s->transform().position();
    angles.push_back(glm::degrees(std::atan2(p.z, p.x)));
  }
  // Sorting gives neighbours on the spiral as long as the three angles do not lie across the jump
  // from 180 to -180 degrees.
  std::sort(angles.begin(), angles.end());
  ASSERT_EQ(angles.size(), 3u);
  EXPECT_NEAR(angles[1] - angles[0], 8, 0.05f);
  EXPECT_NEAR(angles[2] - angles[1], 8, 0.05f);
}

TEST_F(PerkWeaponsTest, AShurikenLeavesAlongXAndEndsAtItsRadius) {
  game::QueuePool<game::Shuriken> pool{engine::TemplateRef("Shuriken"), 1, nullptr};
  world_.Step(1.0f / 60);
  game::Shuriken* s = pool.Get();
  s->Setup({0, 0, 0}, false, 5, 0.15f, 2, 1, 0, 1, 0, 8, 10);
  // Setup already takes the first step, as no frame has run since the call.
  EXPECT_GT(s->transform().position().x, 0);
  EXPECT_NEAR(s->transform().position().z, 0, 1e-5f) << "the first step only goes outwards";
  // (2 - 0) / (5 x 0.15) s of flight.
  Seconds(2.5f);
  EXPECT_TRUE(s->InFlight());
  // 2.8 s in all, past the 2.67 s that the flight takes.
  Seconds(0.3f);
  EXPECT_FALSE(s->InFlight());
  EXPECT_FALSE(s->gameObject().activeSelf());
}

TEST_F(PerkWeaponsTest, CompletingASubstageEndsEveryShurikenAndBoomerangInTheAir) {
  Weapon<game::ShurikenWeapon>();
  auto* boomerangs = Weapon<game::BoomerangWeapon>();
  // Moved aside so that the two weapons do not throw from the same spot.
  boomerangs->transform().SetPosition({5, 0, 0});
  world_.Step(1.0f / 60);
  ASSERT_EQ(Live<game::Shuriken>().size(), 1u);
  ASSERT_EQ(Live<game::Boomerang>().size(), 1u);
  game::StageManager::OnSubstageCompleted().Raise();
  // No frame is stepped after the event: both kinds are put away inside the call itself.
  EXPECT_TRUE(Live<game::Shuriken>().empty());
  EXPECT_TRUE(Live<game::Boomerang>().empty());
}

// --- boomerang ---

class BoomerangTest : public PerkWeaponsTest {
 protected:
  // The flight settings are written between taking the boomerang from the pool and throwing it,
  // replacing whatever it carried before.
  game::Boomerang* Thrown(engine::Transform& from, float distance, float damage) {
    game::Boomerang* b = pool_.Get(from.position(), from.rotation());
    // The time of one leg: out and back take about a second together.
    b->moveDuration = 0.5f;
    b->zCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    // The sideways curve is 0 at both ends and 1 in the middle, so the boomerang swings out and
    // still meets the line at the throw and at the turning point.
    b->xCurve = engine::AnimationCurve({{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0, 0, 0}});
    b->Throw(from, distance, damage, 1);
    return b;
  }
  // Hides the fixture's bullet pool of the same name in this class; Shoot() goes on using that
  // one.
  game::QueuePool<game::Boomerang> pool_{engine::TemplateRef("Boomerang"), 1, nullptr};
};

TEST_F(BoomerangTest, ABoomerangFliesOutToItsTurningPointAndBackToWhereItWasThrown) {
  engine::GameObject* from = world_.CreateGameObject("From");
  from->transform().SetPosition({0, 1.3f, 2});
  game::Boomerang* b = Thrown(from->transform(), 6, 7.5f);
  EXPECT_NEAR(b->Distance(), 6, 1e-4f);
  float farthest = 0;
  Vector3 last(0);
  // One frame short of the full second, so that the last position read is still part of the
  // flight.
  for (int i = 0; i < 59 && b->IsThrowing(); ++i) {
    world_.Step(1.0f / 60);
    // A finished boomerang is back in its pool, and its position must not be taken as the end of
    // the flight.
    if (!b->IsThrowing()) break;
    last = b->transform().position();
    // The flight height is fixed; the throw at 1.3 does not carry over.
    EXPECT_FLOAT_EQ(last.y, game::Boomerang::kFlightHeight);
    farthest = std::max(farthest, last.z);
  }
  // Thrown from z = 2 over 6 units, it turns at 8. It covers 12 units a second, or 0.2 a frame, so
  // the tolerance amounts to two frames.
  EXPECT_NEAR(farthest, 8, 0.4f) << "it turns at the point ahead";
  EXPECT_NEAR(last.z, 2, 0.4f) << "and comes back to the throw";
  Seconds(0.1f);
  EXPECT_FALSE(b->IsThrowing());
  EXPECT_FALSE(b->gameObject().activeSelf());
}

TEST_F(BoomerangTest, ASegmentIsCutOncePerThrowWhileABatIsHitOnEveryPass) {
  SnakeController* snake = Snake({"Basic", "Basic", "Basic"});
  Segment* body = snake->Segments()[2];
  const Vector3 at = Beside(body, 0);
  // The bat stands 1.5 ahead of the throw and the body 3 ahead, both short of the turning point at
  // 4, so the boomerang crosses each on the way out and again on the way back.
  auto* bat = Probe({at.x, 0.05f, at.z - 1.5f}, 0.3f);
  bat->gameObject().SetTag("Enemy");
  engine::GameObject* from = world_.CreateGameObject("From");
  from->transform().SetPosition({at.x, 1, at.z - 3});
  game::Boomerang* b = Thrown(from->transform(), 4, 9);
  // A flat curve at 0 takes out the sideways swing and keeps both targets on the line of flight.
  b->xCurve = engine::AnimationCurve::Constant(0, 1, 0);
  Seconds(1.2f);
  // Two passes, but a loss of one cut only.
  EXPECT_EQ(Lost(snake)[body], 9.0f);
  // The bat gets its damage as a negative amount, once for each pass.
  EXPECT_EQ(bat->hits, (std::vector<float>{-9, -9}));
}

TEST_F(BoomerangTest, ABoomerangHangsStillInAPauseAndFliesOnHarmlesslyThroughALevelUp) {
  SnakeController* snake = Snake({"Basic", "Basic"});
  Segment* body = snake->Segments()[1];
  const Vector3 at = Beside(body, 0);
  // Thrown across the body from the side.
  engine::GameObject* from = world_.CreateGameObject("From");
  from->transform().SetPosition({at.x - 3, 1, at.z});
  // A quarter turn about the up axis points the throw along +x, straight at the body three units
  // away.
  from->transform().SetRotation(glm::angleAxis(glm::radians(90.0f), engine::Up()));
  game::Boomerang* b = Thrown(from->transform(), 4, 9);
  b->xCurve = engine::AnimationCurve::Constant(0, 1, 0);
  world_.Step(1.0f / 60);
  game::GameManager::SetIsPaused(true);
  const Vector3 held = b->transform().position();
  Seconds(0.5f);
  EXPECT_EQ(b->transform().position(), held);
  game::GameManager::SetIsPaused(false);
  Evolving(true);
  // The body is reached after about a quarter of a second of flight, so the boomerang does cross
  // it during the level-up, and the missing damage is not for want of contact.
  Seconds(0.5f);
  EXPECT_NE(b->transform().position(), held);
  EXPECT_TRUE(Lost(snake).empty()) << "no segment is hurt during a level-up";
}

TEST_F(PerkWeaponsTest, AVolleyThrowsItsBoomerangs200MsApartReusingTheLastSettings) {
  auto* weapon = Weapon<game::BoomerangWeapon>(10);
  weapon->projectilesConfig = {{3, 1, 0}, {4, 1, 0}, {5, 1, 0}};
  // Three more than the first make four throws, one more than there are settings.
  Skill(weapon->GetSkillHandler<game::BoomerangSkillHandler>(), Make<game::MultiAttackSkill>(3));
  Skill(weapon->GetSkillHandler<game::BoomerangSkillHandler>(), Make<game::ProjectileSizeSkill>(0.5f));
  std::vector<int> counts;
  world_.Step(1.0f / 60);
  for (int i = 0; i < 4; ++i) {
    // Counted before the step, at about 0, 0.2, 0.4 and 0.6 s; the first boomerang must still be
    // flying when the fourth leaves.
    counts.push_back(static_cast<int>(Live<game::Boomerang>().size()));
    Seconds(0.2f);
  }
  EXPECT_EQ(counts, (std::vector<int>{1, 2, 3, 4}));
  std::vector<float> distances;
  for (game::Boomerang* b : Live<game::Boomerang>()) {
    distances.push_back(b->Distance());
    // The size bonus of 0.5 comes on top of the normal size: 1 + 0.5 = 1.5.
    EXPECT_NEAR(b->model->transform().localScale().x, 1.5f, 1e-5f);
  }
  std::sort(distances.begin(), distances.end());
  // The fourth throw finds no settings of its own and repeats the distance of the third.
  EXPECT_EQ(distances, (std::vector<float>{3, 4, 5, 5}));
}

// --- skill handlers ---

TEST_F(PerkWeaponsTest, EachPerkWeaponsHandlerTakesItsOwnSkillsAndRefusesTheRest) {
  // Captures from the start, so that the accepted skills can be shown to log no error before the
  // refused ones are tried.
  engine::LogCapture log;
  auto* pinball = Weapon<game::PinballWeapon>();
  auto* grenade = Weapon<game::GrenadeWeapon>();
  auto* molotov = Weapon<game::MolotovWeapon>();
  auto* shuriken = Weapon<game::ShurikenWeapon>();
  auto* boomerang = Weapon<game::BoomerangWeapon>();
  using Brightforge::ModValue;

  auto* p = pinball->GetSkillHandler<game::PinballSkillHandler>();
  Skill(p, Make<game::DamageSkill>(0.2f));
  Skill(p, Make<game::MultiAttackSkill>(2));
  Skill(p, Make<game::DurationSkill>(0.5f));
  Skill(p, Make<game::ShotSpeedSkill>(0.25f));
  Skill(p, Make<game::AttackSpeedSkill>(0.1f));
  // A key that balls do not use is still accepted without an error; it just changes nothing.
  Skill(p, Make<game::ActivatorSkill>("ricochet"));
  EXPECT_FALSE(p->ghost) << "only the ghost key means anything to balls";
  Skill(p, Make<game::ActivatorSkill>("ghost"));
  EXPECT_TRUE(p->ghost);
  EXPECT_EQ(p->pinballAmount, 3);
  EXPECT_FLOAT_EQ(pinball->LifeTime().TotalValue(), 1.5f * pinball->lifeTime);
  EXPECT_FLOAT_EQ(pinball->ShotSpeed().TotalValue(), 1.25f * pinball->speed);
  // The multiplier entry starts at 1 and the skill adds its share, so 0.1 reads as 1.1.
  EXPECT_FLOAT_EQ(pinball->AttackRate()[ModValue::MOD_MULTIPLIER], 1.1f);
  EXPECT_FLOAT_EQ(pinball->Damage()[ModValue::MOD_MULTIPLIER], 1.2f);

  auto* g = grenade->GetSkillHandler<game::GrenadeSkillHandler>();
  grenade->damageRadius = 2;
  Skill(g, Make<game::RangeSkill>(0.5f));
  Skill(g, Make<game::MultiAttackSkill>(1));
  EXPECT_FLOAT_EQ(grenade->BlastRadius(), 3);
  EXPECT_EQ(grenade->SalvoSize(), 2);

  auto* m = molotov->GetSkillHandler<game::MolotovSkillHandler>();
  Skill(m, Make<game::RangeSkill>(0.5f));
  EXPECT_FLOAT_EQ(molotov->FireRange(), 1.5f);

  auto* s = shuriken->GetSkillHandler<game::ShurikenSkillHandler>();
  Skill(s, Make<game::ShotSpeedSkill>(0.5f));
  Skill(s, Make<game::AttackSpeedSkill>(0.5f));
  EXPECT_FLOAT_EQ(shuriken->ShotSpeed().TotalValue(), 1.5f * shuriken->speed);
  EXPECT_EQ(s->Weapon(), shuriken);

  auto* b = boomerang->GetSkillHandler<game::BoomerangSkillHandler>();
  Skill(b, Make<game::ProjectileSizeSkill>(0.5f));
  Skill(b, Make<game::DamageSkill>(0.3f));
  // The handler keeps the bare bonus, not the finished factor of 1.5.
  EXPECT_FLOAT_EQ(b->projectileSizeMultiplier, 0.5f);
  EXPECT_FLOAT_EQ(boomerang->Damage()[ModValue::MOD_MULTIPLIER], 1.3f);
  // Has to come before the refusals, each of which logs an error.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);

  // What each handler refuses, with the one message that names the skill and the handler.
  struct Refused {
    // The handler belongs to its weapon and is only pointed at, while the skill is owned here and
    // lives until the loop is done.
    game::SkillHandler* handler;
    std::unique_ptr<game::WeaponSkill> skill;
    const char* message;
  };
  // Filled one by one, because entries holding a unique_ptr cannot be copied out of an initializer
  // list.
  std::vector<Refused> refused;
  refused.push_back({p, Make<game::RangeSkill>(1.0f), "skill RangeSkill not implemented for PinballSkillHandler"});
  refused.push_back(
      {g, Make<game::DurationSkill>(1.0f), "skill DurationSkill not implemented for GrenadeSkillHandler"});
  refused.push_back(
      {m, Make<game::ShotSpeedSkill>(1.0f), "skill ShotSpeedSkill not implemented for MolotovSkillHandler"});
  refused.push_back({s, Make<game::RangeSkill>(1.0f), "skill RangeSkill not implemented for ShurikenSkillHandler"});
  refused.push_back(
      {b, Make<game::AttackSpeedSkill>(1.0f), "skill AttackSpeedSkill not implemented for BoomerangSkillHandler"});
  // A null skill is refused like any other, and the message says "null" in place of a type name.
  refused.push_back({b, nullptr, "skill null not implemented for BoomerangSkillHandler"});
  for (Refused& r : refused) {
    EXPECT_FALSE(r.handler->ApplySkill(r.skill.get())) << r.message;
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, r.message)) << r.message;
  }
}

TEST_F(PerkWeaponsTest, OnceTheBallsAreGhostsNoGhostPerkOfAnyWeaponIsDrawn) {
  auto* pinball = Weapon<game::PinballWeapon>();
  // Builds a perk in memory that differs from its fellows only in the weapon it is meant for.
  auto ghostPerk = [&](const char* weaponClass) {
    auto perk = std::make_unique<game::WeaponSkillPerk>();
    perk->weaponType.SelectedTypeName = weaponClass;
    perk->weaponSkills.push_back(Make<game::ActivatorSkill>("ghost"));
    return perk;
  };
  auto mine = ghostPerk("PinballWeapon");
  auto pistols = ghostPerk("PistolWeapon");
  EXPECT_TRUE(pinball->EvaluatePerk(mine.get()));
  // The pinball weapon has no objection to a pistol's ghost perk while its own balls are not
  // ghosts.
  EXPECT_TRUE(pinball->EvaluatePerk(pistols.get()));
  Skill(pinball->GetSkillHandler<game::PinballSkillHandler>(), Make<game::ActivatorSkill>("ghost"));
  EXPECT_FALSE(pinball->EvaluatePerk(mine.get()));
  // The refusal goes by the ghost key and not by the weapon named in the perk, so the pistol's
  // perk is turned down as well.
  EXPECT_FALSE(pinball->EvaluatePerk(pistols.get()));
}

}  // namespace
