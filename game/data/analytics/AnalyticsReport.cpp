/*
 * Hands events to the analytics and attribution services, turning a thrown standard exception into
 * a logged warning and a false result. The payload is built in the same guarded block as the send,
 * so a builder cancels its event by throwing. Small helpers supply the saved stage level and the
 * text forms that payloads carry.
 */
#include "game/data/analytics/AnalyticsReport.hpp"

#include <charconv>
#include <exception>

#include "engine/core/Log.hpp"
#include "game/data/save/ProgressService.hpp"
#include "game/data/save/StageData.hpp"
#include "services/Services.hpp"

namespace game {

void AnalyticsReport::Skip(std::string_view name, std::string_view why) {
  engine::Log::Warning("analytics: \"", name, "\" not sent: ", why);
}

bool AnalyticsReport::Send(std::string_view service, std::string_view name, const std::function<void(Params&)>& build) {
  try {
    services::AnalyticsEvent event{std::string(service), std::string(name), Params::object()};
    // An empty function, such as the nullptr of a plain milestone, sends an empty object.
    if (build) build(event.params);
    services::Services::Analytics().Send(event);
    return true;
  } catch (const std::exception& e) {
    Skip(name, e.what());
  } catch (...) {
    Skip(name, "unknown error");
  }
  return false;
}

bool AnalyticsReport::Track(std::string_view token) {
  try {
    services::Services::Attribution().TrackEvent(token);
    return true;
  } catch (const std::exception& e) {
    Skip(token, e.what());
  }
  return false;
}

int AnalyticsReport::StageLevel() {
  const StageData* stage = ProgressService::GetProgress<StageData>();
  return stage ? stage->stageLevel : 0;
}

std::string AnalyticsReport::Text(float value) {
  char buffer[32];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  // to_chars writes the shortest text that reads back as the same float: 0.1f gives 0.1, where
  // to_string gives 0.100000.
  return ec == std::errc() ? std::string(buffer, end) : std::to_string(value);
}

}  // namespace game
