#include "game/stage/enemies/EnemiesService.hpp"

#include "engine/core/Log.hpp"
#include "game/stage/StageManager.hpp"
#include "game/stage/StagesProgression.hpp"
#include "game/stage/enemies/EnemiesConfig.hpp"
#include "game/toolkit/helpers/Helpers.hpp"

namespace game {

namespace {
struct Table {
  // The config the table was copied from: a table outlives no config, so a new world's asset
  // (or a test's) is copied afresh while edits of the same asset do not reach it.
  engine::Ref<EnemiesConfig> source;
  bool built = false;
  std::map<EnemyType, std::vector<float>> multipliers;
};
Table& table() {
  static Table t;
  return t;
}
}  // namespace

EnemiesConfig* EnemiesService::configs() { return EnemiesConfig::Instance(); }

std::map<EnemyType, std::vector<float>>& EnemiesService::enemiesMultiplier() {
  Table& t = table();
  EnemiesConfig* config = configs();
  if (!t.built || t.source.Get() != config) {
    t.multipliers.clear();
    if (config) t.multipliers[EnemyType::Bat] = config->BatDamageMultiplier();
    t.source.Reset(config);
    t.built = config != nullptr;
  }
  return t.multipliers;
}

void EnemiesService::Reset() { table() = Table{}; }

float EnemiesService::GetMultiplier(EnemyType enemyType) {
  auto& multipliers = enemiesMultiplier();
  auto it = multipliers.find(enemyType);
  if (it == multipliers.end()) {
    engine::Log::Error("EnemiesService: no damage multipliers for enemy type ", static_cast<int>(enemyType),
                       configs() ? "" : " (the asset hub has no EnemiesConfig)", "; the enemy deals no damage");
    return 0;
  }
  StageManager* stages = StageManager::Instance();
  const int level = stages ? stages->StageLevel() : StagesProgression::CurrentStageLevel();
  return Brightforge::Helpers::Helpers::GetClampedElement(it->second, level);
}

}  // namespace game
