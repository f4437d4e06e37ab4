#pragma once

#include <functional>
#include <string>

namespace game {

// The rewarded placements; the member's name is the placement handed to the adverts.
enum class RVPlacement : int {
  RV_PerkGetAll = 0,
  RV_HealthRecover = 1,
  RV_Revive = 2,
  RV_PerkReroll = 3,
  RV_ShopCoins = 4,
  RV_ShopGems = 5,
  RV_StartingPerk = 6,
  RV_EndOfRunDoubleCoins = 7,
  RV_PerkFromChest = 8,
  RV_RentAHelper = 9,
  RV_UpgradePremium = 10,
  RV_Barricade = 11,
  RV_AirStrike = 12,
};

const char* PlacementName(RVPlacement placement);

// The advert rules as the screens ask for them. The rules are the store's MonetizationSystem,
// which installs itself here when the game is linked together: the screens and the store do not
// include each other. Without it every advert answers "not shown".
class AdvertRules {
 public:
  using ShowRVFn = bool (*)(RVPlacement, std::function<void()> onReward, std::function<void()> onClosed);
  using ShowInterstitialFn = bool (*)(const std::string& placement, std::function<void()> onClosed);
  // Plain function pointers, set from a static initialiser, so constant-initialised themselves.
  static inline bool (*hasRV)() = nullptr;
  static inline ShowRVFn showRV = nullptr;
  static inline bool (*canShowInterstitial)() = nullptr;
  static inline ShowInterstitialFn showInterstitial = nullptr;
  static inline void (*updateInterstitial)(bool iapIncreaseTimer) = nullptr;
  static inline void (*hideBanner)() = nullptr;

  static bool HasRV() { return hasRV && hasRV(); }
  // `onReward` runs once when the advert pays; false (and neither callback) when none was shown.
  static bool ShowRV(RVPlacement placement, std::function<void()> onReward, std::function<void()> onClosed = nullptr) {
    return showRV && showRV(placement, std::move(onReward), std::move(onClosed));
  }
  static bool CanShowInterstitial() { return canShowInterstitial && canShowInterstitial(); }
  static bool ShowInterstitial(const std::string& placement, std::function<void()> onClosed) {
    return showInterstitial && showInterstitial(placement, std::move(onClosed));
  }
  static void UpdateInterstitial(bool iapIncreaseTimer) {
    if (updateInterstitial) updateInterstitial(iapIncreaseTimer);
  }
  static void HideBanner() {
    if (hideBanner) hideBanner();
  }
};

}  // namespace game
