#pragma once

namespace engine {
class GameObject;
class RectTransform;
class World;
}  // namespace engine

namespace game {

// The contents of the menu's upgrades and guns tabs, with the templates of their list items.
struct MenuTabs {
  static void Upgrades(engine::World& world, engine::GameObject& screen);
  // Returns the window at the top through which the turning gun is seen.
  static engine::RectTransform* Guns(engine::World& world, engine::GameObject& screen);
};

}  // namespace game
