#pragma once

#include "engine/core/World.hpp"

namespace game {

// The first object of a kind in the loaded scenes of the current world, disabled ones included
// when asked (the aiming actions enable the one that is off); null without a world.
template <class T>
T* SceneObject(bool includeInactive = false) {
  engine::World* world = engine::World::CurrentOrNull();
  return world ? world->FindObjectOfType<T>(includeInactive) : nullptr;
}

}  // namespace game
