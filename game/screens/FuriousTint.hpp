#pragma once

#include "engine/core/Math.hpp"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace game {

// The screen's tint while a furious segment surges: a full-screen overlay that the run manager
// switches on and off.
class FuriousTint {
 public:
  static engine::GameObject* Build(engine::World& world, const engine::Color& tint);
};

}  // namespace game
