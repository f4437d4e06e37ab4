/*
 * Puts every advert request through the game's own conditions before it reaches the advert
 * service. An interstitial needs a loaded advert, a high enough stage, a cooldown that is over,
 * enough stages played and no no-ads purchase; a rewarded advert needs only to be ready. The
 * cooldown, counters and purchase live in the record that Progress returns, which may be null, and
 * each method that changes it saves at once. Limits come from RemoteVars, whose defaults are
 * ensured before they are read.
 */
#include "game/store/adverts/MonetizationSystem.hpp"

#include <memory>

#include "engine/core/Log.hpp"
#include "engine/platform/Culture.hpp"
#include "game/data/analytics/ParamEventsAdapt.hpp"
#include "game/data/remote/RemoteVars.hpp"
#include "game/data/save/ProgressService.hpp"
#include "game/stage/GameManager.hpp"
#include "game/stage/StagesProgression.hpp"
#include "game/store/adverts/BidNetworkManager.hpp"
#include "services/Services.hpp"

namespace game {

namespace {
std::string NowText() { return engine::Culture::FormatDate(engine::Culture::Now()); }

// The screens reach the rules through AdvertRules.
[[maybe_unused]] const bool rulesInstalled = [] {
  AdvertRules::hasRV = &MonetizationSystem::HasRV;
  AdvertRules::showRV = [](RVPlacement placement, std::function<void()> onReward, std::function<void()> onClosed) {
    return MonetizationSystem::ShowRV(placement, std::move(onReward), std::move(onClosed));
  };
  AdvertRules::canShowInterstitial = &MonetizationSystem::CanShowInterstitial;
  // Wrapped because ShowInterstitial has a third, defaulted parameter, and a plain function
  // pointer would not carry the default.
  AdvertRules::showInterstitial = [](const std::string& placement, std::function<void()> onClosed) {
    return MonetizationSystem::ShowInterstitial(placement, std::move(onClosed));
  };
  AdvertRules::updateInterstitial = &MonetizationSystem::UpdateInterstitial;
  AdvertRules::hideBanner = &MonetizationSystem::HideBanner;
  return true;
}();
}  // namespace

MonetizationData* MonetizationSystem::Progress() { return ProgressService::GetProgress<MonetizationData>(); }

// The no-ads purchase is not consulted, so rewarded adverts stay available after it.
bool MonetizationSystem::HasRV() { return services::Services::Adverts().IsRewardedReady(); }

bool MonetizationSystem::ISStageReached() {
  RemoteVars::EnsureDefaults();
  // The limit is lowered by one before the comparison: a starting level of 3 passes from a current
  // level of 2.
  return StagesProgression::CurrentStageLevel() >= RemoteVars::interstitialStartingLevel - 1;
}

std::optional<std::chrono::sys_seconds> MonetizationSystem::SavedCooldown() {
  const MonetizationData* data = Progress();
  if (!data || data->InterstitialSavedCooldown.empty()) return std::nullopt;
  return engine::Culture::ParseDate(data->InterstitialSavedCooldown);
}

bool MonetizationSystem::CheckISCooldown() {
  const auto end = SavedCooldown();
  // No saved end counts as a cooldown that is over, and the very second of the end already passes.
  return !end || engine::Culture::Now() >= *end;
}

bool MonetizationSystem::CheckISStageCooldown() {
  RemoteVars::EnsureDefaults();
  const MonetizationData* data = Progress();
  // Without a record this fails, unlike the time check, which passes when nothing is saved.
  return data && data->stagesPlayed >= RemoteVars::interstitialCooldownStage;
}

bool MonetizationSystem::CanShowInterstitial() {
  engine::Log::Info("[INTERSTITIAL] CanShowInterstitial start");
  if (!services::Services::Adverts().IsInterstitialReady()) return false;
  engine::Log::Info("[INTERSTITIAL] VrokAds.IsInterstitialReady ok");
  engine::Log::Info("[INTERSTITIAL] ISEnabled: ", ISEnabled() ? "True" : "False");
  if (!ISStageReached()) return false;
  engine::Log::Info("[INTERSTITIAL] ISStageReached: True");
  const MonetizationData* data = Progress();
  const bool ready = ISReadyToPlay();
  engine::Log::Info("[INTERSTITIAL] ISReadyToPlay: ", ready ? "True" : "False",
                    " - Saved: ", data ? data->InterstitialSavedCooldown : std::string(), " Now: ", NowText());
  // A missing record refuses the advert, as the purchase cannot then be ruled out.
  return ready && data && !data->NoAdsAcquired;
}

bool MonetizationSystem::ShowInterstitial(const std::string& placement, std::function<void()> onClosed,
                                          const AdditionalData& /*additionalData*/) {
  // On this refusal `onClosed` is not called, so the caller must carry on by itself when it gets
  // false.
  if (!CanShowInterstitial()) return false;
  BidNetworkManager::RequestInterstitialVideo();
  const bool shown = services::Services::Adverts().ShowInterstitial(placement, std::move(onClosed));
  // A refused show still starts the stage count again.
  if (MonetizationData* data = Progress()) data->stagesPlayed = 0;
  ProgressService::SaveAllProgress();
  return shown;
}

void MonetizationSystem::UpdateInterstitial(bool iapIncreaseTimer) {
  MonetizationData* data = Progress();
  if (!data) return;
  RemoteVars::EnsureDefaults();
  const auto now = engine::Culture::Now();
  // An unreadable text counts as none and is rewritten here; a cooldown over counts from now.
  const auto saved = SavedCooldown();
  // A cooldown still running is extended from its end, not from now. With 60 seconds to add at
  // 12:00:00, a saved end of 12:05:00 becomes 12:06:00, while one of 11:00:00 becomes 12:01:00.
  const auto start = saved && !(*saved < now) ? *saved : now;
  const int seconds =
      iapIncreaseTimer ? RemoteVars::iapInterstitialTimerIncrease : RemoteVars::interstitialCooldownTimer;
  data->InterstitialSavedCooldown = engine::Culture::FormatDate(start + std::chrono::seconds(seconds));
  ProgressService::SaveAllProgress();
}

bool MonetizationSystem::ShowRV(RVPlacement placement, std::function<void()> callback, std::function<void()> onClosed) {
  auto& adverts = services::Services::Adverts();
  if (!adverts.IsRewardedReady()) {
    engine::Log::Info("[RV] no rewarded advert for ", PlacementName(placement));
    // The hook may be unset. It is called only when no advert is ready, not when the service turns
    // the show down further on.
    if (OnNoAdsAvailable) OnNoAdsAvailable("No ads available.", "TOO BAD");
    return false;
  }
  BidNetworkManager::RequestRewardedVideo();
  // The reward is paid once per advert, whatever the adverts report twice or out of order.
  auto paid = std::make_shared<bool>(false);
  auto pay = [paid, callback = std::move(callback)] {
    // The flag is set before the call, so a second report that arrives while the callback is still
    // running does not pay again.
    if (*paid || !callback) return;
    *paid = true;
    callback();
  };
  auto closed = std::make_shared<bool>(false);
  auto close = [closed, onClosed = std::move(onClosed)] {
    if (*closed || !onClosed) return;
    *closed = true;
    onClosed();
  };
  // If the service refuses, the cooldown and the watched count stay as they were.
  if (!adverts.ShowRewarded(PlacementName(placement), std::move(pay), std::move(close))) return false;
  RemoteVars::EnsureDefaults();
  // With this setting off the advert still counts as shown, but the cooldown, the watched count
  // and its analytics report are all skipped.
  if (!RemoteVars::rvCooldownReset) return true;
  UpdateInterstitial(false);
  if (MonetizationData* data = Progress()) {
    data->RewardedWatchedTimes += 1;
    ProgressService::SaveAllProgress();
    ParamEventsAdapt::RewardVideoCollect();
  }
  return true;
}

void MonetizationSystem::PurchaseNOAds() {
  if (MonetizationData* data = Progress()) data->NoAdsAcquired = true;
  // Saved before the event is raised, so listeners run with the purchase already stored.
  ProgressService::SaveAllProgress();
  OnNoADSPurchased.Raise();
}

void MonetizationSystem::HideBanner() { services::Services::Adverts().HideBanner(); }

}  // namespace game
