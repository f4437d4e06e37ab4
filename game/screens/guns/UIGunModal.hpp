#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Object.hpp"
#include "game/data/economy/GunsConfig.hpp"
#include "game/data/economy/GunsService.hpp"

namespace engine {
class Animator;
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

// A gun's window: its numbers now and after the next upgrade, and the button that buys it with
// coins, upgrades it, or (a premium gun) starts the store's purchase of its product.
class UIGunModal : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> equippedLabel;
  engine::Ref<engine::Image> gunIcon;
  engine::Ref<engine::Text> gunTitleTxt, gunLevelTxt, unlockAtTxt;
  std::vector<engine::Ref<engine::Text>> costsText;  // 0: the buy price, 1: the upgrade price
  engine::Ref<engine::Button> closeBtn, upgradeBtn, buyBtn, lockedBtn;
  engine::Ref<engine::Text> damageTxt, evolutionDamageTxt, attackRateTxt, evolutionAttackRateTxt, critChanceTxt,
      evolutionCritChanceTxt, critDamageTxt, evolutionCritDamageTxt, powerTxt, evolutionPowerTxt;
  std::string confirmationPopup = "SimplePopup";
  std::string confirmationTitle = "NEW GUN";
  std::string confirmationMessage = "It is yours, and in your hands.";
  engine::Ref<engine::Animator> anim;

  engine::Event<> OnModalClose;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  bool WantsUpdate() const override { return false; }

  void OpenModal(const GunConfig& gunConfig);
  void CloseModal();
  void SetGunStats();
  void OnUpgradeClick();
  void OnBuyClick();
  void AcquireGun();
  void PurchaseSuccessful(const std::string& productId);

  const GunConfig* Gun() const { return gunConfig; }
  bool IsOpen() const;

 private:
  void NotEnoughCoins();

  const GunConfig* gunConfig = nullptr;
  GunsService::Selector weaponType;
  engine::Subscription purchased_;
};

}  // namespace game
