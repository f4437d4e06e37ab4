#pragma once

#include <map>
#include <vector>

#include "engine/core/Object.hpp"
#include "game/stage/enemies/EnemyType.hpp"

namespace game {

class EnemiesConfig;

// The enemies' damage multipliers by stage level, copied from the config on first use.
class EnemiesService {
 public:
  static EnemiesConfig* configs();
  // The type's multiplier at the current stage level, clamped into its list (the last one past
  // the end, 0 for an empty list). A type without a list is reported and gives 0.
  static float GetMultiplier(EnemyType enemyType);
  // Forgets the copied table, so the next use copies the config again.
  static void Reset();

 private:
  static std::map<EnemyType, std::vector<float>>& enemiesMultiplier();
};

}  // namespace game
