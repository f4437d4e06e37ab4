/*
 * Fires the segment-death impulse through the singleton and tests points against the main camera's
 * viewport.
 */
#include "game/stage/CameraController.hpp"

#include "engine/camera/Camera.hpp"

namespace game {

void CameraController::ShakeSegmentDeath(float /*delay*/) {
  CameraController* cc = Instance();
  if (!cc) return;
  if (engine::ImpulseSource* source = cc->impulseSegmentDeath.Get()) source->GenerateImpulse();
}

bool CameraController::IsObjectInView(const engine::Vector3& position, float margin) {
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return true;
  const engine::Vector3 v = cam->WorldToViewportPoint(position);
  // A point behind the camera fails on z; with margin 0.1, x and y may each lie between -0.1 and
  // 1.1.
  return v.z > 0 && v.x > -margin && v.x < 1 + margin && v.y > -margin && v.y < 1 + margin;
}

}  // namespace game
