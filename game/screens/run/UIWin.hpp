#pragma once

#include "game/screens/run/UIRunEndReward.hpp"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace game {

// The panel of a won stage: the coins of the stage just won (the saved level has already risen),
// the advert that doubles them, and on to the menu.
class UIWin : public UIRunEndReward {
 public:
  engine::Ref<engine::Button> btnNextLevel;

  UIWin() : UIRunEndReward(true) {}
  void NextLevel();
  void Start() override;

  static UIWin* Build(engine::World& world, engine::GameObject& parent);

 protected:
  int RewardRow() const override;
};

}  // namespace game
