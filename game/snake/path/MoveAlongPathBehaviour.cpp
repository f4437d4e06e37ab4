/*
 * Moves objects along one path kept per world in DriversPath. The first driver to start samples it
 * from the spline found in the scene, and later ones reuse it until ResetSharedPath drops it. Each
 * driver hands the path to its own moveController and feeds that a growing fraction in Update.
 */
#include "game/snake/path/MoveAlongPathBehaviour.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/data/ClassRegistry.hpp"
#include "engine/render/SplineContainer.hpp"

namespace game {

COILFIRE_REGISTER_CLASS(MoveAlongPathBehaviour, engine::Behaviour);

namespace {

// The path the drivers of one world share.
struct DriversPath {
  explicit DriversPath(engine::World& /*world*/) {}
  std::shared_ptr<const DotsPath> path;
};

DriversPath* FindDriversPath() {
  engine::World* world = engine::World::CurrentOrNull();
  return world ? world->FindService<DriversPath>() : nullptr;
}

}  // namespace

const DotsPath* MoveAlongPathBehaviour::SharedPath() {
  const DriversPath* shared = FindDriversPath();
  return shared ? shared->path.get() : nullptr;
}

void MoveAlongPathBehaviour::ResetSharedPath() {
  if (DriversPath* shared = FindDriversPath()) shared->path.reset();
}

void MoveAlongPathBehaviour::Start() {
  // A reference, so that the path made below is kept for the drivers that start later.
  std::shared_ptr<const DotsPath>& path = world().Service<DriversPath>().path;
  if (!path) {
    const engine::SplineContainer* spline = world().FindObjectOfType<engine::SplineContainer>();
    if (!spline) {
      engine::Log::Warning("MoveAlongPathBehaviour on '", gameObject().name(),
                           "': the scene has no spline to move along");
      // moveController stays null, which makes Update do nothing.
      return;
    }
    path = std::make_shared<DotsPath>(*spline, 1.0f);
  }
  moveController = std::make_unique<MovablePathElement>(path, &gameObject());
  moveController->SetSpeed(speed);
}

void MoveAlongPathBehaviour::Update() {
  if (!moveController) return;
  perc += engine::Time::deltaTime() * speed;
  // perc has no upper limit: 110 becomes 1.1, which goes on straight past the path's end.
  moveController->SetPercInPath(perc / 100);
}

}  // namespace game
