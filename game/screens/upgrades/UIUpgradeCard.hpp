#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"
#include "game/data/economy/UpgradesService.hpp"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

class KeyEventTrigger;
class UINavigationBar;
class UIUpgradeStep;

// A step's normal card: the upgrade's name and icon, the next step's price and the button that
// buys the next step of the ladder, whichever card it stands on.
class UIUpgradeCard : public engine::Behaviour {
 public:
  static constexpr const char* LOCKED_STATE = "locked";
  static constexpr const char* NORMAL_STATE = "normal";
  static constexpr const char* BOUGHT_STATE = "bought";

  std::vector<engine::Ref<engine::Text>> costsText;
  std::vector<engine::Ref<engine::Text>> titlesText;
  std::vector<engine::Ref<engine::Image>> upgradesIcon;
  // The editor's feedback sequences: a key fired on the card's trigger; empty plays nothing.
  std::string transitionUnlocking;
  std::string transitionPurchased;
  engine::Ref<engine::Button> purchaseBtn;
  std::optional<engine::Color> standardTxtColor;

  // Raised with the owning step's index after every press of a normal card's purchase button.
  static inline engine::Event<int> OnUpgradePurchased;

  void Awake() override;
  bool WantsUpdate() const override { return false; }

  virtual void Setup(const UpgradesService::UpgradeStepStats& stats, const UpgradesConfigs::UpgradeModel* model,
                     UIUpgradeStep& upgradeStep);
  virtual void OnPurchaseClick();
  void TriggerState(const std::string& key);
  void UnlockCard();

  const UpgradesService::UpgradeStepStats& Stats() const { return stats; }
  engine::Button* PurchaseBtn() const { return purchaseBtn.Get(); }

 protected:
  void SetCost();
  void PlayFeedback(const std::string& key);
  engine::Routine FailFlash();

  UpgradesService::UpgradeStepStats stats;
  engine::Ref<KeyEventTrigger> keyEventTrigger;
  engine::Ref<UINavigationBar> uINavigationBar;
  engine::Ref<UIUpgradeStep> upgradeStep;
};

// A step's premium card: its upgrade is granted by watching a rewarded advert, once, and only
// when the stage level has reached the step.
class UIUpgradeCardPremium : public UIUpgradeCard {
 public:
  static constexpr const char* PURCHASE_DESCRIPTION = "upgrade_premium_purchased";
  engine::Ref<engine::Button> purchaseButtonRV;

  void Setup(const UpgradesService::UpgradeStepStats& stats, const UpgradesConfigs::UpgradeModel* model,
             UIUpgradeStep& upgradeStep) override;
  void OnPurchaseClick() override;
  // Whether a press now would show the advert: the tutorial is done, the step's stage is
  // reached and its premium upgrade is not owned yet.
  bool CanGrant() const;
};

}  // namespace game
