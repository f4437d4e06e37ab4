/*
 * Turns analytics and attribution calls into JSON objects and passes them all to Append, which
 * opens the file, adds one line and closes it again.
 */
#include "services/analytics/JsonLinesAnalytics.hpp"

#include <fstream>

#include "engine/core/Log.hpp"
#include "engine/platform/DataDirectory.hpp"

namespace services {

JsonLinesAnalytics::JsonLinesAnalytics() {
  if (auto dir = engine::DataDirectory::Ensure()) file_ = *dir / kFileName;
}

void JsonLinesAnalytics::Append(const nlohmann::ordered_json& line) {
  if (file_.empty()) return;
  std::ofstream out(file_, std::ios::app | std::ios::binary);
  // Compact output escapes line breaks inside strings, so an event stays on one line. Invalid
  // UTF-8 is replaced, where the default handler would throw into the game.
  out << line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
  // Warns once per object; later events still try to write.
  if (!out && !reported_) {
    reported_ = true;
    engine::Log::Warning("analytics: cannot append to ", file_.string(), "; events are dropped");
  }
}

void JsonLinesAnalytics::Initialize(std::string_view service) {
  Append({{"service", service}, {"event", "initialize"}});
}

void JsonLinesAnalytics::Send(const AnalyticsEvent& event) {
  Append({{"service", event.service},
          {"event", event.name},
          {"params", event.params.is_null() ? nlohmann::ordered_json::object() : event.params}});
}

void JsonLinesAnalytics::TrackEvent(std::string_view token) { Append({{"service", "attribution"}, {"event", token}}); }

}  // namespace services
