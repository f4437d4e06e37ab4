#pragma once

#include <vector>

#include "engine/core/Component.hpp"

namespace game {

class EnemyBehaviour;

// A group of template bats (kept inactive) of which each spawn makes fresh copies.
class EnemiesWave : public engine::Behaviour {
 public:
  // The cached templates; collected again when missing.
  std::vector<EnemyBehaviour*> Enemies();
  void UpdateEnemyList();
  // The live copies spawned by this wave, in spawn order.
  std::vector<EnemyBehaviour*> CurrentActiveEnemies() const;
  // One copy of each template at its place.
  void SpawnWave();

  void Start() override;
  bool WantsUpdate() const override { return false; }

 private:
  std::vector<engine::Ref<EnemyBehaviour>> _enemies;
  bool collected_ = false;
  std::vector<engine::Ref<EnemyBehaviour>> currentActiveEnemies_;
};

}  // namespace game
