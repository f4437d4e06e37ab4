#pragma once

// The pieces of a fight's field that tests and benchmarks set up again and again: the gunner's
// camera, the run's game manager, a snake path along given points and a snake's definition.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/camera/Camera.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/data/Resources.hpp"
#include "engine/render/SplineContainer.hpp"
#include "game/snake/SnakeSO.hpp"
#include "game/stage/GameManager.hpp"
#include "game/stage/SnakePath.hpp"

namespace arena {

// The main camera where the Gameplay scene has it: behind and above the gunner at the origin,
// looking down the play area. An aspect above 0 fixes the view's shape (a phone held upright).
inline engine::Camera* Camera(engine::World& world, float aspect = 0) {
  engine::GameObject* cam = world.CreateGameObject("Main Camera");
  cam->SetTag("MainCamera");
  cam->transform().SetPosition({0, 17, -10});
  cam->transform().LookAt({0, 0, 15});
  auto* camera = cam->AddComponent<engine::Camera>();
  if (aspect > 0) camera->aspectOverride = aspect;
  return camera;
}

// The run's game manager (hit points by stage come from its difficulty row).
inline game::GameManager* Manager(engine::World& world) {
  return world.CreateGameObject("GameManager")->AddComponent<game::GameManager>();
}

// A path's distances back from its end; 0 leaves one unset.
struct Offsets {
  float spawn = 0;
  float entrance = 0;
  float rewind = 0;
};
// Those of the short test paths.
inline constexpr Offsets kShortPath{50, 35, 40};

// A snake path along `points` in world space.
inline game::SnakePath* Path(engine::World& world, const std::vector<engine::Vector3>& points, Offsets offsets = {}) {
  engine::GameObject* pathObject = world.CreateGameObject("Path");
  auto* spline = pathObject->AddComponent<engine::SplineContainer>();
  spline->spline = engine::Spline(points);
  auto* path = pathObject->AddComponent<game::SnakePath>();
  path->spline.Reset(spline);
  path->spawnOffset = offsets.spawn;
  path->entranceOffset = offsets.entrance;
  path->rewindOffset = offsets.rewind;
  return path;
}

// A snake definition of those kinds at that speed, kept by the world's resources under `name`.
inline game::SnakeSO* Definition(engine::World& world, const std::string& name, std::vector<std::string> kinds,
                                 float speed) {
  auto so = std::make_unique<game::SnakeSO>();
  so->typePerSegment.values = std::move(kinds);
  so->speed = speed;
  return world.Service<engine::Resources>().Add(name, std::move(so));
}

}  // namespace arena
