/*
 * Turns level, advert, upgrade, perk and navigation moments into custom events whose values are
 * all text. Callers use the small public methods, which gather the saved stage level and the
 * figures of the current run and pass a payload builder to the shared guarded sender. A level
 * moment goes out as three events, and in-run actions share a single event name and differ by
 * action and value. Each send is guarded separately, so one skipped event does not hold back the
 * next.
 */
#include "game/data/analytics/CustomEventsAdapt.hpp"

#include <chrono>
#include <cstdio>
#include <random>

#include "game/data/analytics/AnalyticsReport.hpp"
#include "game/data/analytics/AnalyticsSources.hpp"
#include "game/data/economy/UpgradesService.hpp"
#include "game/data/playtime/StaticGameManager.hpp"

namespace Brightforge::Analytics {

using game::AnalyticsPayloadError;
using game::AnalyticsReport;
using game::AnalyticsSources;

namespace {
constexpr const char* kService = AnalyticsReport::CUSTOM_EVENTS;

// Shared body of the start and complete adverts, so both carry the same keys in the same order.
void AdEvent(const char* name, int level, AdType adType, const std::string& placement, const std::string& location,
             const std::string& network, const std::string& revenue, const std::string& currencyType) {
  AnalyticsReport::Send(kService, name, [&](AnalyticsReport::Params& p) {
    p["level"] = AnalyticsReport::Text(level);
    p["adType"] = AnalyticsReport::Name(adType);
    p["placement"] = placement;
    p["location"] = location;
    p["network"] = network;
    p["revenue"] = revenue;
    p["currencyType"] = currencyType;
  });
}
}  // namespace

// Sends the summary, the progression and the action, in that order, for one level moment. For a
// start at saved level 3 these are level_start, level_3 with progression started, and level_action
// with action level_start.
void CustomEventsAdapt::LevelEvent(const char* name, const char* progression) {
  // Read once, so the summary and the progression name use the same level; LevelAction reads the
  // saved level again for itself.
  const int level = AnalyticsReport::StageLevel();
  AnalyticsReport::Send(kService, name, [&](AnalyticsReport::Params& p) {
    // The cast drops the fraction: 59.9 seconds of play is reported as 59.
    const auto playtime = std::chrono::duration_cast<std::chrono::seconds>(game::StaticGameManager::OverallPlaytime());
    p["Level"] = AnalyticsReport::Text(level);
    p["Level_Upgrades"] = AnalyticsReport::Text(game::UpgradesService::UpgradesLevel());
    p["Playtime"] = AnalyticsReport::Text(static_cast<int>(playtime.count()));
  });
  AnalyticsReport::Send(kService, "level_" + std::to_string(level), [&](AnalyticsReport::Params& p) {
    p["progression"] = progression;
    p["group"] = "default";
  });
  LevelAction(name, "");
}

void CustomEventsAdapt::LevelStart() { LevelEvent("level_start", "started"); }
void CustomEventsAdapt::LevelComplete() { LevelEvent("level_complete", "completed"); }
void CustomEventsAdapt::LevelFail() { LevelEvent("level_fail", "failed"); }

void CustomEventsAdapt::UpgradePurchased() {
  AnalyticsReport::Send(kService, "upgrade_purchased", [](AnalyticsReport::Params& p) {
    const game::UpgradesService::UpgradeStepStats* step = game::UpgradesService::CurrentStepStats();
    // Throwing inside the builder makes Send log this reason and skip the event; the step pointer
    // is not touched after a null.
    if (!step) throw AnalyticsPayloadError("no upgrade step to buy");
    p["level"] = AnalyticsReport::Text(AnalyticsReport::StageLevel());
    p["upgradeType"] = AnalyticsReport::Name(step->type);
    p["upgradeLevel"] = AnalyticsReport::Text(step->level);
    p["upgradeCost"] = AnalyticsReport::Text(step->cost);
  });
}

void CustomEventsAdapt::AdStart(int level, AdType adType, const std::string& placement, const std::string& location,
                                const std::string& network, const std::string& revenue,
                                const std::string& currencyType) {
  AdEvent("ad_start", level, adType, placement, location, network, revenue, currencyType);
}

void CustomEventsAdapt::AdComplete(int level, AdType adType, const std::string& placement, const std::string& location,
                                   const std::string& network, const std::string& revenue,
                                   const std::string& currencyType) {
  AdEvent("ad_complete", level, adType, placement, location, network, revenue, currencyType);
  // Sent even when the event before it was skipped, since that result is not looked at.
  AnalyticsReport::Send(kService, "ad_tracking", [&](AnalyticsReport::Params& p) {
    p["adType"] = AnalyticsReport::Name(adType);
    p["location"] = location;
  });
}

void CustomEventsAdapt::RewardedAdStart(const std::string& location, const std::string& currencyType) {
  // Placement, network and revenue go out as empty text, so the keys stay present; the placement's
  // name travels as the location.
  AdStart(AnalyticsReport::StageLevel(), AdType::Reward, "", location, "", "", currencyType);
}

void CustomEventsAdapt::RewardedAdComplete(const std::string& location, const std::string& currencyType) {
  AdComplete(AnalyticsReport::StageLevel(), AdType::Reward, "", location, "", "", currencyType);
}

void CustomEventsAdapt::Navigation(int level, const std::string& screen) {
  AnalyticsReport::Send(kService, "navigation", [&](AnalyticsReport::Params& p) {
    p["level"] = AnalyticsReport::Text(level);
    p["screen"] = screen;
  });
}

void CustomEventsAdapt::PerkOffer(int level, int stage, int levelUpCount, const std::vector<std::string>& perkOffer) {
  AnalyticsReport::Send(kService, "perk_offer", [&](AnalyticsReport::Params& p) {
    p["level"] = AnalyticsReport::Text(level);
    p["stage"] = AnalyticsReport::Text(stage);
    p["levelUpCount"] = AnalyticsReport::Text(levelUpCount);
    // Keys count from 1, so three perks give perkOffer1 to perkOffer3 and an empty offer adds no
    // key. The ordered JSON type keeps insertion order, which holds perkOffer10 after perkOffer9.
    for (std::size_t i = 0; i < perkOffer.size(); ++i) p["perkOffer" + std::to_string(i + 1)] = perkOffer[i];
  });
}

std::string CustomEventsAdapt::NewGuid() {
  static std::random_device device;
  // Seeded once per process from two 32-bit draws joined into 64 bits; later calls continue the
  // same sequence, so successive identifiers differ.
  static std::mt19937_64 bits(device() ^ (static_cast<std::uint64_t>(device()) << 32));
  // The first number fills the first three groups of the identifier, the second fills the last
  // two.
  std::uint64_t a = bits(), b = bits();
  // A version-4 identifier.
  a = (a & 0xFFFFFFFFFFFF0FFFull) | 0x0000000000004000ull;
  // Sets the top two bits to binary 10, the standard variant, so the fourth group starts with 8,
  // 9, a or b.
  b = (b & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull;
  // Holds 32 digits, 4 hyphens and the terminating zero.
  char out[37];
  // With a = 0x123456789abc4def and b = 0x8123456789abcdef the text is
  // 12345678-9abc-4def-8123-456789abcdef. The widths pad with zeros, which keeps the length fixed
  // for small values.
  std::snprintf(out, sizeof out, "%08x-%04x-%04x-%04x-%012llx", static_cast<unsigned>(a >> 32),
                static_cast<unsigned>((a >> 16) & 0xFFFF), static_cast<unsigned>(a & 0xFFFF),
                static_cast<unsigned>(b >> 48), static_cast<unsigned long long>(b & 0xFFFFFFFFFFFFull));
  return out;
}

// The identifier is returned whether or not the event went out, so the caller has one even when
// the service fails.
std::string CustomEventsAdapt::UserInstall() {
  std::string id = NewGuid();
  AnalyticsReport::Send(kService, "user_install", [&](AnalyticsReport::Params& p) { p["value"] = id; });
  return id;
}

// The run is queried while the payload is built, so the figures are those of the moment of
// sending. Outside a run, stage and kills are 0. The stage stays 0-based here, so 0 can also mean
// the first substage.
void CustomEventsAdapt::LevelAction(const std::string& action, const std::string& value) {
  AnalyticsReport::Send(kService, "level_action", [&](AnalyticsReport::Params& p) {
    const auto run = AnalyticsSources::Run();
    p["level"] = AnalyticsReport::Text(AnalyticsReport::StageLevel());
    p["stage"] = AnalyticsReport::Text(run && run->substageIndex ? *run->substageIndex : 0);
    p["segmentsKilled"] = AnalyticsReport::Text(run ? run->segmentsKilled : 0);
    p["action"] = action;
    p["value"] = value;
  });
}

void CustomEventsAdapt::ActionKillSegment(int segmentId) {
  LevelAction("kill_segment", AnalyticsReport::Text(segmentId));
}
void CustomEventsAdapt::ActionLevelUp() {
  // Takes its own snapshot for the level-up count, 0 without a run; LevelAction takes another for
  // stage and kills.
  const auto run = AnalyticsSources::Run();
  LevelAction("leveled_up", AnalyticsReport::Text(run ? run->levelUpCount : 0));
}
void CustomEventsAdapt::ActionPerkChosen(const std::string& perk) { LevelAction("perk_chosen", perk); }
void CustomEventsAdapt::ActionRerollUsed(int rerollCount) {
  LevelAction("reroll_used", AnalyticsReport::Text(rerollCount));
}
void CustomEventsAdapt::ActionStartingPerkUsed() { LevelAction("starting_perk_used", ""); }
void CustomEventsAdapt::ActionReviveUsed() { LevelAction("revive_used", ""); }
void CustomEventsAdapt::ActionSnakeReachedPlayer() { LevelAction("snake_reached_player", ""); }

}  // namespace Brightforge::Analytics
