/*
 * Sends one funnel step with its stage, substage and number, until the player passes the level
 * limit.
 */
#include "game/data/analytics/PlayerTracking.hpp"

#include "game/data/analytics/AnalyticsReport.hpp"
#include "game/data/analytics/AnalyticsSources.hpp"

namespace game {

void PlayerTracking::SendEvent(TrackEventType eventName, int number, bool decreaseLevel) {
  // Saved level 4 is sent as 5, and 5 becomes 6 and is dropped; with decreaseLevel a saved 5 stays
  // 5 and is still sent.
  const int level = AnalyticsReport::StageLevel() + (decreaseLevel ? 0 : 1);
  if (level > logUpToLevel) return;
  AnalyticsReport::Send(AnalyticsReport::CUSTOM_EVENTS, EVENT_NAME, [&](AnalyticsReport::Params& p) {
    const auto run = AnalyticsSources::Run();
    p["stepName"] = AnalyticsReport::Name(eventName);
    p["level"] = AnalyticsReport::Text(level);
    p["stage"] = AnalyticsReport::Text(run && run->substageIndex ? *run->substageIndex + 1 : 0);
    p["number"] = AnalyticsReport::Text(number);
  });
}

}  // namespace game
