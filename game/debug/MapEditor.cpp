/*
 * Keeps one snake on the scene's path for editing, with its head at a chosen distance. The
 * distance goes both ways: Validate pushes snakeDistace to the motor, and CreateSnake reads it
 * back from the old motor before building the replacement.
 */
#include "game/debug/MapEditor.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/data/ClassRegistry.hpp"
#include "game/snake/SnakeBuilder.hpp"
#include "game/snake/SnakeController.hpp"
#include "game/snake/SnakeMotor.hpp"
#include "game/snake/SnakeSO.hpp"
#include "game/stage/SnakePath.hpp"

namespace game {

void MapEditor::Validate(bool inPlay) {
  if (inPlay) {
    Dispose(true);
    return;
  }
  // Without a snake the value just stays in the field, and the next CreateSnake starts from it.
  if (SnakeController* s = snake.Get())
    if (SnakeMotor* motor = s->Motor()) motor->SetDistance(snakeDistace);
}

void MapEditor::Dispose(bool inPlay) {
  engine::World& w = world();
  if (SnakeController* s = snake.Get()) {
    if (inPlay)
      w.Destroy(&s->gameObject());
    else
      w.DestroyImmediate(&s->gameObject());
  }
  snake.Reset(nullptr);
  // The tool goes last, so that no member is used after its destruction.
  if (inPlay)
    w.Destroy(this);
  else
    w.DestroyImmediate(this);
}

void MapEditor::CreateSnake() {
  SnakeSO* definition = snakeSO.Get();
  if (!definition) return;
  engine::World& w = world();
  if (SnakeController* old = snake.Get()) {
    if (SnakeMotor* motor = old->Motor()) snakeDistace = motor->Distance();
    w.DestroyImmediate(&old->gameObject());
  }
  snake.Reset(nullptr);
  // The old snake is already gone here, so without a path the tool ends with an empty reference.
  SnakePath* path = w.FindObjectOfType<SnakePath>();
  if (!path) {
    engine::Log::Warning("MapEditor: the scene has no SnakePath to build the snake on");
    return;
  }
  snake.Reset(SnakeBuilder::CreateSnake(definition, path, snakeDistace));
}

COILFIRE_REGISTER_CLASS(MapEditor, engine::Behaviour);

}  // namespace game
