#pragma once

#include <memory>
#include <vector>

#include "engine/camera/Camera.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/data/Resources.hpp"
#include "engine/data/TemplateRegistry.hpp"
#include "engine/render/SplineContainer.hpp"
#include "game/core/GameLayers.hpp"
#include "game/snake/Segment.hpp"
#include "game/snake/SnakeBuilder.hpp"
#include "game/snake/SnakeController.hpp"
#include "game/snake/SnakeSO.hpp"
#include "game/stage/GameManager.hpp"
#include "game/stage/SnakePath.hpp"
#include "game/stage/StageManager.hpp"
#include "tests/support/Arena.hpp"

namespace bench_field {

// The fight's field without a stage: the game's assets, physics layers and effects, a game and a
// stage manager (found once and kept, as in the game) and the gunner's camera.
inline void Prepare(engine::World& world) {
  world.Service<engine::Resources>().SetRoot(COILFIRE_SOURCE_DIR "/assets");
  game::GameLayers::Configure();
  engine::Instantiate(engine::TemplateRef("Effects"));
  arena::Manager(world);
  world.CreateGameObject("StageManager")->AddComponent<game::StageManager>();
  arena::Camera(world);
}

// Rows across the field in front of the gunner, from the far end to the near one: about 240
// units, enough for a 100-body snake.
inline std::vector<engine::Vector3> Serpentine() {
  std::vector<engine::Vector3> points;
  bool right = true;
  for (float z = 19; z >= 3; z -= 1.5f) {
    points.emplace_back(right ? -10.0f : 10.0f, 0, z);
    points.emplace_back(right ? 10.0f : -10.0f, 0, z);
    right = !right;
  }
  return points;
}

// A 100-body snake (800 scales) laid along the serpentine, crawling at `speed` (stopped at 0),
// whose segments do not die. The definition stays with the caller.
inline game::SnakeController* Snake(engine::World& world, std::unique_ptr<game::SnakeSO>& so, float speed) {
  game::SnakePath* path = arena::Path(world, Serpentine());
  so = std::make_unique<game::SnakeSO>();
  so->typePerSegment.values.assign(100, "Basic");
  so->speed = speed;
  game::SnakeController* snake = game::SnakeBuilder::CreateSnake(so.get(), path, 232);
  world.Step();
  if (speed == 0) snake->SetStop(true);
  for (game::Segment* s : snake->Segments()) {
    s->SetBaseHp(1000000000);
    s->SetCurrentHP(s->TotalHp());
  }
  return snake;
}

}  // namespace bench_field
