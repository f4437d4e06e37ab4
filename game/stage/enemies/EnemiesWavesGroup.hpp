#pragma once

#include <optional>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Math.hpp"
#include "engine/data/FieldReader.hpp"
#include "game/toolkit/types/Timer.hpp"

namespace game {

class EnemiesWave;

// Random timed bat waves: on the first unfrozen frame and then after a random interval, one of
// the waves under the group is picked at random and spawned. Frozen while the run is paused or a
// level-up is under way.
class EnemiesWavesGroup : public engine::Behaviour {
 public:
  // The interval between two spawns is drawn between the smaller and the larger, in seconds.
  engine::Vector2 spawnIntervalRange{5, 10};
  COILFIRE_FIELDS(EnemiesWavesGroup, spawnIntervalRange)

  engine::Event<> OnWaveSpawned;

  // The cached waves (collected on first read when missing).
  std::vector<EnemiesWave*> Waves();
  EnemiesWave* LastSpawnedWave() const { return lastSpawnedWave_.Get(); }
  float RandomIntervalBetweenRange() const;
  const Brightforge::Timer* SpawnTimer() const { return spawnTimer ? &*spawnTimer : nullptr; }

  void Start() override;
  void Update() override;

 private:
  std::vector<EnemiesWave*> CollectWaves();

  std::optional<Brightforge::Timer> spawnTimer;
  std::vector<engine::Ref<EnemiesWave>> _waves;
  bool collected_ = false;
  engine::Ref<EnemiesWave> lastSpawnedWave_;
};

}  // namespace game
