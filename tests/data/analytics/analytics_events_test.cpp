/*
 * Checks the analytics events by sending them through the game's own entry points and comparing
 * what reaches the log with JSON built here. The fixture sets fixed records, a fixed run, gunner
 * health and clock, so the expected numbers can be worked out by hand. A table covers names and
 * payloads; the later tests cover missing runs, unsupported currencies, the stage limit on
 * tracking steps, the rewarded video counter and a log that cannot be written. Since the sources,
 * clock and back-end list are static, what a test changes has to be undone when it ends.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/platform/PlayerPrefs.hpp"
#include "game/data/analytics/AnalyticsService.hpp"
#include "game/data/analytics/CustomEventsAdapt.hpp"
#include "game/data/analytics/ParamEventsAdapt.hpp"
#include "game/data/analytics/PlayerTracking.hpp"
#include "game/data/analytics/VrokAnaliticsSource.hpp"
#include "game/data/economy/CurrencyManager.hpp"
#include "game/data/economy/GunsService.hpp"
#include "game/data/economy/UpgradesService.hpp"
#include "game/data/save/CurrenciesData.hpp"
#include "game/data/save/MonetizationData.hpp"
#include "game/data/save/StageData.hpp"
#include "game/toolkit/helpers/Helpers.hpp"
#include "tests/data/analytics/AnalyticsFixture.hpp"

using game::AdType;
using game::AnalyticsSources;
using game::CustomEventsAdapt;
using game::ParamEventsAdapt;
using game::PlayerTracking;
using game::RunFigures;
using game::TrackEventType;
using game::VrokAnaliticsSource;
using Json = nlohmann::ordered_json;

namespace {

// A run in its second substage, seven kills, two level-ups, two perks, lost to bats.
std::optional<RunFigures> SecondSubstage() {
  // Zero-based: level actions write it unchanged as stage "1", while tutorial steps add one and
  // write "2".
  RunFigures run;
  run.substageIndex = 1;
  run.segmentsKilled = 7;
  run.levelUpCount = 2;
  run.currentLevelInGame = 2;
  // 42.5 is exact in binary, so the float prints as 42.5 in the log. A value such as 42.1f would
  // show extra digits once widened to double.
  run.timeInLevel = 42.5f;
  run.reachedScore = 0;
  run.perksSelected = {"PistolFrontalShot", "Boomerang"};
  run.failReason = "bats";
  run.snakeDistance = 12.5f;  // rounds half to even: 12
  return run;
}
std::optional<float> GunnerAt3_5() { return 3.5f; }  // rounds half to even: 4
// Differs from MenuRun, which does return figures but leaves them at their defaults; the mission
// events must treat both as no running stage.
std::optional<RunFigures> NoRun() { return std::nullopt; }
std::optional<RunFigures> MenuRun() { return RunFigures{}; }  // a manager without a stage
std::optional<float> NoGunner() { return std::nullopt; }

// Builds expected payloads from the same state that SetUp stores. The helpers list their keys in
// the order the log writes them, because ordered JSON keeps insertion order and the comparisons
// are made on the dumped text.
class AnalyticsEventsTest : public testing_analytics::AnalyticsFixture {
 protected:
  void SetUp() override {
    AnalyticsFixture::SetUp();
    // Zero-based as well: the level events write "2" as stored, while missions and tutorial steps
    // write 3.
    record<game::StageData>().stageLevel = 2;
    record<game::StageData>().attempNum = 3;
    record<game::CurrenciesData>().coins = 1234.5f;  // rounds half to even: 1234
    record<game::MonetizationData>().RewardedWatchedTimes = 4;
    AnalyticsSources::run = SecondSubstage;
    AnalyticsSources::gunnerHealth = GunnerAt3_5;
    // The clock has to be in place before the update below, which takes the playtime from it; the
    // level events then report "125". The base TearDown removes the clock again.
    game::StaticGameManager::clock = [] { return 125.0; };  // 2 min 5 s of play
    game::StaticGameManager::UpdateOverallPlaytime();
  }
  // Read from the live services instead of fixed numbers, so a change to the game's gun or upgrade
  // data needs no change here. Without an equipped gun the selected name is empty.
  Json Upgrades() {
    const auto* gun = game::GunsService::EquippedGun();
    return {{"upgrade_level", game::UpgradesService::UpgradesLevel()},
            {"gun_level", game::GunsService::GunsLevel()},
            {"gun_power", game::GunsService::GunsPower()},
            {"gun_selected", gun ? gun->SelectedTypeName : ""}};
  }
  // Stage level 2 gives mission 3, with the id as text and the attempt as a number. The attempt is
  // the stored 3, with nothing added.
  Json Mission() {
    return {{"tutorial", false},
            {"mission_type", "main"},
            {"mission_name", "main_3"},
            {"mission_id", "3"},
            {"mission_attempt", 3}};
  }
  // The mission fields without the tutorial flag, as the economy events nest them under "extra".
  Json MissionBlock() {
    return {{"mission_type", "main"}, {"mission_name", "main_3"}, {"mission_id", "3"}, {"mission_attempt", 3}};
  }
  // The rounded values follow from SetUp and the run: distance 12.5 gives 12, coins 1234.5 give
  // 1234 and health 3.5 gives 4. The inner "player_stats" repeats the name of its block because
  // the log nests it that way.
  Json SixBlocks() {
    return {
        {"mission_data", {{"steps_count", 1}}},
        {"gameplay_data", {{"time_in_level", 42.5}, {"target_score", 0}, {"reached_score", 0}, {"kill_distance", 12}}},
        {"economy_data", {{"coin_balance", 1234}}},
        {"upgrades", Upgrades()},
        {"perks", {{"perks_selected", {"PistolFrontalShot", "Boomerang"}}}},
        {"player_stats", {{"player_stats", {{"hp", 4}}}}}};
  }
  // Without params the line still carries an empty object. The attribution lines have no "params"
  // key at all, so their rows write the JSON out by hand.
  static Json Line(const char* service, const std::string& event, Json params = Json::object()) {
    return {{"service", service}, {"event", event}, {"params", std::move(params)}};
  }
  // The numbers are expected as text here: 7 killed segments are "7". An action without a value
  // still has the key, with an empty string.
  static Json LevelAction(const char* action, const std::string& value) {
    return Line("events", "level_action",
                {{"level", "2"}, {"stage", "1"}, {"segmentsKilled", "7"}, {"action", action}, {"value", value}});
  }
  // The extra pair of braces makes a list holding one object. Json::array() is spelled out because
  // an empty pair of braces would not give an array.
  static Json Coins(int amount) {
    return {{"virtual_currencies", {{{"name", "coins"}, {"type", "soft"}, {"amount", amount}}}},
            {"items", Json::array()}};
  }
  static Json Gems(int amount) {
    return {{"virtual_currencies", {{{"name", "gems"}, {"type", "hard"}, {"amount", amount}}}},
            {"items", Json::array()}};
  }
  static Json Item(const char* name, const char* type) {
    return {{"virtual_currencies", Json::array()}, {"items", {{{"name", name}, {"type", type}, {"amount", 1}}}}};
  }
  // A side passed as nullptr is written as null, not left out, so a purchase with nothing received
  // still has the "received" key.
  Json Economy(const char* placement, Json spent, Json received) {
    return {{"placement", placement},
            {"spent", std::move(spent)},
            {"received", std::move(received)},
            {"extra", {{"mission_data", MissionBlock()}}}};
  }
};

// Both sides are functions so that each row runs in its turn: the event is sent first, and the
// expected lines are built afterwards from the state it left. The name is just a label for failure
// messages; "level_complete_{0}" is logged as "level_complete_2".
struct EventRow {
  const char* name;
  std::function<void()> send;
  std::function<std::vector<Json>()> lines;
};

TEST_F(AnalyticsEventsTest, EachEventWritesItsNameAndPayloadToTheLog) {
  // A fresh store has no upgrades, hence "0"; the playtime is the fixture clock's 125 seconds.
  const Json levelParams = {{"Level", "2"}, {"Level_Upgrades", "0"}, {"Playtime", "125"}};
  const Json adParams = {{"level", "2"},  {"adType", "Reward"}, {"placement", ""},   {"location", "RV_PerkReroll"},
                         {"network", ""}, {"revenue", ""},      {"currencyType", ""}};
  // Adds the six blocks to the mission fields. A fail reason has to go in before them, since
  // insertion order is the order in the text.
  auto mission = [&](bool withFail) {
    Json p = Mission();
    Json extra = Json::object();
    if (withFail) extra["fail_reason"] = {{"fail_reason", "bats"}};
    // Kept in a named variable because items() refers to the object it walks; calling it on the
    // temporary would leave the loop with a destroyed object.
    const Json blocks = SixBlocks();
    for (const auto& block : blocks.items()) extra[block.key()] = block.value();
    p["extra"] = extra;
    return p;
  };
  const auto* pistol = game::GunsService::EquippedGun();
  ASSERT_NE(pistol, nullptr);
  // Rounded the same way as the amount in the event, which is a whole number. The upgrade and buy
  // rows share this cost.
  const int gunCost = Brightforge::Helpers::Helpers::RoundToInt(game::GunsService::GetGunCost(*pistol));
  // The upgrade_purchased row takes type, level and cost from this step, so the table does not
  // depend on the configured values.
  const auto* step = game::UpgradesService::CurrentStepStats();
  ASSERT_NE(step, nullptr);

  const std::vector<EventRow> rows = {
      {"level_start", [] { CustomEventsAdapt::LevelStart(); },
       [&] {
         // One call writes three lines in this order: the event itself, a progression line named
         // after the level, and a level action. Completing and failing follow the same pattern
         // with their own progression word.
         return std::vector<Json>{Line("events", "level_start", levelParams),
                                  Line("events", "level_2", {{"progression", "started"}, {"group", "default"}}),
                                  LevelAction("level_start", "")};
       }},
      {"level_complete", [] { CustomEventsAdapt::LevelComplete(); },
       [&] {
         return std::vector<Json>{Line("events", "level_complete", levelParams),
                                  Line("events", "level_2", {{"progression", "completed"}, {"group", "default"}}),
                                  LevelAction("level_complete", "")};
       }},
      {"level_fail", [] { CustomEventsAdapt::LevelFail(); },
       [&] {
         return std::vector<Json>{Line("events", "level_fail", levelParams),
                                  Line("events", "level_2", {{"progression", "failed"}, {"group", "default"}}),
                                  LevelAction("level_fail", "")};
       }},
      {"upgrade_purchased", [] { CustomEventsAdapt::UpgradePurchased(); },
       [&] {
         // The cost goes through the game's own number formatting, so the expected text cannot
         // differ just by how a float is printed.
         return std::vector<Json>{Line("events", "upgrade_purchased",
                                       {{"level", "2"},
                                        {"upgradeType", std::string(game::UpgradeTypeName(step->type))},
                                        {"upgradeLevel", std::to_string(step->level)},
                                        {"upgradeCost", game::AnalyticsReport::Text(step->cost)}})};
       }},
      {"ad_start", [] { CustomEventsAdapt::AdStart(2, AdType::Reward, "", "RV_PerkReroll", "", "", ""); },
       [&] { return std::vector<Json>{Line("events", "ad_start", adParams)}; }},
      {"ad_complete", [] { CustomEventsAdapt::AdComplete(2, AdType::Reward, "", "RV_PerkReroll", "", "", ""); },
       [&] {
         // Completing an ad adds a short tracking line that ad_start does not have. Parameters
         // passed as empty strings stay in the first line as empty values.
         return std::vector<Json>{Line("events", "ad_complete", adParams),
                                  Line("events", "ad_tracking", {{"adType", "Reward"}, {"location", "RV_PerkReroll"}})};
       }},
      {"navigation", [] { CustomEventsAdapt::Navigation(2, "Guns"); },
       [] {
         return std::vector<Json>{Line("events", "navigation", {{"level", "2"}, {"screen", "Guns"}})};
       }},
      {"perk_offer",
       [] {
         CustomEventsAdapt::PerkOffer(2, 1, 3, {"Boomerang", "Grenade", "Molotov"});
       },
       [] {
         // Level, stage and level-up count are the caller's arguments written as text, not read
         // from the run; the offered perks are numbered from 1.
         return std::vector<Json>{Line("events", "perk_offer",
                                       {{"level", "2"},
                                        {"stage", "1"},
                                        {"levelUpCount", "3"},
                                        {"perkOffer1", "Boomerang"},
                                        {"perkOffer2", "Grenade"},
                                        {"perkOffer3", "Molotov"}})};
       }},
      {"kill_segment", [] { CustomEventsAdapt::ActionKillSegment(5); },
       [] { return std::vector<Json>{LevelAction("kill_segment", "5")}; }},
      {"leveled_up", [] { CustomEventsAdapt::ActionLevelUp(); },
       [] { return std::vector<Json>{LevelAction("leveled_up", "2")}; }},
      {"perk_chosen", [] { CustomEventsAdapt::ActionPerkChosen("Boomerang"); },
       [] { return std::vector<Json>{LevelAction("perk_chosen", "Boomerang")}; }},
      {"reroll_used", [] { CustomEventsAdapt::ActionRerollUsed(2); },
       [] { return std::vector<Json>{LevelAction("reroll_used", "2")}; }},
      {"starting_perk_used", [] { CustomEventsAdapt::ActionStartingPerkUsed(); },
       [] { return std::vector<Json>{LevelAction("starting_perk_used", "")}; }},
      {"revive_used", [] { CustomEventsAdapt::ActionReviveUsed(); },
       [] { return std::vector<Json>{LevelAction("revive_used", "")}; }},
      {"snake_reached_player", [] { CustomEventsAdapt::ActionSnakeReachedPlayer(); },
       [] { return std::vector<Json>{LevelAction("snake_reached_player", "")}; }},
      {"tutorialStepCompleted", [] { PlayerTracking::SendEvent(TrackEventType::killSegment, 6); },
       [] {
         // Both numbers are one-based here: stage level 2 becomes "3" and substage index 1 becomes
         // "2". The level actions above write the same state as "2" and "1".
         return std::vector<Json>{Line("events", "tutorialStepCompleted",
                                       {{"stepName", "killSegment"}, {"level", "3"}, {"stage", "2"}, {"number", "6"}})};
       }},
      {"ad_impression",
       [] {
         ParamEventsAdapt::OnAdRevenuePaidEvent("unit-1", {"LocalNetwork", "unit-1", "REWARDED", 0.0125});
       },
       [] {
         // The revenue stays a JSON number, unlike the text values of the "events" service.
         // Platform and currency are not among the arguments; the event adds them.
         return std::vector<Json>{Line("params", "ad_impression",
                                       {{"ad_platform", ParamEventsAdapt::AD_PLATFORM},
                                        {"ad_source", "LocalNetwork"},
                                        {"ad_unit_name", "unit-1"},
                                        {"ad_format", "REWARDED"},
                                        {"value", 0.0125},
                                        {"currency", "USD"}})};
       }},
      {"level_complete_{0}", [] { ParamEventsAdapt::LevelComplete(); },
       [] {
         // The number in the name is the stored stage level, 2. The event goes to two services,
         // and the attribution line carries the name alone.
         return std::vector<Json>{Line("params", "level_complete_2"),
                                  {{"service", "attribution"}, {"event", "level_complete_2"}}};
       }},
      {"watch_rewarded_{0}", [] { ParamEventsAdapt::RewardVideoCollect(); },
       [] {
         // The stored count of 4 goes into the name as it stands; sending the event does not add
         // one first.
         return std::vector<Json>{Line("params", "watch_rewarded_4"),
                                  {{"service", "attribution"}, {"event", "watch_rewarded_4"}}};
       }},
      {"mission_started", [] { VrokAnaliticsSource::MissionStarted(); },
       [&] {
         // A start has a shorter "extra" than the other mission events: no mission, gameplay or
         // perk block, just the balance, upgrades and health.
         Json p = Mission();
         p["extra"] = {{"economy_data", {{"coin_balance", 1234}}},
                       {"upgrades", Upgrades()},
                       {"player_stats", {{"player_stats", {{"hp", 4}}}}}};
         return std::vector<Json>{Line("publisher", "mission_started", p)};
       }},
      {"mission_step", [] { VrokAnaliticsSource::MissionStep(); },
       [&] { return std::vector<Json>{Line("publisher", "mission_step", mission(false))}; }},
      {"mission_completed", [] { VrokAnaliticsSource::MissionCompleted(); },
       [&] { return std::vector<Json>{Line("publisher", "mission_completed", mission(false))}; }},
      {"mission_abandoned", [] { VrokAnaliticsSource::MissionAbandoned(); },
       [&] { return std::vector<Json>{Line("publisher", "mission_abandoned", mission(false))}; }},
      {"mission_failed", [] { VrokAnaliticsSource::MissionFailed(); },
       [&] { return std::vector<Json>{Line("publisher", "mission_failed", mission(true))}; }},
      {"buy_revive", [] { VrokAnaliticsSource::Economy_Revive(); },
       [&] { return std::vector<Json>{Line("publisher", "buy_revive", Economy("death_screen", Gems(50), nullptr))}; }},
      {"buy_reroll", [] { VrokAnaliticsSource::Economy_Reroll(); },
       [&] {
         // The price of 20 gems comes from the event itself, as do the 50 of a revive; the caller
         // passes no amount.
         return std::vector<Json>{Line("publisher", "buy_reroll", Economy("level_up_screen", Gems(20), nullptr))};
       }},
      {"upgrade_character", [] { VrokAnaliticsSource::Economy_CharacterUpgrade(); },
       [&] {
         // Worked out after the event was sent, so this row also relies on the event leaving the
         // current upgrade step alone: it reports a purchase and does not make one.
         const int cost = Brightforge::Helpers::Helpers::RoundToInt(game::UpgradesService::CurrentCost());
         return std::vector<Json>{Line("publisher", "upgrade_character",
                                       Economy("upgrade_screen", Coins(cost), Item("upgrade", "character_upgrade")))};
       }},
      {"upgrade_guns", [&] { VrokAnaliticsSource::Economy_GunUpgrade(*pistol); },
       [&] {
         // Upgrading and buying a gun differ in the event name and the item name, "upgrade" or
         // "buy"; placement, cost and item type are the same.
         return std::vector<Json>{
             Line("publisher", "upgrade_guns", Economy("gun_screen", Coins(gunCost), Item("upgrade", "gun")))};
       }},
      {"buy_guns", [&] { VrokAnaliticsSource::Economy_GunBuy(*pistol); },
       [&] {
         return std::vector<Json>{
             Line("publisher", "buy_guns", Economy("gun_screen", Coins(gunCost), Item("buy", "gun")))};
       }},
      {"reward_level_complete", [] { VrokAnaliticsSource::Economy_FinalLevelRwd(150, true); },
       [&] {
         // The flag picks both the event name and the placement: true gives the win screen, false
         // in the next row the lose screen.
         return std::vector<Json>{
             Line("publisher", "reward_level_complete", Economy("win_screen", nullptr, Coins(150)))};
       }},
      {"reward_level_failed", [] { VrokAnaliticsSource::Economy_FinalLevelRwd(40, false); },
       [&] {
         return std::vector<Json>{Line("publisher", "reward_level_failed", Economy("lose_screen", nullptr, Coins(40)))};
       }},
      {"reward_doublecoins_rv", [] { VrokAnaliticsSource::Economy_DoubleCoins(300, "win_screen"); },
       [&] {
         // Here the placement is the caller's own string, not chosen by the event.
         return std::vector<Json>{
             Line("publisher", "reward_doublecoins_rv", Economy("win_screen", nullptr, Coins(300)))};
       }},
  };

  // NewLines moves its mark past what it returns, so each row sees just the lines of its own
  // event.
  for (const EventRow& row : rows) {
    SCOPED_TRACE(row.name);
    row.send();
    const auto written = NewLines();
    const auto expected = row.lines();
    // Has to stop the test on a mismatch, since the loop below indexes both lists with one
    // counter.
    ASSERT_EQ(written.size(), expected.size());
    // Comparing text also tells 4 from 4.0, which JSON equality treats as the same number, and
    // shows the whole line when it fails.
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(written[i].dump(), expected[i].dump());
  }
}

TEST_F(AnalyticsEventsTest, TheInstallReportCarriesANewIdentifierThatItReturns) {
  const std::string id = CustomEventsAdapt::UserInstall();
  // 32 lower-case hexadecimal digits in groups of 8-4-4-4-12.
  ASSERT_EQ(id.size(), 36u) << id;
  for (std::size_t i = 0; i < id.size(); ++i) {
    // Four hyphens and 32 digits make the 36 characters; the groups end at index 8, then 13, 18
    // and 23.
    const bool hyphen = i == 8 || i == 13 || i == 18 || i == 23;
    // isxdigit accepts capitals too, so isupper has to rule them out. The casts are needed because
    // these functions are undefined for negative char values.
    EXPECT_TRUE(hyphen ? id[i] == '-'
                       : std::isxdigit(static_cast<unsigned char>(id[i])) &&
                             !std::isupper(static_cast<unsigned char>(id[i])))
        << id;
  }
  const auto lines = NewLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].dump(), Line("events", "user_install", {{"value", id}}).dump());
  // A second call has to make a new identifier, not return the first one again.
  EXPECT_NE(CustomEventsAdapt::UserInstall(), id);
}

TEST_F(AnalyticsEventsTest, MissionBlocksNestAndFollowTheRunTheyDescribe) {
  // A fresh install in its first stage: mission 1, attempt at least 1.
  record<game::StageData>().stageLevel = 0;
  // A stored attempt of 0 is reported as 1, while the 3 of the table goes out unchanged.
  record<game::StageData>().attempNum = 0;
  const Json args = VrokAnaliticsSource::CreateMissionArgs();
  EXPECT_EQ(args["mission_name"], "main_1");
  EXPECT_EQ(args["mission_id"], "1");
  EXPECT_EQ(args["mission_attempt"], 1);

  // A loss by bats: the failed event's extra data starts with the fail reason.
  VrokAnaliticsSource::MissionFailed();
  auto lines = NewLines();
  ASSERT_EQ(lines.size(), 1u);
  // Refers into lines, which is reassigned further down, so it may be used just up to that point.
  const Json& extra = lines[0]["params"]["extra"];
  // Guards the begin() below, which must not be read on an empty object.
  ASSERT_FALSE(extra.empty());
  // The first key in the object is the first one in the log line, because the parser keeps the
  // order of the text.
  EXPECT_EQ(extra.begin().key(), "fail_reason");
  EXPECT_EQ(extra["fail_reason"]["fail_reason"], "bats");
  EXPECT_EQ(extra["player_stats"]["player_stats"]["hp"], 4);

  // No gunner in the scene: the health reads 0.
  AnalyticsSources::gunnerHealth = NoGunner;
  VrokAnaliticsSource::MissionStarted();
  lines = NewLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["params"]["extra"]["player_stats"]["player_stats"]["hp"], 0);

  // Without a running stage the events that describe it cannot be built: reported and skipped,
  // while the economy events (which only need the mission block) still go.
  engine::LogCapture log;
  // The two sources are no figures at all and figures left at their defaults, as in the menu. Both
  // must lead to no line and no exception.
  for (auto source : {NoRun, MenuRun}) {
    AnalyticsSources::run = source;
    EXPECT_NO_THROW(VrokAnaliticsSource::MissionStep());
    EXPECT_NO_THROW(VrokAnaliticsSource::MissionCompleted());
    EXPECT_TRUE(NewLines().empty());
  }
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "\"mission_step\" not sent: no stage is running"));
  // The source is still MenuRun here, so this shows that an economy event goes out without a
  // running stage.
  VrokAnaliticsSource::Economy_Reroll();
  EXPECT_EQ(NewLines().size(), 1u);
}

TEST_F(AnalyticsEventsTest, AnUnsupportedCurrencyIsReportedAndLeftOutOfTheProduct) {
  engine::LogCapture log;
  // The unsupported currency comes first, which shows that the chain carries on after it. The
  // product is copied out because the builder is a temporary that ends with this statement.
  const game::Product product = game::ProductBuilder::CreateProduct()
                                    .AddVirtualCurrency(game::CurrencyType::Cash, 5)
                                    .AddVirtualCurrency(game::CurrencyType::Gems, 5)
                                    .product;
  ASSERT_EQ(product.virtualCurrencies.size(), 1u);
  EXPECT_EQ(product.virtualCurrencies[0].name, "gems");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "currency Cash not supported"));
}

TEST_F(AnalyticsEventsTest, TrackingStepsAreSentByNameOnlyDuringTheFirstFiveStages) {
  // Every step in its order, under its own name.
  const std::vector<const char*> names = {
      "startLevel",          "showJoystick",  "firstTouch",    "killSegment",   "upgrade",      "perkChosen",
      "playerDies",          "killSnake",     "showEndLevel",  "clickClaim",    "ClickDouble",  "showHomeScreen",
      "clickPlay",           "clickUpgrades", "clickUpgrade",  "clickBattle",   "clickWeapons", "clickWeapon1",
      "clickUpgradeWeapon1", "clickShop",     "clickFreeGems", "clickFreeCoins"};
  // The loop index is cast to the enum, so the list above must follow the enum's order exactly; a
  // step added in the middle needs its name at the same place. The stored stage level is still 2,
  // within the limit.
  for (int step = 0; step < static_cast<int>(names.size()); ++step)
    PlayerTracking::SendEvent(static_cast<TrackEventType>(step), step);
  auto lines = NewLines();
  ASSERT_EQ(lines.size(), names.size());
  for (std::size_t i = 0; i < names.size(); ++i) {
    EXPECT_EQ(lines[i]["params"]["stepName"], names[i]);
    EXPECT_EQ(lines[i]["params"]["number"], std::to_string(i));
  }

  struct Case {
    int savedLevel;
    bool decreaseLevel;
    std::optional<std::string> level;  // none: nothing is sent
  };
  // The level sent is the saved one plus one, less one when decreased, and it must not exceed 5.
  // So 4 gives 5 and is sent, 5 gives 6 and is not; decreased, 5 stays 5 and is sent, while 6
  // stays 6 and is not.
  const std::vector<Case> cases = {{4, false, "5"}, {5, false, std::nullopt}, {5, true, "5"}, {6, true, std::nullopt}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.savedLevel);
    record<game::StageData>().stageLevel = c.savedLevel;
    PlayerTracking::SendEvent(TrackEventType::showEndLevel, 0, c.decreaseLevel);
    lines = NewLines();
    // An empty optional expects no line at all, not a line without a level.
    ASSERT_EQ(lines.size(), c.level ? 1u : 0u);
    if (c.level) {
      EXPECT_EQ(lines[0]["params"]["level"], *c.level);
    }
  }

  // In the menu there is no stage: "stage" is 0 here and in the level actions.
  record<game::StageData>().stageLevel = 0;
  // Unlike the mission events, these two are still sent without a run and fill in "0". The
  // tutorial step does not add its usual one, which would give stage "1".
  AnalyticsSources::run = NoRun;
  PlayerTracking::SendEvent(TrackEventType::clickPlay);
  CustomEventsAdapt::ActionReviveUsed();
  lines = NewLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["params"]["stage"], "0");
  EXPECT_EQ(lines[1]["params"]["stage"], "0");
  EXPECT_EQ(lines[1]["params"]["segmentsKilled"], "0");
}

// A back end that remembers what reached it.
class RecordingBackend final : public Brightforge::Analytics::Analytics {
 public:
  std::vector<std::string> calls;
  // When set, the collect call throws before it is recorded, so a failed call leaves nothing in
  // calls.
  bool fail = false;
  void LevelStart(int, int, std::optional<int>) override {}
  void LevelComplete(int, int, const std::string&) override {}
  void LevelFail(int, int, const std::string&) override {}
  void LevelAbandoned(int level, int, const std::string&) override {
    calls.push_back("abandoned " + std::to_string(level));
  }
  void LevelStep(int, int, const std::string&, const std::string&) override {}
  void AbCohort(const std::string&, const std::string&) override {}
  void RewardVideoShow(const std::string& placement) override { calls.push_back("show " + placement); }
  void RewardVideoCollect(const std::string& placement, int rvCount) override {
    if (fail) throw std::runtime_error("back end down");
    calls.push_back("collect " + placement + " " + std::to_string(rvCount));
  }
  void EconomyEvent(const std::string&, const game::Product*, const game::Product*) override {}
  void SetSoftCurrency(float) override {}
  void SetHardCurrency(float) override {}
  void OnUpgrade(const std::string&, int) override {}
  void OnReroll(const std::string&, int) override {}
  void OnRevive(const std::string&, int) override {}
  void OnStorePurchase(const std::string&, float, const std::string&, float) override {}
};

TEST_F(AnalyticsEventsTest, EachPaidRewardedVideoIsCountedInTheStoreUnderRvNum) {
  using game::AnalyticsService;
  // No back end: the calls change nothing but the counter.
  EXPECT_EQ(AnalyticsService::RVCount(), 0);
  // Showing a video does not count; the counter moves when the reward is collected.
  AnalyticsService::RewardVideoShow("RV_HealthRecover");
  EXPECT_EQ(AnalyticsService::RVCount(), 0);
  // The 0 is the caller's count, which the service does not use: the stored counter goes from 0 to
  // 1.
  AnalyticsService::RewardVideoCollect("RV_HealthRecover", 0);
  EXPECT_EQ(AnalyticsService::RVCount(), 1);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("rvNum"), 1);
  EXPECT_TRUE(NewLines().empty());

  // Saved at once: a new run over the same store file reads it back.
  NewRun();
  EXPECT_EQ(AnalyticsService::RVCount(), 1);

  // A back end hears the stored count in place of the caller's 0; one that fails is reported,
  // ends the walk, and the count is kept.
  auto first = std::make_shared<RecordingBackend>();
  auto second = std::make_shared<RecordingBackend>();
  AnalyticsService::analytics() = {first, second};
  AnalyticsService::RewardVideoCollect("RV_PerkReroll", 0);
  // The count is raised before the back ends are called, so they hear 2, the value after this
  // video.
  EXPECT_EQ(first->calls, std::vector<std::string>{"collect RV_PerkReroll 2"});
  EXPECT_EQ(second->calls, first->calls);
  first->fail = true;
  {
    engine::LogCapture log;
    EXPECT_NO_THROW(AnalyticsService::RewardVideoCollect("RV_PerkReroll", 0));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "back end down"));
  }
  // Still the one call from before: the first back end threw, so the walk did not reach the
  // second.
  EXPECT_EQ(second->calls.size(), 1u);
  // The third collect counted although a back end failed.
  EXPECT_EQ(AnalyticsService::RVCount(), 3);
  // The list is static and would carry these back ends into later tests. The checks above are
  // EXPECTs, which do not return early, so a failed one does not skip this line.
  AnalyticsService::analytics().clear();
}

TEST_F(AnalyticsEventsTest, AFailureToWriteTheLogIsReportedOnceAndTheGameGoesOn) {
  // Has to happen before the first event, which would otherwise create the log as a file. The
  // directory is removed with the rest of the temporary data.
  std::filesystem::create_directories(LogFile());  // a directory where the file should be
  engine::LogCapture log;
  for (int i = 0; i < 3; ++i) EXPECT_NO_THROW(CustomEventsAdapt::ActionKillSegment(i + 1));
  int reports = 0;
  // Adds 1 for each captured line that has the message, so three failed events must leave a sum of
  // 1.
  for (const auto& line : log.Lines()) reports += line.text.find("cannot append") != std::string::npos;
  EXPECT_EQ(reports, 1);
}

}  // namespace
