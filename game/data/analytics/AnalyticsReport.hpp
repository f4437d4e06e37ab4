#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/data/FieldReader.hpp"

namespace game {

// A payload that cannot be built (no stage, no snake, an unknown perk): the event is skipped.
class AnalyticsPayloadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The one way the adapters hand events to the analytics services.
class AnalyticsReport {
 public:
  using Params = nlohmann::ordered_json;
  // Service names in the analytics log.
  static constexpr const char* CUSTOM_EVENTS = "events";  // custom, progression and advert events
  static constexpr const char* PARAM_EVENTS = "params";   // parameterised events
  static constexpr const char* PUBLISHER = "publisher";   // the publisher's suite

  // Builds the payload and sends it. A payload that cannot be built, or a service that throws,
  // is reported with the event's name and the event is skipped: a report never stops the frame.
  static bool Send(std::string_view service, std::string_view name, const std::function<void(Params&)>& build);
  // Reports an event that is not sent, and why.
  static void Skip(std::string_view name, std::string_view why);
  // The attribution service's event by token, reported the same way.
  static bool Track(std::string_view token);

  // The saved stage level, 0-based (0 without a stage record).
  static int StageLevel();
  // The default number-to-text forms the custom events carry.
  static std::string Text(int value) { return std::to_string(value); }
  static std::string Text(float value);
  // An enumeration's member name, as the reports send it.
  template <class E>
  static std::string Name(E value) {
    for (const auto& entry : engine::detail::EnumNames<E>())
      if (entry.value == value) return std::string(entry.name);
    return std::to_string(static_cast<long long>(value));
  }
};

}  // namespace game
