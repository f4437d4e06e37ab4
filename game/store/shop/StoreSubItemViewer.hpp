#pragma once

#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Object.hpp"
#include "engine/data/TemplateRef.hpp"
#include "game/store/shop/Store.hpp"

namespace engine {
class Animator;
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class UIParentStoreItem;

// One shop entry on screen: its title, amount, icon and price, and the button that sells it —
// from the wallet for coins or gems, by the free-reward rules for an advert price, through the
// platform's store for money.
class StoreSubItemViewer : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> title;
  engine::Ref<engine::Text> description;
  engine::Ref<engine::Text> price;
  // Optional: what a bundle holds, the entry's description.
  engine::Ref<engine::Text> contents;
  engine::Ref<engine::Image> iconImage;
  engine::Ref<engine::Button> btnAcquire;
  float timeToDisableButton = 0.5f;
  engine::Ref<engine::Animator> acquireAnimator;
  engine::Ref<engine::GameObject> notification;
  engine::TemplateRef notEnoughtCurrencyPopup;
  engine::Ref<UIParentStoreItem> MyContent;
  StoreSubItem storeSubItemRef;
  float buttonBuffer = 0;

  // The title as shown, lower-cased, blanks turned into "_".
  std::string Id() const;
  const StoreSubItem& StoreSubItemRef() const { return storeSubItemRef; }
  engine::Button* BtnAcquire() const { return btnAcquire.Get(); }

  void Init(const StoreSubItem& entry);
  void AttPrice();
  void Acquire();
  void BuyItem();
  void BuyItemWithRV();
  // Buys a Cash entry through the platform's store; the shop grants it once the store completes.
  void BuyWithMoney();
  std::string GetRVInfo();
  void ValidateRV();
  void InitialiseIAPButton();
  void AddGems(int quantity = 1);
  void TrackingEvent();

  void Start() override;
  void Update() override;

 private:
  bool IsCoinEntry() const { return storeSubItemRef.currencyTypeGranted == CurrencyType::Coins; }
  void GrantFree(bool byAdvert);
  static void GrantEntry(const StoreSubItem& entry, bool byAdvert);
  void NotEnoughCurrency();
};

// The price label of one store product.
class UIStoreIAPItem : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> txtCost;
  std::string productID;
  void Start() override;
  bool WantsUpdate() const override { return false; }
};

// The countdown to the next free-reward window; a window found over starts the next one.
class UIStoreRemainingTime : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> txtTime;
  void Update() override;
};

}  // namespace game
