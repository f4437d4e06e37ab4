#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

// What the win and lose panels share: the coin reward of the run, paid once when the panel first
// shows (or, at the latest, when it is left), the advert that doubles it, and the way back to the
// menu.
class UIRunEndReward : public engine::Behaviour {
 public:
  static constexpr float WIN_REWARD = 70;
  static constexpr float LOSE_REWARD = 35;

  engine::Ref<engine::Button> btnDoubleCoins;
  engine::Ref<engine::Text> txtCoinsReward;
  float coinsEarned = 0;

  // Works out the reward, shows it and pays it; once.
  void Init();
  void DoubleCoins();
  void DoubledCoins();
  bool Paid() const { return paid_; }
  bool Doubled() const { return doubled_; }

  void OnEnable() override;
  bool WantsUpdate() const override { return false; }

 protected:
  explicit UIRunEndReward(bool isWin) : isWin_(isWin) {}
  // The difficulty row whose coins multiplier scales the reward.
  virtual int RewardRow() const = 0;
  // Back to the menu, once.
  void Leave(engine::Button* pressed);

 private:
  bool isWin_;
  bool paid_ = false;
  bool doubled_ = false;
  bool leaving_ = false;
};

}  // namespace game
