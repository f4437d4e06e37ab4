#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Object.hpp"

namespace engine {
class Text;
class World;
}  // namespace engine

namespace game {

// A coin and a gem counter that follow the wallet, and count a spend down to the new balance.
class UICurrency : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> txtCoins;
  engine::Ref<engine::Text> txtGems;

  void UpdateCurrency();
  // Called just before the wallet takes `amount`.
  void AnimateSpentCoins(float time, float amount);
  void AnimateSpentGems(float time, float amount);

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

  // The coin and gem counters in the top left corner, on a canvas of their own, with the
  // flying-currency effect that fills them.
  static UICurrency* Build(engine::World& world);

 private:
  void AnimateSpent(engine::Ref<engine::Text> text, float from, float to, float time);

  engine::Subscription currencyUpdated_;
};

}  // namespace game
