#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

namespace engine {
class GameObject;
class Text;
class World;
}  // namespace engine

namespace game {

// The small band at the top of the screen that stands for the platform's review form while the
// review flow's notice lasts. It also plays the notice on in game time. Built once at start-up; it
// survives scene loads.
class ReviewNotice : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> panel;
  engine::Ref<engine::Text> txtNotice;

  void Update() override;

  static ReviewNotice* Build(engine::World& world);
};

}  // namespace game
