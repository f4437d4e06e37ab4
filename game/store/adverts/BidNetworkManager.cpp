/*
 * Places one bid for each kind of video advert ahead of its first load, and keeps the outcome as
 * text parameters for that kind. The two public requests choose the kind and slot; each path ends
 * in the shared advert service's Load. All state is static, so it lasts for the whole run unless
 * ResetForTests clears it.
 */
#include "game/store/adverts/BidNetworkManager.hpp"

#include <utility>

#include "engine/core/Log.hpp"
#include "services/Services.hpp"

namespace game {

namespace {
#ifdef NDEBUG
constexpr bool kDevelopmentBuild = false;
#else
constexpr bool kDevelopmentBuild = true;
#endif
}  // namespace

void BidNetworkManager::Init() {
  initialized_ = true;
  testMode_ = kDevelopmentBuild;
  logging_ = kDevelopmentBuild;
  engine::Log::Info("second advert network: initialised for ", BID_NETWORK_APP_ID,
                    testMode_ ? " (test mode and logging on)" : "");
}

void BidNetworkManager::RequestInterstitialVideo() {
  // The exchange reads the flag and clears it in one step: the first call sees true and goes on to
  // bid, later calls see false and only load.
  if (!std::exchange(isFirstVideoInterstitialRequest, false)) {
    services::Services::Adverts().Load(services::AdvertKind::Interstitial);
    return;
  }
  Request(services::AdvertKind::Interstitial, INT_SLOT_ID);
}

void BidNetworkManager::RequestRewardedVideo() {
  if (!std::exchange(isFirstRewardedVideoRequest, false)) {
    services::Services::Adverts().Load(services::AdvertKind::Rewarded);
    return;
  }
  Request(services::AdvertKind::Rewarded, RV_SLOT_ID);
}

void BidNetworkManager::Request(services::AdvertKind kind, const char* slot) {
  // The local network answers a 320 x 480 video bid at once; with the mediation failing to load,
  // the bid fails too, and the mediation loads anyway.
  auto& extras = extras_[static_cast<int>(kind)];
  // The cast gives null for any other implementation of the service; the bid then counts as
  // placed.
  auto* local = dynamic_cast<services::LocalAdvertService*>(&services::Services::Adverts());
  const bool failed = local && local->Failure() == services::AdvertFailure::LoadError;
  if (failed)
    extras["bid_ad_error"] = std::string("no bid for slot ") + slot;
  else
    extras["bid_ad_response"] = std::string("bid 320x480 for slot ") + slot;
  if (logging_) engine::Log::Info("second advert network: bid for ", slot, failed ? " failed" : " placed");
  services::Services::Adverts().Load(kind);
}

const std::map<std::string, std::string>& BidNetworkManager::Extras(services::AdvertKind kind) {
  // Empty until the first bid for this kind. The reference is to the live map, so its contents
  // change with later bids and resets.
  return extras_[static_cast<int>(kind)];
}

void BidNetworkManager::ResetForTests() {
  // Makes the next request of each kind bid again; the initialised, test and logging flags keep
  // their values.
  isFirstVideoInterstitialRequest = true;
  isFirstRewardedVideoRequest = true;
  extras_[0].clear();
  extras_[1].clear();
}

}  // namespace game
