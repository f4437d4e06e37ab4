// The geometry of the shot rows and the damage arithmetic of shots, pierces and ricochets.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/player/weapons/ShotRows.hpp"

namespace game {
namespace {

using engine::Vector3;

constexpr float kEps = 1e-4f;

void ExpectNear(const Vector3& a, const Vector3& b, const std::string& what) {
  EXPECT_NEAR(a.x, b.x, kEps) << what;
  EXPECT_NEAR(a.y, b.y, kEps) << what;
  EXPECT_NEAR(a.z, b.z, kEps) << what;
}

// Signed angle from forward (+Z) towards right (+X), in degrees.
float Heading(const Vector3& d) { return glm::degrees(std::atan2(d.x, d.z)); }

ShotFrame Frame() {
  ShotFrame f;
  f.attackPoint = {0, 1, 0.5f};
  f.weaponPosition = {0, 1, 0};
  f.gap = 0.4f;
  return f;
}

TEST(ShotRowsTest, PositiveTurnGoesFromForwardTowardsRight) {
  ExpectNear(ShotRows::Rot(90, {0, 0, 1}), {1, 0, 0}, "rot 90");
  ExpectNear(ShotRows::Rot(-90, {0, 0, 1}), {-1, 0, 0}, "rot -90");
}

TEST(ShotRowsTest, RowTableForCountsOneToSix) {
  const ShotFrame f = Frame();
  for (int n = 1; n <= 6; ++n) {
    const std::string tag = "count " + std::to_string(n);
    std::vector<PlannedShot> frontal, diagonal, back, lateral;
    ShotRows::FrontalFire(f, n, frontal);
    ShotRows::DiagonalFire(f, n, diagonal);
    ShotRows::BackFire(f, n, back);
    ShotRows::LateralFire(f, n, lateral);

    // Frontal: n parallel frontal shots from the attack point, starting a gap to the left.
    ASSERT_EQ(frontal.size(), static_cast<size_t>(n)) << tag;
    for (int i = 0; i < n; ++i) {
      const float offset = n < 2 ? 0.0f : f.gap * (i - n / 2.0f);
      ExpectNear(frontal[i].position, f.attackPoint + offset * f.right, tag);
      ExpectNear(frontal[i].direction, f.forward, tag);
      EXPECT_TRUE(frontal[i].isFrontalShoot);
      EXPECT_FLOAT_EQ(frontal[i].level, n);
    }

    // Diagonal: +-45; +-30, +-60; from three on +-30, +-45, +-60, from the weapon itself.
    const std::vector<float> expected = n == 1   ? std::vector<float>{-45, 45}
                                        : n == 2 ? std::vector<float>{-30, 30, -60, 60}
                                                 : std::vector<float>{-30, 30, -45, 45, -60, 60};
    ASSERT_EQ(diagonal.size(), expected.size()) << tag;
    for (size_t i = 0; i < expected.size(); ++i) {
      EXPECT_NEAR(Heading(diagonal[i].direction), expected[i], 1e-3f) << tag;
      ExpectNear(diagonal[i].position, f.weaponPosition, tag);
      EXPECT_FALSE(diagonal[i].isFrontalShoot);
      EXPECT_FLOAT_EQ(diagonal[i].level, n);
    }

    // Back: b shots backwards from the weapon, offset by (b/2 - i) gaps to the right.
    ASSERT_EQ(back.size(), static_cast<size_t>(n)) << tag;
    for (int i = 0; i < n; ++i) {
      ExpectNear(back[i].position, f.weaponPosition + f.gap * (n / 2.0f - i) * f.right, tag);
      ExpectNear(back[i].direction, -f.forward, tag);
    }

    // Lateral: pairs from one point, right first.
    ASSERT_EQ(lateral.size(), static_cast<size_t>(2 * n)) << tag;
    for (int i = 0; i < n; ++i) {
      ExpectNear(lateral[2 * i].position, lateral[2 * i + 1].position, tag);
      ExpectNear(lateral[2 * i].position, f.weaponPosition + f.gap * (n / 2.0f - i) * f.right, tag);
      ExpectNear(lateral[2 * i].direction, f.right, tag);
      ExpectNear(lateral[2 * i + 1].direction, -f.right, tag);
    }
  }
  std::vector<PlannedShot> none;
  ShotRows::DiagonalFire(f, 0, none);
  ShotRows::BackFire(f, 0, none);
  ShotRows::LateralFire(f, 0, none);
  EXPECT_TRUE(none.empty());
}

TEST(ShotRowsTest, FanOpensFromTheOriginFiveDegreesApart) {
  ShotFrame f = Frame();
  struct Case {
    int frontal;
    int pellets;
    float level;
  };
  for (Case c : {Case{1, 3, 0}, Case{2, 5, 1}, Case{3, 7, 2}}) {
    std::vector<PlannedShot> fan;
    ShotRows::FanFire(f, c.frontal, fan);
    ASSERT_EQ(fan.size(), static_cast<size_t>(c.pellets));
    for (int i = 0; i < c.pellets; ++i) {
      const float theta = (c.pellets - 1) * 2.5f - 5.0f * i;
      EXPECT_NEAR(Heading(fan[i].direction), theta, 1e-3f);
      // On the horizontal circle through the attack point about the origin's vertical axis.
      EXPECT_NEAR(glm::length(Vector3(fan[i].position.x, 0, fan[i].position.z)), 0.5f, kEps);
      EXPECT_NEAR(fan[i].position.y, f.attackPoint.y, kEps);
      EXPECT_FLOAT_EQ(fan[i].level, c.level);
      EXPECT_TRUE(fan[i].isFrontalShoot);
    }
  }
}

TEST(ShotDamageTest, RowReductionCriticalsAndHalfToEven) {
  struct Case {
    float roll, level, reduction, chance, multiplier, damage;
    int expected;
    bool critical;
  };
  for (Case c : {
           Case{0.5f, 1, 0.2f, 0, 1, 10, 10, false},  // one frontal shot: full damage
           Case{0.5f, 2, 0.5f, 0, 1, 5, 2, false},    // 2.5 goes to the even 2
           Case{0.0f, 2, 0.5f, 1, 1, 5, 5, true},     // the same shot, critical
           Case{1.0f, 1, 0, 1, 1, 5, 5, false},       // a roll of exactly 1 is never below 1
           Case{0.0f, 0, 0.5f, 0, 1, 7, 7, false},    // level 0 (the shotgun's fan) reduces nothing
           Case{0.5f, 4, 0.5f, 0, 1, 10, -5, false},  // a large reduction: ShotSetup raises it to 1
       }) {
    const auto r = ShotDamage::Compute(c.roll, c.level, c.reduction, c.chance, c.multiplier, c.damage);
    EXPECT_EQ(r.damage, c.expected) << c.level << " " << c.damage;
    EXPECT_EQ(r.critical, c.critical);
  }
}

TEST(ShotDamageTest, GhostReductionsFollowTheListAndAnEmptyListReducesNothing) {
  const std::vector<float> list{0.5f, 0.25f};
  int damage = 100;
  std::vector<int> taken{damage};
  for (int ghost = 0; ghost < 3; ++ghost) {
    damage = ShotDamage::FixDamageGhost(list, ghost, damage);
    taken.push_back(damage);
  }
  EXPECT_EQ(taken, (std::vector<int>{100, 50, 13, 4}));
  EXPECT_EQ(ShotDamage::FixDamageGhost({}, 5, 40), 40);
  EXPECT_EQ(ShotDamage::FixDamageGhost({0.0f}, 0, 40), 1);
}

TEST(ShotDamageTest, RicochetReductionsCompound) {
  int damage = 100;
  std::vector<int> taken{damage};
  for (int left = 2; left >= 0; --left) {
    damage = ShotDamage::FixDamageRicochet(true, 0.25f, 3, left, damage);
    taken.push_back(damage);
  }
  EXPECT_EQ(taken, (std::vector<int>{100, 75, 38, 10}));
  EXPECT_EQ(ShotDamage::FixDamageRicochet(false, 0.25f, 3, 0, 100), 100);
  EXPECT_EQ(ShotDamage::FixDamageRicochet(true, 0.25f, 5, 0, 100), 1);
}

}  // namespace
}  // namespace game
