#pragma once

namespace engine {
class World;
}

namespace game {

// The one-time guides of the scene where runs are played: the first run's aiming hint, and the
// record of how each run ended that the menu's rate-us prompt reads.
class RunOnboarding {
 public:
  static void Build(engine::World& world);
};

}  // namespace game
