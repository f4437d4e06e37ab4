/*
 * Builds a spawner and its four points from an asset, waits for the snake's entrance to complete
 * and then creates the helpers whose win-streak conditions hold. BuildInScene fills the spawner
 * while its root is inactive, Awake subscribes to the entrance, and SpawnHelpers sends each helper
 * that is due through Make. helperA and helperB keep what was made, and a set reference blocks a
 * second helper on that side.
 */
#include "game/stage/helpers/MinionSpawner.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/data/ClassRegistry.hpp"
#include "engine/data/Resources.hpp"
#include "engine/data/TemplateRegistry.hpp"
#include "game/stage/StageManager.hpp"
#include "game/stage/helpers/MinionHelper.hpp"
#include "game/stage/helpers/WinStreakConfig.hpp"
#include "game/toolkit/helpers/Timing.hpp"

namespace game {

COILFIRE_REGISTER_CLASS(MinionSpawner, engine::Behaviour);
COILFIRE_REGISTER_CLASS(MinionSpawnerConfig, engine::Asset);

WinStreakConfig* MinionSpawner::Config() const { return WinStreakConfig::Instance(); }

void MinionSpawner::Awake() {
  // Loads the streak's table now, so that it hears this stage's events.
  Config();
  entrance_ = StageManager::OnSnakeEntranceCompleted().Subscribe([this] { SpawnHelpers(); });
}

void MinionSpawner::SpawnHelpers() {
  // Both conditions are read inside the delayed callback, so they reflect the counters one frame
  // after the event. The two sides are independent: a full streak and one hired stage left give
  // two helpers.
  Timing::DelayFrames(this, 1, [this] {
    WinStreakConfig* config = Config();
    if (!config) return;
    if (!helperA && config->HelperFreeActive())
      helperA.Reset(Make(rob, spawnTargetPointA.Get(), poseTargetPointA.Get(), forceRobActivation));
    if (!helperB && config->HelperHiredActive())
      helperB.Reset(Make(ot, spawnTargetPointB.Get(), poseTargetPointB.Get(), forceOtActivation));
  });
}

MinionHelper* MinionSpawner::Make(const engine::TemplateRef& original, engine::GameObject* spawnPoint,
                                  engine::GameObject* posePoint, bool force) {
  if (original.empty()) {
    engine::Log::Warning("MinionSpawner: no helper template set; set \"rob\" and \"ot\"");
    return nullptr;
  }
  engine::GameObject* made = engine::Instantiate(original, &transform());
  MinionHelper* helper = made ? made->GetComponent<MinionHelper>() : nullptr;
  // The component is looked up on the instance's root only. An instance without it is destroyed
  // here, so a wrong template leaves no stray object in the scene.
  if (!helper) {
    if (made) {
      engine::Log::Error("MinionSpawner: template '", original.name(), "' has no MinionHelper on its root");
      world().Destroy(made);
    }
    return nullptr;
  }
  helper->Setup(spawnPoint, posePoint, force);
  return helper;
}

MinionSpawner* MinionSpawner::BuildInScene(engine::World& world, const engine::Vector3& gunnerPosition) {
  auto* config = engine::Resources::Load<MinionSpawnerConfig>(MinionSpawnerConfig::kName);
  if (!config) {
    engine::Log::Error("MinionSpawner: the asset \"", MinionSpawnerConfig::kName,
                       "\" is missing; no helpers this stage");
    return nullptr;
  }
  engine::GameObject* root = world.CreateGameObject("MinionSpawner");
  // Held inactive while the spawner is added and filled, so it becomes active with its templates
  // and points already in place.
  root->SetActive(false);
  root->transform().SetPosition(gunnerPosition + config->spawnerOffset);
  // Points are children of the root but are placed from the gunner's position, so spawnerOffset
  // does not shift them. A gunner at (2, 0, 5) with offset (-1.6, 0, 0.4) gives (0.4, 0, 5.4). The
  // root has to be positioned first, since moving it later would carry the points along.
  auto point = [&](const char* name, const engine::Vector3& offset) {
    engine::GameObject* g = world.CreateGameObject(name, &root->transform());
    g->transform().SetPosition(gunnerPosition + offset);
    return engine::Ref<engine::GameObject>(g);
  };
  auto* spawner = root->AddComponent<MinionSpawner>();
  spawner->rob = config->rob;
  spawner->ot = config->ot;
  spawner->forceRobActivation = config->forceRobActivation;
  spawner->forceOtActivation = config->forceOtActivation;
  spawner->spawnTargetPointA = point("SpawnTargetPointA", config->spawnTargetPointA);
  spawner->spawnTargetPointB = point("SpawnTargetPointB", config->spawnTargetPointB);
  spawner->poseTargetPointA = point("PoseTargetPointA", config->poseTargetPointA);
  spawner->poseTargetPointB = point("PoseTargetPointB", config->poseTargetPointB);
  root->SetActive(true);
  return spawner;
}

}  // namespace game
