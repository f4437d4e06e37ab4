#pragma once

#include <string>

#include "engine/core/Event.hpp"

namespace game {

// What the menu's screens ask of the shop. The shop's StoreManager fills it in when the game is
// linked together: the screens and the store do not include each other. Without it nothing can
// be claimed and nothing bought.
class StoreLink {
 public:
  // Raised with the product identifier once the shop has granted and saved it.
  static inline engine::Event<const std::string&> OnPurchaseSuccessful;
  // Raised once the store knows its products' prices (price texts can be written).
  static inline engine::Event<> OnPricesKnown;

  // Raised once the no-ads purchase is saved.
  static inline engine::Event<> OnNoADSPurchased;

  static inline bool (*canClaimFreeWithoutRV)() = nullptr;
  static inline bool (*adsInteractionEnabled)() = nullptr;
  static inline bool (*purchaseWithMoney)(const std::string& productId) = nullptr;
  static inline int (*freeCoinsClaimed)() = nullptr;
  static inline void (*setScrollVertical)(bool vertical) = nullptr;

  // A free coin or ladder claim of the shop needs no advert (the shop tab's red dot).
  static bool CanClaimFreeWithoutRV() { return canClaimFreeWithoutRV && canClaimFreeWithoutRV(); }
  // Adverts have started for this player (the no-ads offer is shown from then on).
  static bool AdsInteractionEnabled() { return adsInteractionEnabled && adsInteractionEnabled(); }
  // Free coins claimed in the shop's current window; -1 without a shop in the scene.
  static int FreeCoinsClaimed() { return freeCoinsClaimed ? freeCoinsClaimed() : -1; }
  // Whether the shop's list scrolls up and down (a tutorial holds it still).
  static void SetScrollVertical(bool vertical) {
    if (setScrollVertical) setScrollVertical(vertical);
  }
  // Starts the platform store's purchase of the product; the shop grants it once the store
  // completes. False when no purchase could start.
  static bool PurchaseWithMoney(const std::string& productId) {
    return purchaseWithMoney && purchaseWithMoney(productId);
  }
};

}  // namespace game
