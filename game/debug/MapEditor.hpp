#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/data/AssetRef.hpp"

namespace game {

class SnakeController;
class SnakeSO;

// An editing tool: builds a snake from a definition on the scene's path and slides its head along
// the path. It has no place in a running game: validated in play it removes itself and its snake.
class MapEditor : public engine::Behaviour {
 public:
  engine::AssetRef<SnakeSO> snakeSO;
  engine::Ref<SnakeController> snake;
  float snakeDistace = 0;  // the head's distance along the path

  bool hasSnake() const { return static_cast<bool>(snake); }

  // What a change of the fields does: in play the tool goes; in editing the head follows
  // snakeDistace.
  void Validate(bool inPlay);
  // Removes the snake and then this tool (at the end of the frame in play, else at once).
  void Dispose(bool inPlay);
  // Replaces the snake with one built from snakeSO on the scene's path, its head where the old
  // one's was.
  void CreateSnake();
};

}  // namespace game
