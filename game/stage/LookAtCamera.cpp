/*
 * Copies the main camera's rotation onto the object in LateUpdate, and leaves it alone without a
 * main camera.
 */
#include "game/stage/LookAtCamera.hpp"

#include "engine/camera/Camera.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/data/ClassRegistry.hpp"

namespace game {

void LookAtCamera::LateUpdate() {
  if (const engine::Camera* camera = engine::Camera::main()) transform().SetRotation(camera->transform().rotation());
}

COILFIRE_REGISTER_CLASS(LookAtCamera, engine::Behaviour);

}  // namespace game
