#pragma once

#include <string>

#include "engine/async/Task.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

namespace engine {
class GameObject;
class Text;
class World;
}  // namespace engine

namespace game {

// The end of a run in its plain form: a won stage shows "STAGE CLEAR", a death loses the run
// and shows "DEFEAT"; either way one button returns to the menu. The revive offer and the full
// win and loss screens replace it later.
class RunEndPanel : public engine::Behaviour {
 public:
  float winDelay = 2.5f;
  float lossDelay = 1.5f;

  engine::Ref<engine::GameObject> panel;
  engine::Ref<engine::Text> title;

  bool IsShown() const { return shown_; }
  // Back to the menu (the button's action).
  void Continue();

  static RunEndPanel* Build(engine::World& world);

  void OnEnable() override;

 private:
  void StageWon();
  void PlayerDied();
  engine::Task<void> ShowLater(float seconds, std::string text, bool loseRun);

  bool shown_ = false;
  bool pending_ = false;
};

}  // namespace game
