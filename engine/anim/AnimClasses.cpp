// The animation components by class name, so template overrides can set their fields.
#include "engine/anim/Animator.hpp"
#include "engine/data/ClassRegistry.hpp"

namespace engine {

COILFIRE_REGISTER_CLASS(Animator, Behaviour);

}  // namespace engine
