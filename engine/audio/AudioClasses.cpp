// The audio components by class name, so template overrides can set their fields.
#include "engine/audio/AudioSource.hpp"
#include "engine/data/ClassRegistry.hpp"

namespace engine {

COILFIRE_REGISTER_CLASS(AudioSource, Behaviour);
COILFIRE_REGISTER_CLASS(AudioListener, Behaviour);

}  // namespace engine
