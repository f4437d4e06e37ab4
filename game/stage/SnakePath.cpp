#include "game/stage/SnakePath.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "game/snake/SnakeBuilder.hpp"
#include "game/snake/SnakeController.hpp"

namespace game {

DotsPath* SnakePath::Path() {
  if (path_) return path_.get();
  engine::SplineContainer* container = spline.Get();
  if (!container) container = GetComponent<engine::SplineContainer>();
  if (!container) {
    engine::Log::Error("Spline not found");
    return nullptr;
  }
  path_ = std::make_unique<DotsPath>(*container, PATH_DOTS_GAP);
  return path_.get();
}

float SnakePath::Length() {
  DotsPath* p = Path();
  return p ? p->pathLength() : 0;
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
  if (SnakeController* old = snake_.Get()) world().Destroy(&old->gameObject());
  SnakeController* made = SnakeBuilder::CreateSnake(snakeSO, this, SpawnDistance());
  snake_.Reset(made);
  if (made) made->transform().SetParent(&transform(), true);
  return made;
}

}  // namespace game
