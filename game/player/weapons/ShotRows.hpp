#pragma once

#include <vector>

#include "engine/core/Math.hpp"

namespace game {

// One shot of a volley before it meets the shot factory.
struct PlannedShot {
  engine::Vector3 position{0};
  engine::Vector3 direction{0};
  float level = 1;
  bool isFrontalShoot = false;
};

// Where a volley starts: the attack point's position and axes, and the weapon's own position.
struct ShotFrame {
  engine::Vector3 attackPoint{0};
  engine::Vector3 forward{0, 0, 1};
  engine::Vector3 right{1, 0, 0};
  engine::Vector3 weaponPosition{0};
  float gap = 0;
};

// The geometry of a gun's rows; each appends its shots in firing order.
struct ShotRows {
  // Turns by degrees about the world's up axis; positive turns forward towards right.
  static engine::Vector3 Rot(float degrees, const engine::Vector3& v);

  static void FrontalFire(const ShotFrame& f, int frontalShots, std::vector<PlannedShot>& out);
  static void DiagonalFire(const ShotFrame& f, int diagonalShots, std::vector<PlannedShot>& out);
  static void BackFire(const ShotFrame& f, int backShots, std::vector<PlannedShot>& out);
  static void LateralFire(const ShotFrame& f, int lateralShots, std::vector<PlannedShot>& out);
  // The shotgun's fan in place of the frontal row: 2 x frontalShots + 1 pellets, 5 degrees apart,
  // their start points swung about the vertical axis through the world origin.
  static void FanFire(const ShotFrame& f, int frontalShots, std::vector<PlannedShot>& out);
};

// The damage arithmetic of one shot and of its later contacts.
struct ShotDamage {
  struct Roll {
    int damage = 0;
    bool critical = false;
  };
  // The shot factory's damage for a roll in 0..1 (half to even).
  static Roll Compute(float roll, float level, float percentDamageReduction, float critChance,
                      float critDamageMultiplier, float damage);
  // A ghost shot's next damage; an empty reduction list reduces nothing.
  static int FixDamageGhost(const std::vector<float>& ghostReduction, int ghostCount, int damage);
  // A bouncing shot's next damage; the reductions compound because the result is stored.
  static int FixDamageRicochet(bool isBouncing, float ricochetReduction, int maxRicochetCount, int ricochetCount,
                               int damage);
};

}  // namespace game
