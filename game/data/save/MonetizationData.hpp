/*
 * Declares a save record of advert counters, flags and cooldown texts. The no-ads offer's cooldown
 * can also be read and set as a date, which spares callers its text form.
 */
#pragma once

#include <chrono>
#include <string>

#include "game/data/save/ProgressData.hpp"

namespace game {

// The advert bookkeeping, "monetization".
class MonetizationData : public ProgressData {
 public:
  // Keep the mixed spellings of these keys: stored tables are matched by exact key, so a renamed
  // one would no longer find its old value and would load the base value instead.
  static constexpr const char* IS_COOLDOWN_KEY = "is_cooldown";
  static constexpr const char* REWARDED_WATCHED_TIMES_KEY = "RewardedWatchedTimes";
  static constexpr const char* ADS_PRESENTED_KEY = "adsPresented";
  static constexpr const char* STAGES_PLAYED_KEY = "stages_played";
  static constexpr const char* IS_REMOVED_KEY = "is_removed";
  static constexpr const char* NOADS_OFFER_COOLDOWN = "is_offer_cooldown";
  static constexpr const char* IS_WATCHED_TIMES = "is_watched_times";
  static constexpr const char* ADS_SUBSCRIPTION_KEY = "adsSubscription";

  std::string InterstitialSavedCooldown;
  bool NoAdsAcquired = false;
  bool ISPresented = false;
  int RewardedWatchedTimes = 0;
  int stagesPlayed = 0;
  std::string noAdsOfferCooldown;
  int ISWatchedTimes = 0;

  // The no-ads offer's cooldown end; the earliest date when the text is no date.
  std::chrono::sys_seconds NoAdsOfferCooldownDate() const;
  void SetNoAdsOfferCooldownDate(std::chrono::sys_seconds date);

  std::string DataKey() const override { return "monetization"; }
  DataTable GetBaseData() const override;
  DataTable GetCurrentData() const override;
  void LoadData(const DataTable& table) override;
};

}  // namespace game
