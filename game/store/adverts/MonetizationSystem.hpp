#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <string>

#include "game/data/save/MonetizationData.hpp"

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

// The one place that decides whether an advert may show, and shows it. The interstitial's cooldown
// and the advert counters live in the saved "monetization" record.
class MonetizationSystem {
 public:
  using AdditionalData = std::map<std::string, std::string>;

  static MonetizationData* Progress();
  static bool HasRV();
  static bool ISEnabled() { return true; }
  static bool ISStageReached();
  static bool ISInteractionEnabled() { return ISStageReached(); }
  static bool CheckISCooldown();
  static bool CheckISStageCooldown();
  static bool ISReadyToPlay() { return CheckISCooldown() && CheckISStageCooldown(); }
  static bool CanShowInterstitial();
  static bool ShowInterstitial(const std::string& placement, std::function<void()> onClosed,
                               const AdditionalData& additionalData = {});
  static void UpdateInterstitial(bool iapIncreaseTimer);
  // `callback` runs once when the advert pays, however often the adverts report its end.
  static bool ShowRV(RVPlacement placement, std::function<void()> callback, std::function<void()> onClosed = nullptr);
  // "ad_start" and "ad_complete" of a rewarded advert at `placement`, for the saved stage level, with
  // the granted currency's name when it pays one.
  static void ReportRVStart(RVPlacement placement, const std::string& currencyType = "");
  static void ReportRVComplete(RVPlacement placement, const std::string& currencyType = "");
  static void PurchaseNOAds();
  static void HideBanner();

  // The saved cooldown end; nothing when it is empty or no readable date (counted as no cooldown).
  static std::optional<std::chrono::sys_seconds> SavedCooldown();

  static inline std::function<void()> OnNoADSPurchased;
  // The "No ads available." message: the screens hang the popup on it.
  static inline std::function<void(const std::string& message, const std::string& title)> OnNoAdsAvailable;
};

}  // namespace game
