#pragma once

namespace engine {
class World;
}

namespace game {

// The "Menu" scene's screens: the four tabs (home, upgrades, guns, shop), the tab bar under them
// and the character standing in the home tab.
class MenuScene {
 public:
  static void Build(engine::World& world);
};

}  // namespace game
