#pragma once

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace game {

class StoreManager;

// The shop tab: a full-screen scroll of the catalogue's sections, with the templates of its
// sections and entries. It is built hidden; the menu makes it one of its tabs, and Open and Close
// show and hide it where it stands alone.
class ShopScreen {
 public:
  static constexpr const char* ROOT_NAME = "Shop";
  static constexpr const char* SCREEN_NAME = "Screen";  // the root's child that holds everything

  // The screen and its manager, which builds the sections on its first frame.
  static StoreManager* Build(engine::World& world);
  static void Open(engine::World& world);
  static void Close(engine::World& world);
  static bool IsOpen(engine::World& world);
  // The screen's root object (its canvas), shown or hidden; nothing before Build.
  static engine::GameObject* Root(engine::World& world);
};

}  // namespace game
