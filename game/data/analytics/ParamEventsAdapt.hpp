#pragma once

#include <string>

namespace Brightforge::Analytics {

// What the advert mediation service says of one paid impression.
struct AdImpression {
  std::string networkName;
  std::string adUnitIdentifier;
  std::string adFormat;
  double revenue = 0;
};

// The adapter to the parameterised-event analytics service, and through it the attribution
// service for the two milestones.
class ParamEventsAdapt {
 public:
  static constexpr const char* AD_PLATFORM = "local_mediation";

  // Starts the parameterised analytics service; the advert layer hands each paid impression to
  // OnAdRevenuePaidEvent.
  static void Init();
  // "ad_impression": "ad_platform", "ad_source", "ad_unit_name", "ad_format", "value", "currency".
  static void OnAdRevenuePaidEvent(const std::string& adUnitId, const AdImpression& impressionData);
  // "level_complete_{0}" with the saved stage level (before the raise), then the same token to
  // the attribution service.
  static void LevelComplete();
  // "watch_rewarded_{0}" with the rewarded adverts counted in the monetisation record.
  static void RewardVideoCollect();

 private:
  static void Milestone(const std::string& text);
};

}  // namespace Brightforge::Analytics

namespace game {
using Brightforge::Analytics::AdImpression;
using Brightforge::Analytics::ParamEventsAdapt;
}  // namespace game
