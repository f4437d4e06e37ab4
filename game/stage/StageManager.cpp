#include "game/stage/StageManager.hpp"

#include "game/stage/SnakePath.hpp"
#include "game/stage/Stage.hpp"

namespace game {

SnakeController* StageManager::Snake() const {
  Stage* s = stage_.Get();
  Substage* sub = s ? s->CurrentSubstage() : nullptr;
  SnakePath* path = sub ? sub->Path() : nullptr;
  return path ? path->Snake() : nullptr;
}

}  // namespace game
