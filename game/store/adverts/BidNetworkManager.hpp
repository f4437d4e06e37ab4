#pragma once

#include <map>
#include <string>

#include "services/adverts/IAdvertService.hpp"

namespace game {

// Lets the second advert network bid for the interstitial and rewarded slots before the mediation
// loads them. Each slot is bid for once per run of the application; later requests only reload.
class BidNetworkManager {
 public:
  // Configuration of the game's account with the second network.
  static constexpr const char* BID_NETWORK_APP_ID = "5c1e3f0a-7b2d-4e8a-9f61-2d4b8c7a1e30";
  static constexpr const char* INT_SLOT_ID = "a3f8c2d1-4e5b-46a7-8c9d-0e1f2a3b4c5d";
  static constexpr const char* RV_SLOT_ID = "b7e6d5c4-3b2a-4190-8f7e-6d5c4b3a2918";
  static constexpr const char* BANNER_SLOT_ID = "c9d8e7f6-a5b4-4c3d-9e2f-1a0b9c8d7e6f";

  // Initialises the network; its test mode and logging are on only in development builds.
  static void Init();
  static bool initialized() { return initialized_; }
  static bool TestMode() { return testMode_; }
  static bool Logging() { return logging_; }

  static void RequestInterstitialVideo();
  static void RequestRewardedVideo();

  // The local extra parameters handed to a mediation unit ("bid_ad_response" or "bid_ad_error").
  static const std::map<std::string, std::string>& Extras(services::AdvertKind kind);
  // A fresh application run (tests).
  static void ResetForTests();

  static inline bool isFirstVideoInterstitialRequest = true;
  static inline bool isFirstRewardedVideoRequest = true;

 private:
  static void Request(services::AdvertKind kind, const char* slot);

  static inline bool initialized_ = false;
  static inline bool testMode_ = false;
  static inline bool logging_ = false;
  static inline std::map<std::string, std::string> extras_[2];
};

}  // namespace game
