/*
 * Plays one pretend advert at a time on the game clock. Show stores the advert and its callbacks,
 * Advance moves its time on, and Finish, reached from Advance or Close, clears it and reports the
 * close. The failure mode is looked up again at each decision, so a change applies to an advert
 * already running.
 */
#include <utility>

#include "engine/core/Log.hpp"
#include "services/Services.hpp"
#include "services/adverts/IAdvertService.hpp"

namespace services {

std::optional<AdvertFailure> ParseAdvertFailure(std::string_view text) {
  if (text == "none") return AdvertFailure::None;
  if (text == "no_fill") return AdvertFailure::NoFill;
  if (text == "load_error") return AdvertFailure::LoadError;
  if (text == "closed_early") return AdvertFailure::ClosedEarly;
  return std::nullopt;
}

AdvertFailure LocalAdvertService::Failure() const {
  // A mode set in code wins over the remote value, even when it is None.
  if (failure_) return *failure_;
  const auto value = Services::RemoteConfig().GetValue(kRemoteKey);
  // A missing or non-text value counts as no failure without a warning; only unknown text is
  // reported.
  if (!value || !value->is_string()) return AdvertFailure::None;
  if (auto parsed = ParseAdvertFailure(value->get<std::string>())) return *parsed;
  engine::Log::Warning("remote-config.json: \"" + std::string(kRemoteKey) +
                       "\" should be one of none, no_fill, load_error, closed_early");
  return AdvertFailure::None;
}

bool LocalAdvertService::IsInterstitialReady() const { return !shown_ && Failure() != AdvertFailure::NoFill; }
bool LocalAdvertService::IsRewardedReady() const { return !shown_ && Failure() != AdvertFailure::NoFill; }

bool LocalAdvertService::ShowInterstitial(std::string_view placement, std::function<void()> onClosed) {
  return Show(AdvertKind::Interstitial, placement, nullptr, std::move(onClosed));
}

bool LocalAdvertService::ShowRewarded(std::string_view placement, std::function<void()> onReward,
                                      std::function<void()> onClosed) {
  return Show(AdvertKind::Rewarded, placement, std::move(onReward), std::move(onClosed));
}

// On refusal neither callback is kept or run, so the caller must act on the false result.
// LoadError is refused here although the readiness checks still answer true, and ClosedEarly
// starts normally.
bool LocalAdvertService::Show(AdvertKind kind, std::string_view placement, std::function<void()> onReward,
                              std::function<void()> onClosed) {
  const AdvertFailure failure = Failure();
  if (shown_ || failure == AdvertFailure::NoFill || failure == AdvertFailure::LoadError) {
    engine::Log::Info("[ADS] no advert shown for " + std::string(placement));
    return false;
  }
  shown_ = ShownAdvert{kind, std::string(placement), kDurationSeconds, 0};
  onReward_ = std::move(onReward);
  onClosed_ = std::move(onClosed);
  ++shows_;
  engine::Log::Info("[ADS] showing " + std::string(placement));
  return true;
}

void LocalAdvertService::HideBanner() { engine::Log::Info("[ADS] banner hidden"); }

void LocalAdvertService::Load(AdvertKind kind) { ++loads_[static_cast<int>(kind)]; }

void LocalAdvertService::Advance(double seconds) {
  if (!shown_) return;
  shown_->elapsed += seconds;
  // With a duration of 5, the early close falls between 2.5 and 5 seconds elapsed. A single step
  // from 2 to 5 skips that window, and the advert counts as watched to its end.
  if (shown_->kind == AdvertKind::Rewarded && Failure() == AdvertFailure::ClosedEarly &&
      shown_->elapsed >= shown_->duration / 2 && !shown_->Finished()) {
    Finish();
    return;
  }
  if (!shown_->Finished()) return;
  // Paid at the end of the film, whether the player closes it now or later.
  if (auto onReward = std::exchange(onReward_, nullptr)) onReward();
  // The reward callback may have closed the advert, so shown_ is tested again. With the default
  // linger of 2 the advert closes itself at 7 seconds.
  if (shown_ && shown_->elapsed >= shown_->duration + linger_) Finish();
}

// Closing a rewarded advert before its end goes through Finish, which discards the unpaid reward.
bool LocalAdvertService::Close() {
  if (!shown_) return false;
  if (shown_->kind == AdvertKind::Interstitial && !shown_->Finished()) return false;
  Finish();
  return true;
}

void LocalAdvertService::Finish() {
  // Taken out first: the close callback may show the next advert.
  shown_.reset();
  onReward_ = nullptr;
  // Emptied before the call, so a callback stored by a new show is not overwritten or destroyed
  // while this one runs.
  if (auto onClosed = std::exchange(onClosed_, nullptr)) onClosed();
}

}  // namespace services
