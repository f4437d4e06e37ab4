/*
 * Plans the shots of a volley and works out damage, without touching the scene or keeping any
 * state. The row functions append to the caller's list, so several rows can be gathered into one
 * volley. Each planned shot carries a level taken from the size of its row, and
 * ShotDamage::Compute lowers the damage as its level argument rises.
 */
#include "game/player/weapons/ShotRows.hpp"

#include <algorithm>
#include <cmath>

#include "game/toolkit/helpers/Helpers.hpp"

namespace game {

using engine::Vector3;

Vector3 ShotRows::Rot(float degrees, const Vector3& v) {
  return glm::angleAxis(glm::radians(degrees), engine::Up()) * v;
}

// A count below two, zero included, still gives one shot from the attack point itself. With n = 3
// and a gap of 0.2 the offsets along right are -0.3, -0.1 and 0.1.
void ShotRows::FrontalFire(const ShotFrame& f, int n, std::vector<PlannedShot>& out) {
  if (n < 2) {
    out.push_back({f.attackPoint, f.forward, static_cast<float>(n), true});
    return;
  }
  // Offsets start a gap to the left of centre: the row is not centred on the attack point.
  for (int i = 0; i < n; ++i)
    out.push_back(
        {f.attackPoint + f.gap * (static_cast<float>(i) - n / 2.0f) * f.right, f.forward, static_cast<float>(n), true});
}

// The level is the count d, not the number of shots: 1 gives two shots, 2 gives four, and 3 or
// more gives six. Beyond 3 only the level still grows.
void ShotRows::DiagonalFire(const ShotFrame& f, int d, std::vector<PlannedShot>& out) {
  if (d <= 0) return;
  auto add = [&](float angle, float level) { out.push_back({f.weaponPosition, Rot(angle, f.forward), level, false}); };
  if (d == 1) {
    for (float a : {-45.0f, 45.0f}) add(a, 1);
  } else if (d == 2) {
    for (float a : {-30.0f, 30.0f, -60.0f, 60.0f}) add(a, 2);
  } else {
    for (float a : {-30.0f, 30.0f, -45.0f, 45.0f, -60.0f, 60.0f}) add(a, static_cast<float>(d));
  }
}

// The signs are opposite to the frontal row's, which makes this the same row turned by half a
// circle: b = 2 gives offsets of one gap and zero. Zero or less adds nothing.
void ShotRows::BackFire(const ShotFrame& f, int b, std::vector<PlannedShot>& out) {
  for (int i = 0; i < b; ++i)
    out.push_back({f.weaponPosition + f.gap * (b / 2.0f - static_cast<float>(i)) * f.right, -f.forward,
                   static_cast<float>(b), false});
}

// Each step adds a pair from one start point, right first and then left, so l = 2 appends four
// shots.
void ShotRows::LateralFire(const ShotFrame& f, int l, std::vector<PlannedShot>& out) {
  for (int i = 0; i < l; ++i) {
    const Vector3 from = f.weaponPosition + f.gap * (l / 2.0f - static_cast<float>(i)) * f.right;
    out.push_back({from, Rot(90, f.forward), static_cast<float>(l), false});
    out.push_back({from, Rot(-90, f.forward), static_cast<float>(l), false});
  }
}

void ShotRows::FanFire(const ShotFrame& f, int frontalShots, std::vector<PlannedShot>& out) {
  // The level is one below the frontal count. One frontal shot gives level 0 and three pellets at
  // 5, 0 and -5 degrees; zero gives level -1 and the single straight shot below.
  const float level = static_cast<float>(frontalShots - 1);
  const int count = Brightforge::Helpers::Helpers::RoundToInt(2 * level + 3);
  if (count == 1) {
    out.push_back({f.attackPoint, f.forward, level, true});
    return;
  }
  for (int i = 0; i < count; ++i) {
    const float theta = (count - 1) * 5 * 0.5f - 5.0f * i;
    out.push_back({Rot(theta, f.attackPoint), Rot(theta, f.forward), level, true});
  }
}

ShotDamage::Roll ShotDamage::Compute(float roll, float level, float percentDamageReduction, float critChance,
                                     float critDamageMultiplier, float damage) {
  // The first level is free, and levels below 1 must not turn the reduction into a bonus. Level 3
  // at 0.1 takes off 0.2, so 50 damage becomes 40, or 60 on a critical hit with a multiplier of
  // 0.5.
  const float reduction = level - 1 >= 0 ? (level - 1) * percentDamageReduction : 0.0f;
  Roll r;
  r.critical = roll < critChance;
  const float factor = r.critical ? critDamageMultiplier + 1 : 1.0f;
  r.damage = Brightforge::Helpers::Helpers::RoundToInt(factor * (1 - reduction) * damage);
  return r;
}

// An entry is the share of damage that is kept, not the share removed. Counts past the end use the
// last entry and negative ones the first; rounding up and the floor of 1 keep a hit from doing
// nothing.
int ShotDamage::FixDamageGhost(const std::vector<float>& ghostReduction, int ghostCount, int damage) {
  if (ghostReduction.empty()) return std::max(damage, 1);
  const std::size_t index =
      std::min<std::size_t>(static_cast<std::size_t>(std::max(ghostCount, 0)), ghostReduction.size() - 1);
  return std::max(static_cast<int>(std::ceil(ghostReduction[index] * damage)), 1);
}

int ShotDamage::FixDamageRicochet(bool isBouncing, float ricochetReduction, int maxRicochetCount, int ricochetCount,
                                  int damage) {
  if (!isBouncing) return damage;
  // The cut grows as ricochetCount falls below the maximum. With a reduction of 0.25 and a maximum
  // of 3, a count of 2 turns 10 into 8 (7.5 rounded up), and a count of 1 then turns that 8 into
  // 4.
  const float factor = 1 - ricochetReduction * static_cast<float>(maxRicochetCount - ricochetCount);
  return std::max(static_cast<int>(std::ceil(factor * damage)), 1);
}

}  // namespace game
