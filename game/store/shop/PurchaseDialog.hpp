#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

namespace engine {
class GameObject;
class Text;
class World;
}  // namespace engine

namespace game {

// The store stand-in's confirmation: while a purchase waits for the player, a modal panel names
// the product and its price, with BUY and CANCEL. Built once at start-up; it survives scene loads.
class PurchaseDialog : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> panel;
  engine::Ref<engine::Text> txtProduct;
  engine::Ref<engine::Text> txtPrice;

  void Update() override;
  void Confirm();
  void Cancel();

  static PurchaseDialog* Build(engine::World& world);

 private:
  void Refresh();
};

}  // namespace game
