#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Math.hpp"
#include "engine/data/Asset.hpp"
#include "engine/data/FieldReader.hpp"
#include "engine/data/TemplateRef.hpp"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace game {

class MinionHelper;
class WinStreakConfig;

// Makes the helper minions of the "Gameplay" scene at the snake's entrance: the free helper on
// side A once the win streak is full, the hired one on side B while hired stages are left. Each
// is made at most once per scene.
class MinionSpawner : public engine::Behaviour {
 public:
  engine::TemplateRef rob;
  engine::TemplateRef ot;
  engine::Ref<engine::GameObject> spawnTargetPointA;
  engine::Ref<engine::GameObject> spawnTargetPointB;
  engine::Ref<engine::GameObject> poseTargetPointA;
  engine::Ref<engine::GameObject> poseTargetPointB;
  // Debug: a made helper acts even when its condition no longer holds.
  bool forceRobActivation = false;
  bool forceOtActivation = false;
  COILFIRE_FIELDS(MinionSpawner, rob, ot, forceRobActivation, forceOtActivation)

  engine::Ref<MinionHelper> helperA;
  engine::Ref<MinionHelper> helperB;

  WinStreakConfig* Config() const;

  // Listener of the snake's entrance: makes the helpers that are due one frame later.
  void SpawnHelpers();

  void Awake() override;
  bool WantsUpdate() const override { return false; }

  // Adds the spawner and its four points to the scene being built, placed around the gunner as
  // the asset "MinionSpawner" says; nothing (logged) without that asset.
  static MinionSpawner* BuildInScene(engine::World& world, const engine::Vector3& gunnerPosition);

 private:
  MinionHelper* Make(const engine::TemplateRef& original, engine::GameObject* spawnPoint, engine::GameObject* posePoint,
                     bool force);

  engine::Subscription entrance_;
};

// Where the spawner and its points stand, relative to the gunner.
class MinionSpawnerConfig : public engine::Asset {
 public:
  static constexpr const char* kName = "MinionSpawner";

  engine::TemplateRef rob{"Minion_Rob"};
  engine::TemplateRef ot{"Minion_Ot"};
  engine::Vector3 spawnerOffset{0, 0, 0};
  engine::Vector3 spawnTargetPointA{-1.6f, 0, 0.4f};
  engine::Vector3 spawnTargetPointB{1.6f, 0, 0.4f};
  engine::Vector3 poseTargetPointA{-1.1f, 0, -1.4f};
  engine::Vector3 poseTargetPointB{1.1f, 0, -1.4f};
  bool forceRobActivation = false;
  bool forceOtActivation = false;
  COILFIRE_FIELDS(MinionSpawnerConfig, rob, ot, spawnerOffset, spawnTargetPointA, spawnTargetPointB, poseTargetPointA,
                  poseTargetPointB, forceRobActivation, forceOtActivation)
};

}  // namespace game
