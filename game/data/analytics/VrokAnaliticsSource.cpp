/*
 * Builds the JSON payloads of the publisher suite's mission and economy events and hands them to
 * AnalyticsReport::Send. Mission events go through Mission, which writes the mission arguments and
 * gathers the chosen blocks under "extra"; economy events go through Economy, which writes
 * placement, both sides of the exchange and a mission block. No state is kept here: the figures
 * are read from the run, the save and the economy services when the payload is filled, so an event
 * describes the moment it is sent. The fill callbacks capture locals by reference, so they must
 * run before Send returns.
 */
#include "game/data/analytics/VrokAnaliticsSource.hpp"

#include <algorithm>

#include "game/data/analytics/AnalyticsService.hpp"
#include "game/data/analytics/AnalyticsSources.hpp"
#include "game/data/economy/CurrencyManager.hpp"
#include "game/data/economy/GunsService.hpp"
#include "game/data/economy/UpgradesService.hpp"
#include "game/data/save/ProgressService.hpp"
#include "game/data/save/StageData.hpp"
#include "game/data/settings/Settings.hpp"
#include "game/toolkit/helpers/Helpers.hpp"

namespace game {

using Brightforge::Helpers::Helpers;

namespace {
// A run without a substage index counts as no run, so callers may dereference substageIndex
// without a check of their own. Other optional figures, such as snakeDistance, still need one.
RunFigures RunOrThrow() {
  auto run = AnalyticsSources::Run();
  if (!run || !run->substageIndex) throw AnalyticsPayloadError("no stage is running");
  return std::move(*run);
}

// A missing stage record and a stored 0 both give 1; a stored 3 stays 3.
int Attempt() {
  const StageData* stage = ProgressService::GetProgress<StageData>();
  return std::max(1, stage ? stage->attempNum : 0);
}

Product Coins(int amount) {
  return ProductBuilder::CreateProduct().AddVirtualCurrency(CurrencyType::Coins, amount).product;
}
Product Gems(int amount) {
  return ProductBuilder::CreateProduct().AddVirtualCurrency(CurrencyType::Gems, amount).product;
}
// The amount is fixed at 1, since one purchase or one upgrade step brings one item.
Product Item(const char* name, const char* type) {
  return ProductBuilder::CreateProduct().AddItem(name, type, 1).product;
}
}  // namespace

// The stage number is the stage level plus one: level 4 gives "mission_id" "5" and "mission_name"
// "main_5". The id is sent as a string, the attempt as a number.
VrokAnaliticsSource::Params VrokAnaliticsSource::CreateMissionArgs() {
  const std::string stage = std::to_string(AnalyticsReport::StageLevel() + 1);
  return {{"tutorial", false},
          {"mission_type", "main"},
          {"mission_name", "main_" + stage},
          {"mission_id", stage},
          {"mission_attempt", Attempt()}};
}

// The double braces make a JSON object: a list whose elements are all pairs starting with a string
// becomes keys and values.
void VrokAnaliticsSource::AddEconomyBlock(Params& extra) {
  extra[AnalyticsService::ECONOMY_DATA] = {{"coin_balance", Helpers::RoundToInt(CurrencyManager::CurrentCoins())}};
}

// "gun_level" and "gun_power" are arrays with one number per configured gun, in config order.
// Without a guns record "gun_selected" is an empty string.
void VrokAnaliticsSource::AddUpgradesBlock(Params& extra) {
  const auto* gun = GunsService::EquippedGun();
  extra[AnalyticsService::UPGRADES_DATA] = {{"upgrade_level", UpgradesService::UpgradesLevel()},
                                            {"gun_level", GunsService::GunsLevel()},
                                            {"gun_power", GunsService::GunsPower()},
                                            {"gun_selected", gun ? gun->SelectedTypeName : ""}};
}

void VrokAnaliticsSource::AddMissionStepsBlock(Params& extra) {
  extra[AnalyticsService::MISSION_DATA] = {{"steps_count", *RunOrThrow().substageIndex}};
}

// A running stage is not enough here: the kill distance also needs a snake, and without one the
// block throws before it writes anything to extra.
void VrokAnaliticsSource::AddGameplayBlock(Params& extra) {
  const RunFigures run = RunOrThrow();
  if (!run.snakeDistance) throw AnalyticsPayloadError("the substage has no snake");
  extra[AnalyticsService::GAMEPLAY_DATA] = {{"time_in_level", run.timeInLevel},
                                            {"target_score", run.targetScore},
                                            {"reached_score", run.reachedScore},
                                            {"kill_distance", Helpers::RoundToInt(*run.snakeDistance)}};
}

void VrokAnaliticsSource::AddPerksBlock(Params& extra) {
  extra[AnalyticsService::PERKS_DATA] = {{"perks_selected", RunOrThrow().perksSelected}};
}

// The block is nested under its own name twice, so the health sits at
// player_stats.player_stats.hp. Unknown health is sent as 0 and does not throw.
void VrokAnaliticsSource::AddPlayerStatsBlock(Params& extra) {
  const auto hp = AnalyticsSources::GunnerHealth();
  extra["player_stats"] = {{"player_stats", {{"hp", hp ? Helpers::RoundToInt(*hp) : 0}}}};
}

// Asks for the run directly instead of through RunOrThrow, so a missing run gives an empty reason.
// The event can still be stopped by the steps block, which Mission adds next.
void VrokAnaliticsSource::AddFailReasonBlock(Params& extra) {
  const auto run = AnalyticsSources::Run();
  extra["fail_reason"] = {{"fail_reason", run ? run->failReason : ""}};
}

// Uses the same key as AddMissionStepsBlock, so on one payload the later of the two would replace
// the earlier; each event here adds just one of them. args is const, and reading an absent key of
// a const object is undefined, so the four names must stay in step with CreateMissionArgs.
void VrokAnaliticsSource::AddMissionBlock(Params& extra) {
  const Params args = CreateMissionArgs();
  extra[AnalyticsService::MISSION_DATA] = {{"mission_type", args["mission_type"]},
                                           {"mission_name", args["mission_name"]},
                                           {"mission_id", args["mission_id"]},
                                           {"mission_attempt", args["mission_attempt"]}};
}

// With onlyStartBlocks the steps, gameplay and perks blocks are left out. Those are the ones that
// go through RunOrThrow, so a start event does not depend on a run.
void VrokAnaliticsSource::Mission(const char* name, bool withFailReason, bool onlyStartBlocks) {
  AnalyticsReport::Send(AnalyticsReport::PUBLISHER, name, [&](Params& p) {
    // Replaces the whole object, so it has to come before "extra" is set.
    p = CreateMissionArgs();
    Params extra = Params::object();
    if (withFailReason) AddFailReasonBlock(extra);
    if (!onlyStartBlocks) AddMissionStepsBlock(extra);
    if (!onlyStartBlocks) AddGameplayBlock(extra);
    AddEconomyBlock(extra);
    AddUpgradesBlock(extra);
    if (!onlyStartBlocks) AddPerksBlock(extra);
    AddPlayerStatsBlock(extra);
    p["extra"] = std::move(extra);
  });
}

void VrokAnaliticsSource::MissionStarted() { Mission("mission_started", false, true); }
void VrokAnaliticsSource::MissionStep() { Mission("mission_step", false, false); }
void VrokAnaliticsSource::MissionCompleted() { Mission("mission_completed", false, false); }
void VrokAnaliticsSource::MissionAbandoned() { Mission("mission_abandoned", false, false); }
void VrokAnaliticsSource::MissionFailed() { Mission("mission_failed", true, false); }

void VrokAnaliticsSource::Economy(const std::string& name, const std::string& placement,
                                  const std::optional<Product>& spent, const std::optional<Product>& received) {
  AnalyticsReport::Send(AnalyticsReport::PUBLISHER, name, [&](Params& p) {
    p["placement"] = placement;
    // An absent side is sent as JSON null, so both keys are present in every economy event.
    p["spent"] = spent ? spent->ToJson() : Params();
    p["received"] = received ? received->ToJson() : Params();
    Params extra = Params::object();
    AddMissionBlock(extra);
    p["extra"] = std::move(extra);
  });
}

// The price comes from the Settings asset; without the asset the event is skipped rather than sent
// with a made-up price.
void VrokAnaliticsSource::Economy_Revive() {
  const Settings* settings = Settings::Instance();
  if (!settings) return AnalyticsReport::Skip("buy_revive", "no Settings asset");
  Economy("buy_revive", "death_screen", Gems(settings->ReviveGemsCost()), std::nullopt);
}

void VrokAnaliticsSource::Economy_Reroll() {
  const Settings* settings = Settings::Instance();
  if (!settings) return AnalyticsReport::Skip("buy_reroll", "no Settings asset");
  Economy("buy_reroll", "level_up_screen", Gems(settings->RerollGemsCost()), std::nullopt);
}

void VrokAnaliticsSource::Economy_CharacterUpgrade() {
  Economy("upgrade_character", "upgrade_screen", Coins(Helpers::RoundToInt(UpgradesService::CurrentCost())),
          Item("upgrade", "character_upgrade"));
}

// GetGunCost prices the step after the gun's present level, so this must be called before the
// upgrade is stored. At real level 3 it reads costs[3]; once upgraded it would read costs[4].
void VrokAnaliticsSource::Economy_GunUpgrade(const TypeSelector<WeaponBehaviour>& gun) {
  Economy("upgrade_guns", "gun_screen", Coins(Helpers::RoundToInt(GunsService::GetGunCost(gun))),
          Item("upgrade", "gun"));
}

// The same order holds for a purchase: call this while the gun is still not owned, or the price of
// its first upgrade is reported instead.
void VrokAnaliticsSource::Economy_GunBuy(const TypeSelector<WeaponBehaviour>& gun) {
  Economy("buy_guns", "gun_screen", Coins(Helpers::RoundToInt(GunsService::GetGunCost(gun))), Item("buy", "gun"));
}

// A win and a loss differ in both event name and placement; the coins are on the received side
// either way.
void VrokAnaliticsSource::Economy_FinalLevelRwd(int amount, bool isWin) {
  Economy(isWin ? "reward_level_complete" : "reward_level_failed", isWin ? "win_screen" : "lose_screen", std::nullopt,
          Coins(amount));
}

// The amount is reported as given, with no doubling here.
void VrokAnaliticsSource::Economy_DoubleCoins(int amount, const std::string& placement) {
  Economy("reward_doublecoins_rv", placement, std::nullopt, Coins(amount));
}

}  // namespace game
