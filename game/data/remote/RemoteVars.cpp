/*
 * Fills the shared static tuning values in two stages: local defaults first, then whatever the
 * remote configuration service supplies. FetchRemoteConfig calls EnsureDefaults, hands the
 * resulting values to the service as its defaults, and waits in turn for the set-defaults, fetch
 * and activate operations. Only then does ReadValues copy the activated values over the same
 * statics. Code that reads them before the routine gets that far sees the earlier values.
 */
#include "game/data/remote/RemoteVars.hpp"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/Log.hpp"
#include "game/core/DebugOptions.hpp"
#include "game/data/settings/Settings.hpp"
#include "services/Services.hpp"

namespace game {

namespace {

// Truncated toward zero and clamped into int; a non-number keeps the old value.
void ReadInt(const services::IRemoteConfigService& remote, const char* key, int& value) {
  // NaN has to be turned away here: it compares false with both limits below and would otherwise
  // reach the cast.
  auto d = remote.GetDouble(key);
  if (!d || std::isnan(*d)) return;
  // The range is checked in double because casting an out-of-range double to int is undefined. So
  // 3e9 becomes 2147483647, and -2.7 becomes -2.
  const double t = std::trunc(*d);
  if (t >= static_cast<double>(std::numeric_limits<int>::max())) {
    value = std::numeric_limits<int>::max();
  } else if (t <= static_cast<double>(std::numeric_limits<int>::min())) {
    value = std::numeric_limits<int>::min();
  } else {
    value = static_cast<int>(t);
  }
}
void ReadBool(const services::IRemoteConfigService& remote, const char* key, bool& value) {
  if (auto b = remote.GetBool(key)) value = *b;
}
void ReadString(const services::IRemoteConfigService& remote, const char* key, std::string& value,
                const std::string& missing) {
  // Unlike ReadInt and ReadBool this assigns even without a remote value, so the caller chooses
  // through `missing` what an absent text turns into.
  value = remote.GetString(key).value_or(missing);
}

template <class Op>
engine::detail::RoutineAwait Finished(const Op& op) {
  // The pointer is captured by copy, so the condition holds its own while the routine is
  // suspended. A null operation counts as finished.
  return engine::WaitUntil([op] { return !op || op->done(); });
}

}  // namespace

void RemoteVars::EnsureDefaults() {
  // Later calls return here, so defaults cannot overwrite values that a fetch has already brought
  // in.
  if (defaultsSet_) return;
  defaultsSet_ = true;
  HasBats = true;
  aimline = true;
  noadsIapDailySuggestions = 3;
  interstitialEnabled = DebugOptions::interstitialEnabled;
  interstitialLevelupTrigger = DebugOptions::interstitialLevelupTrigger;
  rvCooldownReset = DebugOptions::rvCooldownReset;
  balanceType = DebugOptions::difficulty;
  // Without a Settings instance these four numbers keep what they had.
  if (Settings* settings = Settings::Instance()) {
    interstitialStartingLevel = settings->InitialStageInterstitial();
    interstitialCooldownTimer = settings->InterstitialCooldown();
    interstitialCooldownStage = settings->InterstitialCooldownStage();
    iapInterstitialTimerIncrease = settings->IapInterstitialTimerIncrease();
  }
}

// Clearing defaultsSet_ lets the next EnsureDefaults write again. The four interstitial numbers
// are reset here as well, because EnsureDefaults leaves them alone when there is no Settings
// instance.
void RemoteVars::ResetForNewRun() {
  defaultsSet_ = false;
  valSetted = false;
  experimentName_.clear();
  experimentVariant_.clear();
  HasBats = true;
  interstitialStartingLevel = interstitialCooldownTimer = interstitialCooldownStage = 0;
  iapInterstitialTimerIncrease = 60;
}

void RemoteVars::ReadValues(const services::IRemoteConfigService& remote) {
  ReadBool(remote, HAS_BATS, HasBats);
  ReadBool(remote, INTERSTITIAL_ENABLED, interstitialEnabled);
  ReadBool(remote, INTERSTITIAL_LEVELUP_TRIGGER, interstitialLevelupTrigger);
  ReadBool(remote, RV_COOLDOWN_RESET, rvCooldownReset);
  ReadInt(remote, INSTERSTITIAL_STARTING_LEVEL, interstitialStartingLevel);
  ReadInt(remote, INTERSTITIAL_COOLDOWN_TIMER, interstitialCooldownTimer);
  ReadInt(remote, INTERSTITIAL_COOLDOWN_STAGE, interstitialCooldownStage);
  ReadInt(remote, IAP_INTERSTITIAL_TIMER_INCREASE, iapInterstitialTimerIncrease);
  ReadInt(remote, NOADS_IAP_DAILY_SUGGESTIONS, noadsIapDailySuggestions);
  // An absent balance type keeps the present one, whereas the two experiment texts take a fixed
  // fallback instead of keeping an earlier run's text.
  ReadString(remote, BALANCE_TYPE, balanceType, balanceType);
  ReadString(remote, "experiment_name", experimentName_, "");
  ReadString(remote, "experiment_variant", experimentVariant_, "");
  ReadBool(remote, AIM_ACTIVE, aimline);
}

engine::Routine RemoteVars::FetchRemoteConfig() {
  EnsureDefaults();
  // Uses the same key constants as ReadValues, so a new tunable value needs an entry in both
  // places.
  nlohmann::ordered_json defaults;
  defaults[HAS_BATS] = HasBats;
  defaults[INTERSTITIAL_ENABLED] = interstitialEnabled;
  defaults[INTERSTITIAL_LEVELUP_TRIGGER] = interstitialLevelupTrigger;
  defaults[RV_COOLDOWN_RESET] = rvCooldownReset;
  defaults[INSTERSTITIAL_STARTING_LEVEL] = interstitialStartingLevel;
  defaults[INTERSTITIAL_COOLDOWN_TIMER] = interstitialCooldownTimer;
  defaults[INTERSTITIAL_COOLDOWN_STAGE] = interstitialCooldownStage;
  defaults[IAP_INTERSTITIAL_TIMER_INCREASE] = iapInterstitialTimerIncrease;
  defaults[BALANCE_TYPE] = balanceType;
  defaults[AIM_ACTIVE] = aimline;
  defaults[NOADS_IAP_DAILY_SUGGESTIONS] = noadsIapDailySuggestions;

  // Obtained outside the try block, so an exception thrown here reaches whoever awaits the
  // routine.
  services::IRemoteConfigService& remote = services::Services::RemoteConfig();
  // From here on a failure is swallowed: what was read stays, the rest keeps its value.
  try {
    services::OperationPtr op = remote.SetDefaults(nlohmann::json(defaults));
    {
      auto wait = Finished(op);  // named: temporaries in a co_await expression are unsafe here
      co_await wait;
    }
    op = remote.Fetch(0);
    {
      auto wait = Finished(op);  // named: temporaries in a co_await expression are unsafe here
      co_await wait;
    }
    // The service status and the operation must both report success; with a null operation the
    // status decides alone. Leaving here skips activation and reading, so the values stay as they
    // were.
    if (remote.LastFetchStatus() != services::FetchStatus::Success || (op && !op->succeeded())) co_return;
    op = remote.Activate();
    {
      auto wait = Finished(op);  // named: temporaries in a co_await expression are unsafe here
      co_await wait;
    }
    valSetted = true;
    ReadValues(remote);
  } catch (const std::exception&) {
  }
}

}  // namespace game
