#pragma once

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace game {

class UIMenu;

// The helper's part of the menu's home tab: the win-streak counter and the hire button with their
// windows, and the two tutorials that introduce them.
struct HelperWidgets {
  static void Build(engine::World& world, engine::GameObject& homeScreen, UIMenu& menu);
};

}  // namespace game
