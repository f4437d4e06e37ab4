#pragma once

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace game {

// The contents of the menu's upgrades and guns tabs, with the templates of their list items.
struct MenuTabs {
  static void Upgrades(engine::World& world, engine::GameObject& screen);
  static void Guns(engine::World& world, engine::GameObject& screen);
};

}  // namespace game
