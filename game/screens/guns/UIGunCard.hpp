#pragma once

#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Object.hpp"
#include "game/data/economy/GunsConfig.hpp"
#include "game/data/economy/GunsService.hpp"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace Brightforge {
class ButtonBehaviour;
}

namespace game {

class UIGunScroll;

// One gun on the guns list: its name, level and power, and the buttons to buy, upgrade (both
// open its window) or equip it.
class UIGunCard : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> icon;
  engine::Ref<engine::Image> backgroundFrame;
  engine::Ref<engine::Text> txtName, txtLevel, txtPower, txtUpgrade, txtBuy, txtUnlockCondition, txtEquip;
  engine::Ref<Brightforge::ButtonBehaviour> btnCard, btnUpgrade, btnEquip, btnBuy;
  engine::Ref<engine::GameObject> notification;
  engine::Ref<engine::GameObject> lockGradient;
  std::string backgroundEquip, backgroundEquipped, backgroundEquipButton, backgroundEquippedButton;
  engine::Ref<engine::GameObject> frameNormal, framePremium;

  engine::Event<> OnCardClick;
  engine::Event<> OnEquipClick;

  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

  void Setup(const GunConfig& gunConfig, UIGunScroll& scroll);
  void UpdateState();
  void Notification(bool canNotify);
  bool HasNotification() const;

  const GunConfig* GunConfigOf() const { return gunConfig; }
  const GunsService::Selector& WeaponType() const { return weaponType; }

  // "<sprite index=11>" and the price; a premium gun's store price when the store knows it.
  static std::string CoinPrice(float price);
  static std::string PremiumPrice(const GunConfig& gun);

 private:
  const GunConfig* gunConfig = nullptr;
  GunsService::Selector weaponType;
  engine::Ref<UIGunScroll> scroll_;
  engine::Subscription pricesKnown_;
};

}  // namespace game
