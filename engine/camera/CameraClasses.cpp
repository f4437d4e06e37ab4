// The camera components by class name, so template overrides can set their fields (the rig's
// priorities, blends and shake shapes are data).
#include "engine/camera/Camera.hpp"
#include "engine/camera/CameraBrain.hpp"
#include "engine/camera/Impulse.hpp"
#include "engine/camera/VirtualCamera.hpp"
#include "engine/data/ClassRegistry.hpp"

namespace engine {

COILFIRE_REGISTER_CLASS(Camera, Behaviour);
COILFIRE_REGISTER_CLASS(VirtualCamera, Behaviour);
COILFIRE_REGISTER_CLASS(CameraBrain, Behaviour);
COILFIRE_REGISTER_CLASS(ImpulseSource, Behaviour);
COILFIRE_REGISTER_CLASS(ImpulseListener, Behaviour);

}  // namespace engine
