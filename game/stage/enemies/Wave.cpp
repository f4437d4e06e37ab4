/*
 * Sets waiting bats flying, all at once or in timed steps. A wave without listed sub-waves
 * releases every bat found beneath it at start; otherwise a task goes through the steps in order.
 * Releasing only enables a bat's MovementBehaviour, so a bat is held back only if that was
 * disabled beforehand.
 */
#include "game/stage/enemies/Wave.hpp"

#include "engine/async/TaskScheduler.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/data/ClassRegistry.hpp"
#include "game/stage/enemies/EnemyBehaviour.hpp"
#include "game/stage/enemies/MovementBehaviour.hpp"

namespace game {

COILFIRE_REGISTER_CLASS(SubWave, engine::Behaviour);
COILFIRE_REGISTER_CLASS(Wave, engine::Behaviour);
COILFIRE_REGISTER_CLASS(GroupWaves, engine::Behaviour);

namespace {
void Release(EnemyBehaviour& bat) {
  if (MovementBehaviour* m = bat.GetComponent<MovementBehaviour>()) m->SetEnabled(true);
}
}  // namespace

void SubWave::ReleaseEnemies() {
  for (const auto& e : enemies) {
    EnemyBehaviour* bat = e.Get();
    if (!bat) {
      engine::Log::Warning("Enemy missing in SubWave!");
      continue;
    }
    Release(*bat);
  }
}

// ReleaseEnemies goes by this list and not by the children, so bats added later are not released
// until it is collected again.
void SubWave::GetEnemies() {
  enemies.clear();
  for (EnemyBehaviour* e : gameObject().GetComponentsInChildren<EnemyBehaviour>()) enemies.emplace_back(e);
}

void Wave::Start() {
  if (subWaves.empty())
    ReleaseEnemies();
  else
    StartTask([this] { return ReleaseEnemiesSubWave(); });
}

void Wave::ReleaseEnemies() {
  const std::vector<EnemyBehaviour*> bats = gameObject().GetComponentsInChildren<EnemyBehaviour>();
  if (bats.empty()) {
    engine::Log::Info("Enemies not found in this wave!");
    return;
  }
  for (EnemyBehaviour* bat : bats) Release(*bat);
}

engine::Task<void> Wave::ReleaseEnemiesSubWave() {
  // The task works on a copy, since a change to subWaves during a wait could invalidate the loop.
  const std::vector<SubWaveData> steps = subWaves;
  for (const SubWaveData& step : steps) {
    // A missing sub-wave is skipped together with its delay, so later steps come sooner.
    if (!step.subWave) {
      engine::Log::Warning("SubWave missing in Wave!");
      continue;
    }
    // Delays add up: spawn times of 2 and 3 release at 2 and 5 seconds.
    co_await engine::Delay(step.spawnTime);
    if (SubWave* sub = step.subWave.Get()) sub->ReleaseEnemies();
  }
}

void Wave::GetSubWaves() {
  subWaves.clear();
  // Collecting again discards the spawn times entered before and sets them all to 0.
  for (SubWave* s : gameObject().GetComponentsInChildren<SubWave>()) subWaves.push_back({0, engine::Ref<SubWave>(s)});
}

SubWave* Wave::CreateSubWave() { return world().CreateGameObject("Sub Wave", &transform())->AddComponent<SubWave>(); }

void GroupWaves::GetWaves() {
  waves.clear();
  for (Wave* w : gameObject().GetComponentsInChildren<Wave>()) waves.emplace_back(w);
}

Wave* GroupWaves::CreateWave() {
  // With two waves listed the new one is called "Wave 3"; it joins the list when GetWaves next
  // runs.
  const std::string name = "Wave " + std::to_string(waves.size() + 1);
  return world().CreateGameObject(name, &transform())->AddComponent<Wave>();
}

}  // namespace game
