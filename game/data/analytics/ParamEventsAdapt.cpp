/*
 * Reports paid advert impressions and numbered milestones to the parameterised analytics service.
 * A milestone puts its number in the event name and sends no parameters, then goes on to the
 * attribution service under the same text. Counts come from saved progress at the moment of the
 * call.
 */
#include "game/data/analytics/ParamEventsAdapt.hpp"

#include "game/data/analytics/AnalyticsReport.hpp"
#include "game/data/save/MonetizationData.hpp"
#include "game/data/save/ProgressService.hpp"
#include "services/Services.hpp"

namespace Brightforge::Analytics {

using game::AnalyticsReport;

void ParamEventsAdapt::Init() { services::Services::Analytics().Initialize(AnalyticsReport::PARAM_EVENTS); }

void ParamEventsAdapt::OnAdRevenuePaidEvent(const std::string& /*adUnitId*/, const AdImpression& impressionData) {
  AnalyticsReport::Send(AnalyticsReport::PARAM_EVENTS, "ad_impression", [&](AnalyticsReport::Params& p) {
    p["ad_platform"] = AD_PLATFORM;
    p["ad_source"] = impressionData.networkName;
    p["ad_unit_name"] = impressionData.adUnitIdentifier;
    p["ad_format"] = impressionData.adFormat;
    // Stays a number here, unlike the text values of the custom events.
    p["value"] = impressionData.revenue;
    p["currency"] = "USD";
  });
}

void ParamEventsAdapt::Milestone(const std::string& text) {
  // Attribution is told only after the first send succeeds, so a skipped event leaves no token
  // behind.
  if (AnalyticsReport::Send(AnalyticsReport::PARAM_EVENTS, text, nullptr)) AnalyticsReport::Track(text);
}

void ParamEventsAdapt::LevelComplete() { Milestone("level_complete_" + std::to_string(AnalyticsReport::StageLevel())); }

void ParamEventsAdapt::RewardVideoCollect() {
  const game::MonetizationData* data = game::ProgressService::GetProgress<game::MonetizationData>();
  // Without a saved record the name is watch_rewarded_0.
  Milestone("watch_rewarded_" + std::to_string(data ? data->RewardedWatchedTimes : 0));
}

}  // namespace Brightforge::Analytics
