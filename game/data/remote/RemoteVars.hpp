#pragma once

#include <string>

#include "engine/core/Routine.hpp"

namespace services {
class IRemoteConfigService;
}

namespace game {

// The remote configuration values with their built-in defaults, fetched once during start-up and
// read directly by many parts of the game. Nothing is stored on the device.
class RemoteVars {
 public:
  static constexpr const char* HAS_BATS = "has_bats";
  static constexpr const char* INTERSTITIAL_ENABLED = "interstitial_enabled";
  static constexpr const char* INTERSTITIAL_LEVELUP_TRIGGER = "interstitial_levelup_trigger";
  static constexpr const char* RV_COOLDOWN_RESET = "rv_cooldown_reset";
  static constexpr const char* INSTERSTITIAL_STARTING_LEVEL = "interstitial_starting_level";
  static constexpr const char* INTERSTITIAL_COOLDOWN_TIMER = "interstitial_cooldown_timer";
  static constexpr const char* INTERSTITIAL_COOLDOWN_STAGE = "interstitial_cooldown_stage";
  static constexpr const char* IAP_INTERSTITIAL_TIMER_INCREASE = "iap_interstitial_timer_increase";
  static constexpr const char* BALANCE_TYPE = "balance_type";
  static constexpr const char* AIM_ACTIVE = "aim_active";
  static constexpr const char* NOADS_IAP_DAILY_SUGGESTIONS = "noads_iap_daily_suggestions";

  static inline bool HasBats = true;
  static inline bool interstitialEnabled = false;
  static inline bool interstitialLevelupTrigger = true;
  static inline bool rvCooldownReset = true;
  static inline int interstitialStartingLevel = 0;
  static inline int interstitialCooldownTimer = 0;
  static inline int interstitialCooldownStage = 0;
  static inline int iapInterstitialTimerIncrease = 60;
  static inline std::string balanceType = "standard";
  static inline bool aimline = true;
  static inline int noadsIapDailySuggestions = 3;
  // True once remote values were activated in this run.
  static inline bool valSetted = false;

  static const std::string& ExperimentName() { return experimentName_; }
  static const std::string& ExperimentVariant() { return experimentVariant_; }

  // Sets the defaults on first use: the debug options' defaults and the Settings asset's
  // interstitial numbers. Every read of the values should come after it; FetchRemoteConfig calls it.
  static void EnsureDefaults();
  // Back to "not yet used" (a fresh run in tests).
  static void ResetForNewRun();

  // Fetches, activates and reads the remote values (a frame-loop routine; await it with
  // Nested(...)). Failures after the service is in hand are swallowed: the values keep what they
  // had and the caller goes on.
  static engine::Routine FetchRemoteConfig();
  // Takes every value the activated configuration has; a value of the wrong kind keeps the old one.
  static void ReadValues(const services::IRemoteConfigService& remote);

 private:
  static inline std::string experimentName_;
  static inline std::string experimentVariant_;
  static inline bool defaultsSet_ = false;
};

}  // namespace game
