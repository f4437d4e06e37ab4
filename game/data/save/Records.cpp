// The six save records: their tables, base values and loading.

#include <nlohmann/json.hpp>

#include "engine/core/Log.hpp"
#include "engine/data/ClassRegistry.hpp"
#include "engine/platform/Culture.hpp"
#include "game/data/save/CurrenciesData.hpp"
#include "game/data/save/GunsData.hpp"
#include "game/data/save/MonetizationData.hpp"
#include "game/data/save/ProgressConfig.hpp"
#include "game/data/save/StageData.hpp"
#include "game/data/save/StoreData.hpp"
#include "game/data/save/UpgradesData.hpp"
#include "game/toolkit/logging/Debugger.hpp"

namespace game {

COILFIRE_REGISTER_ABSTRACT(ProgressData, engine::Asset);
COILFIRE_REGISTER_CLASS(CurrenciesData, ProgressData);
COILFIRE_REGISTER_CLASS(GunsData, ProgressData);
COILFIRE_REGISTER_CLASS(MonetizationData, ProgressData);
COILFIRE_REGISTER_CLASS(StageData, ProgressData);
COILFIRE_REGISTER_CLASS(StoreData, ProgressData);
COILFIRE_REGISTER_CLASS(UpgradesData, ProgressData);

using V = SaveValue;

// --- currencies ---

DataTable CurrenciesData::GetBaseData() const {
  DataTable t;
  t[COINS_KEY] = "0";
  t[GEMS_KEY] = "0";
  return t;
}

DataTable CurrenciesData::GetCurrentData() const {
  DataTable t;
  t[COINS_KEY] = V::FormatFloat(coins);
  t[GEMS_KEY] = V::FormatFloat(gems);
  return t;
}

void CurrenciesData::LoadData(const DataTable& table) {
  coins = V::ParseFloat(table, COINS_KEY);
  gems = V::ParseFloat(table, GEMS_KEY);
}

// --- guns ---

std::string GunsData::ConvertToString(const GunLevels* table) {
  if (!table || table->empty()) return "";
  std::string out;
  for (const auto& [name, level] : *table) out += name + "," + V::FormatInt(level) + ";";
  while (!out.empty() && out.back() == ';') out.pop_back();
  return out;
}

GunLevels GunsData::ParseOwnedGuns(std::string_view text) {
  GunLevels table;
  if (text.empty()) return table;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find(';', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view part = text.substr(start, end - start);
    std::size_t comma = part.find(',');
    if (comma != std::string_view::npos && part.find(',', comma + 1) == std::string_view::npos) {
      if (auto level = engine::Culture::ParseInt(part.substr(comma + 1)))
        table[std::string(part.substr(0, comma))] = *level;
    }
    start = end + 1;
  }
  return table;
}

DataTable GunsData::GetBaseData() const {
  GunLevels starting;
  starting[kStartingGun] = 1;
  DataTable t;
  t[OWNED_GUNS_KEY] = ConvertToString(starting);
  t[EQUIPPED_GUN_KEY] = kStartingGun;
  t[GUNS_ONBOARD_COMPLETED_KEY] = V::FormatBool(false);
  t[PREMIUM_GUNS_GLOBAL_LEVEL_KEY] = "";
  return t;
}

DataTable GunsData::GetCurrentData() const {
  GunLevels owned, premium;
  for (const GunData& gun : ownedGuns) owned[gun.weaponType.SelectedTypeName] = gun.level;
  for (const GunData& gun : globalLevelPremiumGuns) premium[gun.weaponType.SelectedTypeName] = gun.level;
  DataTable t;
  t[OWNED_GUNS_KEY] = ConvertToString(owned);
  t[EQUIPPED_GUN_KEY] = equippedGun.SelectedTypeName;
  t[PREMIUM_GUNS_GLOBAL_LEVEL_KEY] = ConvertToString(premium);
  return t;
}

namespace {
std::vector<GunData> ToGunList(const GunLevels& table) {
  std::vector<GunData> out;
  out.reserve(table.size());
  for (const auto& [name, level] : table) {
    GunData gun;
    gun.weaponType.SelectedTypeName = name;
    gun.level = level;
    out.push_back(std::move(gun));
  }
  return out;
}
}  // namespace

void GunsData::LoadData(const DataTable& table) {
  ownedGuns = ToGunList(ParseOwnedGuns(V::Get(table, OWNED_GUNS_KEY)));
  globalLevelPremiumGuns = ToGunList(ParseOwnedGuns(V::Get(table, PREMIUM_GUNS_GLOBAL_LEVEL_KEY)));
  equippedGun.SelectedTypeName = V::Get(table, EQUIPPED_GUN_KEY);
  // A gun that is gone (or a damaged name) would leave the gunner with nothing to fire, every run.
  const engine::ClassInfo* gun = equippedGun.SelectedType();  // an unknown name is reported there
  if (!gun || !gun->IsCreatable()) {
    engine::Log::Warning("the equipped gun \"", equippedGun.SelectedTypeName, "\" names no weapon; the starting gun ",
                         kStartingGun, " is equipped instead");
    equippedGun.SelectedTypeName = kStartingGun;
  }
}

// --- monetization ---

std::chrono::sys_seconds MonetizationData::NoAdsOfferCooldownDate() const {
  return engine::Culture::ParseDate(noAdsOfferCooldown).value_or(engine::Culture::MinDate());
}

void MonetizationData::SetNoAdsOfferCooldownDate(std::chrono::sys_seconds date) {
  noAdsOfferCooldown = engine::Culture::FormatDate(date);
}

DataTable MonetizationData::GetBaseData() const {
  DataTable t;
  t[IS_COOLDOWN_KEY] = "";
  t[ADS_SUBSCRIPTION_KEY] = "false";
  t[ADS_PRESENTED_KEY] = "false";
  t[REWARDED_WATCHED_TIMES_KEY] = "0";
  t[STAGES_PLAYED_KEY] = "0";
  t[IS_REMOVED_KEY] = "false";
  t[NOADS_OFFER_COOLDOWN] = "0";
  t[IS_WATCHED_TIMES] = "0";
  return t;
}

DataTable MonetizationData::GetCurrentData() const {
  DataTable t;
  t[IS_COOLDOWN_KEY] = InterstitialSavedCooldown;
  t[REWARDED_WATCHED_TIMES_KEY] = V::FormatInt(RewardedWatchedTimes);
  t[ADS_PRESENTED_KEY] = V::FormatBool(ISPresented);
  t[STAGES_PLAYED_KEY] = V::FormatInt(stagesPlayed);
  t[IS_REMOVED_KEY] = V::FormatBool(NoAdsAcquired);
  t[NOADS_OFFER_COOLDOWN] = noAdsOfferCooldown;
  t[IS_WATCHED_TIMES] = V::FormatInt(ISWatchedTimes);
  return t;
}

void MonetizationData::LoadData(const DataTable& table) {
  InterstitialSavedCooldown = V::Get(table, IS_COOLDOWN_KEY);
  // A cooldown end that is no date counts as none, and the next save writes it so.
  if (!engine::Culture::ParseDate(InterstitialSavedCooldown)) InterstitialSavedCooldown.clear();
  RewardedWatchedTimes = V::ParseInt(table, REWARDED_WATCHED_TIMES_KEY);
  ISPresented = V::ParseBool(table, ADS_PRESENTED_KEY);
  stagesPlayed = V::ParseInt(table, STAGES_PLAYED_KEY);
  NoAdsAcquired = V::ParseBool(table, IS_REMOVED_KEY);
  noAdsOfferCooldown = V::Get(table, NOADS_OFFER_COOLDOWN);
  ISWatchedTimes = V::ParseInt(table, IS_WATCHED_TIMES);
}

// --- stage ---

DataTable StageData::GetBaseData() const {
  DataTable t;
  t[STAGE_LEVEL_KEY] = "0";
  t[ATTEMP_NUM_KEY] = "0";
  t[WIN_COUNT_KEY] = "0";
  t[HIRED_HELPER_AMOUNT_KEY] = "0";
  t[SEEN_SEGMENTS_KEY] = "";
  return t;
}

DataTable StageData::GetCurrentData() const {
  std::string seen;
  for (std::size_t i = 0; i < seenSegments.size(); ++i) seen += (i ? "," : "") + seenSegments[i];
  DataTable t;
  t[STAGE_LEVEL_KEY] = V::FormatInt(stageLevel);
  t[ATTEMP_NUM_KEY] = V::FormatInt(attempNum);
  t[WIN_COUNT_KEY] = V::FormatInt(winCount);
  t[HIRED_HELPER_AMOUNT_KEY] = V::FormatInt(hiredHelperAmount);
  t[SEEN_SEGMENTS_KEY] = seen;
  return t;
}

std::vector<std::string> StageData::ParseSeenSegments(const DataTable& table) {
  std::vector<std::string> out;
  auto it = table.find(SEEN_SEGMENTS_KEY);
  if (it == table.end()) return out;
  std::string_view text = it->second;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find(',', start);
    if (end == std::string_view::npos) end = text.size();
    if (end > start) out.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  return out;
}

void StageData::LoadData(const DataTable& table) {
  stageLevel = V::ParseInt(table, STAGE_LEVEL_KEY);
  attempNum = V::ParseInt(table, ATTEMP_NUM_KEY);
  winCount = V::ParseInt(table, WIN_COUNT_KEY);
  hiredHelperAmount = V::ParseInt(table, HIRED_HELPER_AMOUNT_KEY);
  seenSegments = ParseSeenSegments(table);
}

// --- store ---

DataTable StoreData::GetBaseData() const {
  DataTable t;
  t[WATCHED_COINS_KEY] = "0";
  t[WATCHED_GEMS_KEY] = "0";
  t[STORE_OPENED_KEY] = "false";
  t[STORE_ONBOARDING_COMPLETED_KEY] = "false";
  t[STORE_REVIEW_COMPLETED_KEY] = "false";
  t[STARTER_PACK_PURCHASED_KEY] = "false";
  t[STARTER_PACK_BAZOOKA_PURCHASED_KEY] = "false";
  t[WATCHED_DAY_KEY] = "";
  t[WATCHED_CHAINED_KEY] = "0";
  t[WATCHED_CHAINED_DAY_KEY] = "";
  return t;
}

DataTable StoreData::GetCurrentData() const {
  DataTable t;
  t[WATCHED_COINS_KEY] = V::FormatInt(watchedCoins);
  t[WATCHED_GEMS_KEY] = V::FormatInt(watchedGems);
  t[STORE_OPENED_KEY] = V::FormatBool(storeOpened);
  t[STORE_REVIEW_COMPLETED_KEY] = V::FormatBool(storeReviewCompleted);
  t[STARTER_PACK_PURCHASED_KEY] = V::FormatBool(starterPackPurchased);
  t[STARTER_PACK_BAZOOKA_PURCHASED_KEY] = V::FormatBool(starterPackBazookaPurchased);
  t[WATCHED_DAY_KEY] = watchedDay;
  t[WATCHED_CHAINED_KEY] = V::FormatInt(watchedChained);
  t[WATCHED_CHAINED_DAY_KEY] = watchedChainedDay;
  return t;
}

void StoreData::LoadData(const DataTable& table) {
  // Whole records only go to the switchable debug log: every launch loads them.
  if (Debugger::IsActive()) Debugger::Log("store data receiving: " + ProgressConfig::DictToString(&table), "StoreData");
  watchedCoins = V::ParseInt(table, WATCHED_COINS_KEY);
  watchedGems = V::ParseInt(table, WATCHED_GEMS_KEY);
  watchedChained = V::ParseInt(table, WATCHED_CHAINED_KEY);
  storeOpened = V::ParseBool(table, STORE_OPENED_KEY);
  storeReviewCompleted = V::ParseBool(table, STORE_REVIEW_COMPLETED_KEY);
  starterPackPurchased = V::ParseBool(table, STARTER_PACK_PURCHASED_KEY);
  starterPackBazookaPurchased = V::ParseBool(table, STARTER_PACK_BAZOOKA_PURCHASED_KEY);
  watchedDay = V::Get(table, WATCHED_DAY_KEY);
  watchedChainedDay = V::Get(table, WATCHED_CHAINED_DAY_KEY);
}

// --- upgrades ---

DataTable UpgradesData::GetBaseData() const {
  DataTable t;
  t[UPGRADES_LEVEL_KEY] = "0";
  t[UPGRADES_PREMIUM_KEY] = "[]";
  t[UPGRADES_ONBOARD_COMPLETED_KEY] = "false";
  return t;
}

DataTable UpgradesData::GetCurrentData() const {
  DataTable t;
  t[UPGRADES_LEVEL_KEY] = V::FormatInt(upgradesLevel);
  t[UPGRADES_PREMIUM_KEY] = nlohmann::json(std::vector<int>(upgradesPremium)).dump();
  return t;
}

void UpgradesData::LoadData(const DataTable& table) {
  if (Debugger::IsActive())
    Debugger::Log("upgrades data receiving: " + ProgressConfig::DictToString(&table), "UpgradesData");
  const std::string& text = V::Get(table, UPGRADES_PREMIUM_KEY);
  nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_array())
    throw SaveFormatError("\"upgradesPremium\" holds \"" + text + "\", expected a JSON array of whole numbers");
  std::vector<int> premium;
  for (const auto& element : parsed) {
    // An unsigned number past the signed range would read back as a negative one.
    const bool fits = element.is_number_unsigned()
                          ? element.get<unsigned long long>() <= INT32_MAX
                          : element.is_number_integer() && element.get<long long>() >= INT32_MIN &&
                                element.get<long long>() <= INT32_MAX;
    if (!fits)
      throw SaveFormatError("\"upgradesPremium\" holds \"" + text + "\", expected a JSON array of whole numbers");
    Debugger::Log("dataUpgdsPremium " + std::to_string(element.get<int>()), "UpgradesData");
    premium.push_back(element.get<int>());
  }
  upgradesPremium = std::move(premium);
  upgradesLevel = V::ParseInt(table, UPGRADES_LEVEL_KEY);
}

}  // namespace game
