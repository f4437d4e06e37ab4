#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace services {

// One analytics event. `service` names the back end it is meant for ("publisher", "events",
// "params"); the game sends every analytics service's events through one sink.
struct AnalyticsEvent {
  std::string service;
  std::string name;
  nlohmann::ordered_json params = nlohmann::ordered_json::object();
};

// The analytics services: custom, progression and advert events, parameterised events and the
// publisher's suite. Sending never fails towards the game.
class IAnalyticsService {
 public:
  virtual ~IAnalyticsService() = default;
  virtual void Initialize(std::string_view service) = 0;
  virtual void Send(const AnalyticsEvent& event) = 0;
};

// The attribution service, which counts events by token.
class IAttributionService {
 public:
  virtual ~IAttributionService() = default;
  virtual void TrackEvent(std::string_view token) = 0;
};

}  // namespace services
