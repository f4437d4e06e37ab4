#pragma once

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace game {

class StoreManager;

// The shop tab: a full-screen scroll of the catalogue's sections over the menu, with the templates
// of its sections and entries. It opens hidden; Open and Close show and hide it.
class ShopScreen {
 public:
  static constexpr const char* ROOT_NAME = "Shop";

  // The screen and its manager, which builds the sections on its first frame.
  static StoreManager* Build(engine::World& world);
  static void Open(engine::World& world);
  static void Close(engine::World& world);
  static bool IsOpen(engine::World& world);
};

}  // namespace game
