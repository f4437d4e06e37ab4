#pragma once

namespace engine {
class World;
}

namespace game {

class UIMenu;

// The menu's coded tutorials and one-time prompts, over the tabs and the bar: the hand that leads
// to a tab or to Play, and the rate-us prompt. Built once the menu's tabs are set.
class MenuOnboarding {
 public:
  static void Build(engine::World& world, UIMenu& menu);
};

}  // namespace game
