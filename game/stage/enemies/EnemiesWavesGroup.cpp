/*
 * Spawns randomly picked waves on a timer. Start first wraps loose bats into waves of their own
 * and then caches the waves, so Update can treat them all alike. Each spawn draws the wait for the
 * next one, and the picked wave is remembered before it spawns, so listeners of OnWaveSpawned can
 * already read it.
 */
#include "game/stage/enemies/EnemiesWavesGroup.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/data/ClassRegistry.hpp"
#include "engine/platform/Random.hpp"
#include "game/stage/GameManager.hpp"
#include "game/stage/enemies/EnemiesWave.hpp"
#include "game/stage/enemies/EnemyBehaviour.hpp"
#include "game/toolkit/helpers/Helpers.hpp"

namespace game {

COILFIRE_REGISTER_CLASS(EnemiesWavesGroup, engine::Behaviour);

std::vector<EnemiesWave*> EnemiesWavesGroup::CollectWaves() {
  return gameObject().GetComponentsInChildren<EnemiesWave>();
}

std::vector<EnemiesWave*> EnemiesWavesGroup::Waves() {
  if (!collected_) {
    _waves.clear();
    for (EnemiesWave* w : CollectWaves()) _waves.emplace_back(w);
    collected_ = true;
  }
  std::vector<EnemiesWave*> out;
  for (const auto& w : _waves)
    if (EnemiesWave* live = w.Get()) out.push_back(live);
  return out;
}

float EnemiesWavesGroup::RandomIntervalBetweenRange() const {
  // The two ends may be given in either order: (10, 5) draws from the same range as (5, 10).
  const float lo = std::min(spawnIntervalRange.x, spawnIntervalRange.y);
  const float hi = std::max(spawnIntervalRange.x, spawnIntervalRange.y);
  return engine::Random::Range(lo, hi);
}

void EnemiesWavesGroup::Start() {
  // The zero duration brings the first wave without a wait; Update sets a real interval after that
  // spawn.
  spawnTimer.emplace(0.0f, true);
  // A bat placed straight under the group becomes a wave of one.
  std::vector<engine::Transform*> loose;
  // The bats are gathered before they are moved, since reparenting inside this loop would change
  // the child list being walked.
  for (engine::Transform* child : transform().children())
    if (child->gameObject().GetComponent<EnemyBehaviour>()) loose.push_back(child);
  for (engine::Transform* bat : loose) {
    engine::GameObject* single = world().CreateGameObject("Wave_SingleEnemy", &transform());
    bat->SetParent(&single->transform(), true);
    single->AddComponent<EnemiesWave>();
  }
  // Waves() may have been read before Start, so the cache is dropped to take in the waves just
  // made.
  collected_ = false;
  Waves();
}

void EnemiesWavesGroup::Update() {
  // Leaving before the tick means that frozen time does not count towards the next spawn.
  if (GameManager::IsPaused() || GameManager::IsEvolving()) return;
  if (!spawnTimer->Tick(engine::Time::deltaTime())) return;
  const std::vector<EnemiesWave*> waves = Waves();
  if (waves.empty()) return;
  EnemiesWave* picked = Brightforge::Helpers::Helpers::GetRandom(waves);
  lastSpawnedWave_.Reset(picked);
  picked->SpawnWave();
  OnWaveSpawned.Raise();
  spawnTimer->duration = RandomIntervalBetweenRange();
}

}  // namespace game
