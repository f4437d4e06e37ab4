/*
 * Polls two test keys on each update and runs an endless routine that spawns bats around the
 * origin, with one such routine at a time.
 */
#include "game/debug/Lab.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/data/ClassRegistry.hpp"
#include "engine/data/TemplateRegistry.hpp"
#include "engine/input/Input.hpp"
#include "engine/platform/Random.hpp"
#include "game/core/Cheats.hpp"
#include "game/core/SceneLoader.hpp"

namespace game {

void Lab::Update() {
  const engine::InputSystem& input = world().Service<engine::InputSystem>();
  if (input.GetKeyDown(engine::KeyCode::Space)) SceneLoader::Reload(0, true);
  if (input.GetKeyDown(engine::KeyCode::L)) Cheats::LevelUp();
}

void Lab::SpawnEnemy() {
  // Stopping the old routine first means a second call starts the 3 s wait afresh instead of
  // running two spawn loops side by side.
  StopRoutine(spawning_);
  spawning_ = StartRoutine(Spawning());
}

engine::Routine Lab::Spawning() {
  co_await engine::WaitForSeconds(kFirstSpawnSeconds);
  for (;;) {
    Inspect();
    co_await engine::WaitForSeconds(kSpawnEverySeconds);
  }
}

void Lab::Inspect() {
  // Returning here doesn't end the routine, so the error is logged again on each pass.
  if (!enemyPrefab) {
    engine::Log::Error("Lab: enemyPrefab names no bat template");
    return;
  }
  // Counts 0 to 2 lie below either draw, 3 or 4, and count 3 goes on only after a 4, which gives
  // the even odds.
  auto& templates = world().Service<engine::TemplateRegistry>();
  // The bound is drawn again before each spawn, as the loop's condition.
  for (int count = 0; count < engine::Random::Range(3, 5); ++count) {
    const engine::Vector3 at(static_cast<float>(engine::Random::Range(-10, 10)), 1.1f,
                             static_cast<float>(engine::Random::Range(-10, 10)));
    templates.Instantiate(enemyPrefab, at, engine::Quaternion(1, 0, 0, 0));
  }
}

COILFIRE_REGISTER_CLASS(Lab, engine::Behaviour);

}  // namespace game
