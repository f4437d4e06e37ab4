/*
 * Switches between the end-game and gameplay cameras on the run's death and revival events,
 * listening only while enabled.
 */
#include "game/stage/CameraMovement.hpp"

#include "engine/data/ClassRegistry.hpp"
#include "game/core/CameraController.hpp"
#include "game/stage/GameManager.hpp"

namespace game {

void CameraMovement::OnEnable() {
  death_ = GameManager::OnPlayerDeath().Subscribe([this] { DownAnim(); });
  revived_ = GameManager::OnPlayerRevived().Subscribe([this] { UpAnim(); });
}

void CameraMovement::OnDisable() {
  // Both handlers capture this, so the subscriptions are dropped before the component stops taking
  // part.
  death_.Reset();
  revived_.Reset();
}

void CameraMovement::DownAnim() { CameraController::EnableCamera(CameraType::EndGame); }

void CameraMovement::UpAnim() { CameraController::EnableCamera(CameraType::Gameplay); }

COILFIRE_REGISTER_CLASS(CameraMovement, engine::Behaviour);

}  // namespace game
