#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Routine.hpp"
#include "engine/data/TemplateRef.hpp"

namespace game {

// Drives the test scene: Space reloads it, L forces a level-up, and SpawnEnemy sends small groups
// of bats. No game code refers to it.
class Lab : public engine::Behaviour {
 public:
  static constexpr float kFirstSpawnSeconds = 3;
  static constexpr float kSpawnEverySeconds = 5;

  engine::TemplateRef enemyPrefab{"Bat"};

  void Update() override;
  // Inspect after 3 s, then every 5 s.
  void SpawnEnemy();
  // Spawns 3 or 4 bats, with equal chance, at random whole x and z from -10 to 9.
  void Inspect();

 private:
  engine::Routine Spawning();
  engine::RoutineHandle spawning_;
};

}  // namespace game
