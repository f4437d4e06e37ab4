#pragma once

#include <string>
#include <vector>

#include "engine/data/FieldReader.hpp"

namespace Brightforge::Analytics {

// The advert kinds the advert events name.
enum class AdType { Interstitial = 0, Reward = 1, Banner = 2 };
COILFIRE_ENUM_NAMES(AdType, Interstitial, Reward, Banner)

// The adapter to the custom-event analytics service: custom events with text parameters,
// progression events and advert events. Every value is sent as text.
class CustomEventsAdapt {
 public:
  // "level_start", "level_complete", "level_fail": "Level" (saved stage level), "Level_Upgrades"
  // and "Playtime" (the whole accumulated play time in seconds), then the progression event
  // "level_{0}" and the level action of the same name.
  static void LevelStart();
  static void LevelComplete();
  static void LevelFail();
  // "upgrade_purchased" for the step being bought, before the upgrade level rises.
  static void UpgradePurchased();

  static void AdStart(int level, AdType adType, const std::string& placement, const std::string& location,
                      const std::string& network, const std::string& revenue, const std::string& currencyType);
  // "ad_complete", then the service's own advert tracking with the ad type and location.
  static void AdComplete(int level, AdType adType, const std::string& placement, const std::string& location,
                         const std::string& network, const std::string& revenue, const std::string& currencyType);
  // "ad_start" and "ad_complete" of a rewarded advert at `location` (its placement's name), for the
  // saved stage level, with the granted currency's name when it pays one.
  static void RewardedAdStart(const std::string& location, const std::string& currencyType = "");
  static void RewardedAdComplete(const std::string& location, const std::string& currencyType = "");
  static void Navigation(int level, const std::string& screen);
  // "perk_offer": "level", "stage", "levelUpCount", then "perkOffer1", "perkOffer2", ... in offer order.
  static void PerkOffer(int level, int stage, int levelUpCount, const std::vector<std::string>& perkOffer);
  // Makes a new install identifier (32 lower-case hexadecimal digits, 8-4-4-4-12 with hyphens),
  // sends "user_install" with it and returns it.
  static std::string UserInstall();
  static std::string NewGuid();

  // "level_action" with the saved stage level, the substage index, the run's kill count, the
  // action and its value.
  static void LevelAction(const std::string& action, const std::string& value);
  static void ActionKillSegment(int segmentId);
  static void ActionLevelUp();
  static void ActionPerkChosen(const std::string& perk);
  static void ActionRerollUsed(int rerollCount);
  static void ActionStartingPerkUsed();
  static void ActionReviveUsed();
  static void ActionSnakeReachedPlayer();

 private:
  static void LevelEvent(const char* name, const char* progression);
};

}  // namespace Brightforge::Analytics

namespace game {
using Brightforge::Analytics::AdType;
using Brightforge::Analytics::CustomEventsAdapt;
}  // namespace game
