/*
 * Forwards clock reads to the current world's TimeState and keeps no time of its own.
 */
#include "engine/core/Time.hpp"

#include "engine/core/World.hpp"

namespace engine {

float Time::deltaTime() { return World::Current().time().deltaTime; }
float Time::unscaledDeltaTime() { return World::Current().time().unscaledDeltaTime; }
// Near 100000 seconds a float moves in steps of about 0.008; timeAsDouble keeps the finer value.
float Time::time() { return static_cast<float>(World::Current().time().time); }
double Time::timeAsDouble() { return World::Current().time().time; }
float Time::unscaledTime() { return static_cast<float>(World::Current().time().unscaledTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(World::Current().time().realtimeSinceStartup); }
long Time::frameCount() { return World::Current().time().frameCount; }

}  // namespace engine
