/*
 * Keeps the store's counters, day texts and one-time flags, and moves them to and from a DataTable
 * through the field list in Records.cpp. The tutorial's completion is not among the loaded values:
 * it is asked of the referenced Onboarding asset each time.
 */
#pragma once

#include <string>

#include "engine/data/AssetRef.hpp"
#include "engine/data/FieldReader.hpp"
#include "game/data/onboarding/Onboarding.hpp"
#include "game/data/save/ProgressData.hpp"

namespace game {

// The store's free-reward bookkeeping, "store".
class StoreData : public ProgressData {
 public:
  static constexpr const char* WATCHED_COINS_KEY = "watchedCoins";
  static constexpr const char* WATCHED_GEMS_KEY = "watchedGems";
  static constexpr const char* STORE_OPENED_KEY = "storeOpened";
  // Appears in the base table only; storeOnboardingCompleted() doesn't look at it.
  static constexpr const char* STORE_ONBOARDING_COMPLETED_KEY = "storeOnboardingCompleted";
  static constexpr const char* STORE_REVIEW_COMPLETED_KEY = "storeReviewCompleted";
  static constexpr const char* STARTER_PACK_PURCHASED_KEY = "starterPackPurchased";
  static constexpr const char* STARTER_PACK_BAZOOKA_PURCHASED_KEY = "starterPackBazookaPurchased";
  static constexpr const char* WATCHED_DAY_KEY = "watchedDay";
  static constexpr const char* WATCHED_CHAINED_KEY = "watchedChained";
  static constexpr const char* WATCHED_CHAINED_DAY_KEY = "watchedChainedDay";

  // An asset reference declared in COILFIRE_FIELDS, not a save value, so LoadData leaves it alone.
  engine::AssetRef<Onboarding> storeOnboard;
  int watchedCoins = 0;
  int watchedGems = 0;
  int watchedChained = 0;
  bool storeOpened = false;
  bool storeReviewCompleted = false;
  bool starterPackPurchased = false;
  bool starterPackBazookaPurchased = false;
  // Both day texts are loaded and saved verbatim, without a check that they hold a date.
  std::string watchedDay;
  std::string watchedChainedDay;
  COILFIRE_FIELDS(StoreData, storeOnboard)

  // The store tutorial's completion flag (false without a tutorial asset).
  bool storeOnboardingCompleted() const { return storeOnboard && storeOnboard->IsCompleted(); }

  std::string DataKey() const override { return "store"; }
  DataTable GetBaseData() const override;
  DataTable GetCurrentData() const override;
  void LoadData(const DataTable& table) override;
};

}  // namespace game
