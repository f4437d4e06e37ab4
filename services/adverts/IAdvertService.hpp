#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace services {

enum class AdvertKind { Interstitial = 0, Rewarded = 1 };

// How the next adverts go, for tests and for "remote-config.json": "none" shows them,
// "no_fill" has none ready, "load_error" refuses the show, "closed_early" closes a rewarded
// advert before its end (no reward).
enum class AdvertFailure { None = 0, NoFill = 1, LoadError = 2, ClosedEarly = 3 };

std::optional<AdvertFailure> ParseAdvertFailure(std::string_view text);

// The advert shown at the moment, for the screen that draws it.
struct ShownAdvert {
  AdvertKind kind = AdvertKind::Interstitial;
  std::string placement;
  double duration = 0;
  double elapsed = 0;
  double Remaining() const { return duration > elapsed ? duration - elapsed : 0; }
  bool Finished() const { return elapsed >= duration; }
};

// The advert mediation: interstitial and rewarded adverts with their readiness. A show answers
// at once whether it started; the callbacks run later, as the advert plays out.
class IAdvertService {
 public:
  virtual ~IAdvertService() = default;
  virtual bool IsInterstitialReady() const = 0;
  virtual bool IsRewardedReady() const = 0;
  virtual bool ShowInterstitial(std::string_view placement, std::function<void()> onClosed) = 0;
  // `onReward` runs when the advert was watched to its end, before `onClosed`.
  virtual bool ShowRewarded(std::string_view placement, std::function<void()> onReward,
                            std::function<void()> onClosed) = 0;
  virtual void HideBanner() = 0;
  // The mediation reloads a unit (after the second network placed its bid).
  virtual void Load(AdvertKind kind) = 0;

  // The advert on screen, if any.
  virtual const ShownAdvert* Current() const = 0;
  // Plays the advert on for `seconds` of game time; it ends when its time is up.
  virtual void Advance(double seconds) = 0;
  // The player closes the advert: an interstitial only once its countdown is over, a rewarded one
  // at any time, without its reward when before the end. False when it cannot close yet.
  virtual bool Close() = 0;
};

// Shows each advert for `kDurationSeconds` of game time, then waits up to `kLingerSeconds` for the
// player's close. Without a failure set every advert is
// ready. The failure comes from `SetFailure` or from "advert_failure" in "remote-config.json".
class LocalAdvertService final : public IAdvertService {
 public:
  static constexpr double kDurationSeconds = 5.0;
  static constexpr double kLingerSeconds = 2.0;
  static constexpr const char* kRemoteKey = "advert_failure";

  bool IsInterstitialReady() const override;
  bool IsRewardedReady() const override;
  bool ShowInterstitial(std::string_view placement, std::function<void()> onClosed) override;
  bool ShowRewarded(std::string_view placement, std::function<void()> onReward,
                    std::function<void()> onClosed) override;
  void HideBanner() override;
  void Load(AdvertKind kind) override;
  const ShownAdvert* Current() const override { return shown_ ? &*shown_ : nullptr; }
  void Advance(double seconds) override;
  bool Close() override;

  void SetFailure(AdvertFailure failure) { failure_ = failure; }
  // After its countdown an advert waits this long for the player's close, then closes itself.
  void SetLinger(double seconds) { linger_ = seconds; }
  AdvertFailure Failure() const;
  int Shows() const { return shows_; }
  int Loads(AdvertKind kind) const { return loads_[static_cast<int>(kind)]; }

 private:
  bool Show(AdvertKind kind, std::string_view placement, std::function<void()> onReward,
            std::function<void()> onClosed);
  void Finish();

  std::optional<AdvertFailure> failure_;
  double linger_ = kLingerSeconds;
  std::optional<ShownAdvert> shown_;
  std::function<void()> onReward_;
  std::function<void()> onClosed_;
  int shows_ = 0;
  int loads_[2] = {0, 0};
};

}  // namespace services
