#include "game/snake/path/MoveAlongPathBehaviour.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/data/ClassRegistry.hpp"
#include "engine/render/SplineContainer.hpp"

namespace game {

COILFIRE_REGISTER_CLASS(MoveAlongPathBehaviour, engine::Behaviour);

void MoveAlongPathBehaviour::Start() {
  if (!path) {
    const engine::SplineContainer* spline = world().FindObjectOfType<engine::SplineContainer>();
    if (!spline) {
      engine::Log::Warning("MoveAlongPathBehaviour on '", gameObject().name(),
                           "': the scene has no spline to move along");
      return;
    }
    path = std::make_unique<DotsPath>(*spline, 1.0f);
  }
  moveController = std::make_unique<MovablePathElement>(path.get(), &gameObject());
  moveController->SetSpeed(speed);
}

void MoveAlongPathBehaviour::Update() {
  if (!moveController) return;
  perc += engine::Time::deltaTime() * speed;
  moveController->SetPercInPath(perc / 100);
}

}  // namespace game
