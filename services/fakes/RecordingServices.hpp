#pragma once

// Recording fakes of the outside services, for tests.

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "services/Services.hpp"

namespace services {

// Plays both roles at once, so one instance can be installed as analytics and as attribution;
// initialisations, events and tokens stay in separate lists, each in call order.
class RecordingAnalytics final : public IAnalyticsService, public IAttributionService {
 public:
  std::vector<std::string> initialized;
  std::vector<AnalyticsEvent> events;
  std::vector<std::string> attributionTokens;

  void Initialize(std::string_view service) override { initialized.emplace_back(service); }
  void Send(const AnalyticsEvent& event) override { events.push_back(event); }
  void TrackEvent(std::string_view token) override { attributionTokens.emplace_back(token); }

  int Count(std::string_view name) const {
    int n = 0;
    for (const auto& e : events) n += e.name == name;
    return n;
  }
  // Returns the first event of that name, or null. The pointer goes into the events vector, so a
  // later Send may invalidate it.
  const AnalyticsEvent* Find(std::string_view name) const {
    for (const auto& e : events)
      if (e.name == name) return &e;
    return nullptr;
  }
};

// Answers fetches from `server` (nothing defined: an empty server) after `delaySeconds`; with
// `online` false the fetch fails. Set `throwOnDefaults` to fail before the fetch.
class FakeRemoteConfig final : public IRemoteConfigService {
 public:
  bool online = true;
  bool throwOnDefaults = false;
  bool throwOnFetch = false;
  double delaySeconds = 0.1;
  nlohmann::json server = nlohmann::json::object();
  nlohmann::json defaults = nlohmann::json::object();
  int fetches = 0;
  // Stays at -1 until a fetch gets through.
  double lastCacheExpiration = -1;

  // Replaces the earlier defaults as a whole; keys are not merged.
  OperationPtr SetDefaults(const nlohmann::json& d) override {
    if (throwOnDefaults) throw std::runtime_error("remote configuration refused the defaults");
    defaults = d;
    return ServiceOperation::Completed(true);
  }
  OperationPtr Fetch(double cacheExpirationSeconds) override {
    if (throwOnFetch) throw std::runtime_error("remote configuration fetch broke");
    ++fetches;
    lastCacheExpiration = cacheExpirationSeconds;
    // The status changes at once, while the returned operation is still waiting out its delay.
    status_ = online ? FetchStatus::Success : FetchStatus::Failure;
    return ServiceOperation::After(delaySeconds, online);
  }
  FetchStatus LastFetchStatus() const override { return status_; }
  // Copies the server values as they stand now, whether or not a fetch came before. Later edits to
  // `server` stay invisible until the next activation.
  OperationPtr Activate() override {
    active_ = server;
    return ServiceOperation::Completed(true);
  }
  // Activated values hide defaults of the same key. With a default of 1 and a server value of 2,
  // the answer is 1 before Activate and 2 after it.
  std::optional<nlohmann::json> GetValue(std::string_view key) const override {
    const std::string k(key);
    if (auto it = active_.find(k); it != active_.end()) return *it;
    if (auto it = defaults.find(k); it != defaults.end()) return *it;
    return std::nullopt;
  }

 private:
  FetchStatus status_ = FetchStatus::NoFetchYet;
  nlohmann::json active_ = nlohmann::json::object();
};

class FakeGameServices final : public IGameServices {
 public:
  // Makes the operation end unsuccessfully, whereas throwOnInitialize gives the caller no
  // operation at all.
  bool fail = false;
  bool throwOnInitialize = false;
  std::vector<std::string> initializations;

  OperationPtr Initialize(const std::string& environmentName) override {
    if (throwOnInitialize) throw std::runtime_error("game services are unreachable");
    initializations.push_back(environmentName);
    // Readable through environment() at once, and set even when the operation is going to fail.
    env_ = environmentName;
    return ServiceOperation::After(0.05, !fail, fail ? "initialisation failed" : "");
  }
  std::string environment() const override { return env_; }

 private:
  std::string env_;
};

class RecordingNotifications final : public INotificationService {
 public:
  bool permission = false;
  int permissionRequests = 0;
  std::vector<NotificationChannel> channels;
  std::vector<ScheduledNotification> scheduled;
  std::vector<std::string> cancelled;
  int cancelAllCalls = 0;

  bool HasPermission() const override { return permission; }
  // Only counts the request; a test grants permission by setting the flag itself.
  void RequestPermission() override { ++permissionRequests; }
  void RegisterChannel(const NotificationChannel& channel) override { channels.push_back(channel); }
  // The number is the list's length after the addition, so the first notification gets 1.
  int Schedule(const ScheduledNotification& n) override {
    scheduled.push_back(n);
    return static_cast<int>(scheduled.size());
  }
  bool Cancel(std::string_view identifier) override {
    // Records the identifier even when nothing matches it.
    cancelled.emplace_back(identifier);
    for (auto it = scheduled.begin(); it != scheduled.end(); ++it)
      if (it->identifier == identifier) {
        // Erasing invalidates the iterator, so the loop has to end here; one call removes the
        // first match only.
        scheduled.erase(it);
        return true;
      }
    return false;
  }
  void CancelAll() override {
    ++cancelAllCalls;
    // The list of cancelled identifiers is left alone; cancelAllCalls tells this call apart.
    scheduled.clear();
  }
  std::vector<ScheduledNotification> Scheduled() const override { return scheduled; }
};

// Answers every request at once, with `error`.
class RecordingReview final : public IReviewService {
 public:
  ReviewError error = ReviewError::None;
  int requests = 0;
  std::vector<std::string> launched;

  std::shared_ptr<ReviewRequest> RequestReviewFlow() override {
    ++requests;
    // The count is raised first, so the flow ids run "flow-1", "flow-2" and match entries in
    // `launched`.
    return ReviewRequest::After(0, error, {"flow-" + std::to_string(requests)});
  }
  void LaunchReviewFlow(const ReviewInfo& info) override { launched.push_back(info.flowId); }
  // No notice is ever on screen, so Advance has nothing to move on.
  const ShownReviewNotice* Current() const override { return nullptr; }
  void Advance(double) override {}
};

class RecordingHaptics final : public IHapticsService {
 public:
  std::vector<HapticStrength> played;
  int cancels = 0;
  void Play(HapticStrength strength) override { played.push_back(strength); }
  void Cancel() override { ++cancels; }
};

}  // namespace services
