#pragma once

namespace game {

// Physics layers the fight relies on. Blasts overlap every layer but 1, 2, 3 and 8, so bullets
// (8) are never caught by them; the snake has a layer of its own so its parts skip each other.
struct GameLayers {
  // Bats: fire areas burn them and the snake only.
  static constexpr int kEnemy = 6;
  static constexpr int kProjectile = 8;
  static constexpr int kSnake = 9;
  // Scenery that stops the aim line (obstacles, tunnel walls); shots fly past it.
  static constexpr int kObstacle = 10;
  // The perk weapons' balls, shurikens and boomerangs: they touch the snake, bats and obstacles,
  // never the gunner's bullets nor one another.
  static constexpr int kPerkProjectile = 11;
  static constexpr int kBlastMask = ~((1 << 1) | (1 << 2) | (1 << 3) | (1 << 8));  // -271
  // Drops the contacts no rule looks at: bullet with bullet, snake part with snake part.
  static void Configure();
};

}  // namespace game
