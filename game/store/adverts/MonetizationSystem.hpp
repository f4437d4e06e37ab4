#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <string>

#include "engine/core/Event.hpp"
#include "game/core/Adverts.hpp"
#include "game/core/StoreLink.hpp"
#include "game/data/save/MonetizationData.hpp"

namespace game {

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
  static void PurchaseNOAds();
  static void HideBanner();

  // The saved cooldown end; nothing when it is empty or no readable date (counted as no cooldown).
  static std::optional<std::chrono::sys_seconds> SavedCooldown();

  // Raised once the no-ads purchase is saved.
  static inline engine::Event<>& OnNoADSPurchased = StoreLink::OnNoADSPurchased;
  // The "No ads available." message: the screens hang the popup on it.
  static inline std::function<void(const std::string& message, const std::string& title)> OnNoAdsAvailable;
};

}  // namespace game
