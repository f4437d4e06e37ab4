/*
 * Finds the spline, samples it into a dots path and spawns the snake that rides it. Spline, path
 * and snake are looked up on demand and cached, so even asking for a distance can trigger the
 * sampling. Distances count from the path's start, the stored offsets from its end.
 */
#include "game/stage/SnakePath.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/render/SplineExtrude.hpp"
#include "game/snake/SnakeBuilder.hpp"
#include "game/snake/SnakeController.hpp"

namespace game {

DotsPath* SnakePath::Path() {
  // Once sampled, the path is kept, so later changes to the spline do not reach it. Without a
  // spline nothing is cached and the next call tries again.
  if (path_) return path_.get();
  engine::SplineContainer* container = Spline();
  if (!container) return nullptr;
  path_ = std::make_shared<DotsPath>(*container, PATH_DOTS_GAP);
  return path_.get();
}

std::shared_ptr<const DotsPath> SnakePath::SharedPath() {
  Path();
  return path_;
}

float SnakePath::Length() {
  DotsPath* p = Path();
  return p ? p->pathLength() : 0;
}

engine::SplineContainer* SnakePath::Spline() {
  if (engine::SplineContainer* cached = spline.Get()) return cached;
  engine::SplineContainer* found = gameObject().GetComponent<engine::SplineContainer>();
  if (!found) found = gameObject().GetComponentInChildren<engine::SplineContainer>(true);
  if (!found) {
    engine::Log::Error("Spline not found");
    return nullptr;
  }
  spline.Reset(found);
  // Reached only when no live container is cached, so the mesh is not rebuilt on every call.
  if (auto* extrude = found->gameObject().GetComponent<engine::SplineExtrude>()) extrude->Rebuild();
  return found;
}

SnakeController* SnakePath::Snake() {
  SnakeController* found = SpawnedSnake();
  if (!found) engine::Log::Error("Snake not found");
  return found;
}

SnakeController* SnakePath::SpawnedSnake() {
  if (SnakeController* cached = snake_.Get()) return cached;
  SnakeController* found = gameObject().GetComponentInChildren<SnakeController>(true);
  if (found) snake_.Reset(found);
  return found;
}

SnakeController* SnakePath::AddSnake(SnakeSO* snakeSO) {
  if (!snakeSO) {
    engine::Log::Error("SnakeSO is null");
    return nullptr;
  }
  if (!Path()) {
    engine::Log::Error("Path is null");
    return nullptr;
  }
  // Both checks come first, so a refused request leaves the old snake in place.
  if (SnakeController* old = snake_.Get()) world().Destroy(&old->gameObject());
  SnakeController* made = SnakeBuilder::CreateSnake(snakeSO, this, SpawnDistance());
  snake_.Reset(made);
  if (made) made->transform().SetParent(&transform(), true);
  return made;
}

void SnakePath::ValidateOffsets(float airStrikeTriggerDefault) {
  engine::SplineContainer* container = Spline();
  const float length = container ? container->GetLength() : 0;
  // The order matters, as later defaults build on earlier ones: a length of 100 gives spawn 100,
  // entrance 75, rewind 30 and enemies 22.5. Nonzero values for these four are taken as authored.
  if (spawnOffset == 0) spawnOffset = length;
  if (entranceOffset == 0) entranceOffset = spawnOffset * 0.75f;
  if (rewindOffset == 0) rewindOffset = entranceOffset * 0.4f;
  if (spawnEnemiesOffset == 0) spawnEnemiesOffset = entranceOffset * 0.3f;
  if (AirStrikeEnableDistance <= 0) AirStrikeEnableDistance = spawnOffset * airStrikeTriggerDefault;
  if (AirStrikeDisableOffset == 0) AirStrikeDisableOffset = 5;
  // An entrance offset above the spawn offset would lie behind the spawn point, so 120 against 100
  // becomes 100.
  entranceOffset = std::min(entranceOffset, spawnOffset);
}

}  // namespace game
