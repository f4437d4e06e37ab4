#pragma once

#include <vector>

#include "engine/async/Task.hpp"
#include "engine/core/Component.hpp"
#include "engine/data/FieldReader.hpp"
#include "game/stage/enemies/EnemyType.hpp"

namespace game {

class EnemyBehaviour;
class SubWave;

// One step of a scripted wave: how long to wait after the step before it, and what to release.
struct SubWaveData {
  float spawnTime = 0;
  engine::Ref<SubWave> subWave;
};

// Bats placed in the scene with their flight switched off; releasing switches it on.
class SubWave : public engine::Behaviour {
 public:
  std::vector<engine::Ref<EnemyBehaviour>> enemies;

  void ReleaseEnemies();
  // Editor buttons.
  void GetEnemies();
  void CreateEnemy(EnemyType type) { (void)type; }

  bool WantsUpdate() const override { return false; }
};

// A scripted wave: releases its sub-waves one after the other, each after its own delay, once.
// The delays run in scaled time and do not stop for the pause.
class Wave : public engine::Behaviour {
 public:
  std::vector<SubWaveData> subWaves;

  void ReleaseEnemies();
  engine::Task<void> ReleaseEnemiesSubWave();
  // Editor buttons.
  void GetSubWaves();
  SubWave* CreateSubWave();

  void Start() override;
  bool WantsUpdate() const override { return false; }
};

// An authoring container for scripted waves.
class GroupWaves : public engine::Behaviour {
 public:
  std::vector<engine::Ref<Wave>> waves;

  // Editor buttons.
  void GetWaves();
  Wave* CreateWave();

  bool WantsUpdate() const override { return false; }
};

}  // namespace game
