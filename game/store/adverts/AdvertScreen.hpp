#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

namespace engine {
class GameObject;
class Text;
class World;
}  // namespace engine

namespace game {

// The full-screen panel of the advert on show, with its countdown and the player's close. It also
// plays the adverts on in game time, so a run without a window sees them end after the same delay.
// Built once at start-up; it survives scene loads.
class AdvertScreen : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> panel;
  engine::Ref<engine::Text> txtTitle;
  engine::Ref<engine::Text> txtCountdown;
  engine::Ref<engine::GameObject> btnClose;
  engine::Ref<engine::Text> txtClose;

  void Update() override;
  // The close button's handler.
  void Close();

  static AdvertScreen* Build(engine::World& world);

 private:
  void Refresh();
};

}  // namespace game
