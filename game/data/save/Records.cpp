// The six save records: their tables, base values and loading.

#include <nlohmann/json.hpp>

#include "engine/core/Log.hpp"
#include "engine/data/ClassRegistry.hpp"
#include "engine/platform/Culture.hpp"
#include "game/data/save/CurrenciesData.hpp"
#include "game/data/save/GunsData.hpp"
#include "game/data/save/MonetizationData.hpp"
#include "game/data/save/ProgressConfig.hpp"
#include "game/data/save/SaveFields.hpp"
#include "game/data/save/StageData.hpp"
#include "game/data/save/StoreData.hpp"
#include "game/data/save/UpgradesData.hpp"
#include "game/toolkit/logging/Debugger.hpp"

namespace game {

// The six records name ProgressData as their parent, while the base itself is entered as abstract.
// A record type added here also needs its own Fields overload, since its tables and its loading
// both go through one.
COILFIRE_REGISTER_ABSTRACT(ProgressData, engine::Asset);
COILFIRE_REGISTER_CLASS(CurrenciesData, ProgressData);
COILFIRE_REGISTER_CLASS(GunsData, ProgressData);
COILFIRE_REGISTER_CLASS(MonetizationData, ProgressData);
COILFIRE_REGISTER_CLASS(StageData, ProgressData);
COILFIRE_REGISTER_CLASS(StoreData, ProgressData);
COILFIRE_REGISTER_CLASS(UpgradesData, ProgressData);

using V = SaveValue;

// The onboarding flags' keys ("gunsOnboardCompleted", "adsSubscription", "storeOnboardingCompleted",
// "upgradesOnboardCompleted") are offered in the base tables only, as they always were: the
// tutorials keep their own completion, and a record written by an older game may still hold them.

// --- currencies ---

namespace {
using CurrencyFields = SaveFields<CurrenciesData>;
// The pointer only picks the overload for the record type and its value is never read. The list is
// built on the first call and then shared by all records of the type, so its functions take the
// record as an argument and must not capture one.
const CurrencyFields& Fields(const CurrenciesData*) {
  static const CurrencyFields fields{
      CurrencyFields::Float(CurrenciesData::COINS_KEY, "0", &CurrenciesData::coins),
      CurrencyFields::Float(CurrenciesData::GEMS_KEY, "0", &CurrenciesData::gems),
  };
  return fields;
}
}  // namespace

// The base table takes its text straight from the list, so it doesn't depend on what this record
// holds. GetCurrentData runs the writers on the record instead and leaves out keys that have none.
DataTable CurrenciesData::GetBaseData() const { return Fields(this).Base(); }
DataTable CurrenciesData::GetCurrentData() const { return Fields(this).Current(*this); }
void CurrenciesData::LoadData(const DataTable& table) { Fields(this).Load(*this, table); }

// --- guns ---

std::string GunsData::ConvertToString(const GunLevels* table) {
  // A null table and an empty one both become empty text, which ParseOwnedGuns turns back into an
  // empty table.
  if (!table || table->empty()) return "";
  std::string out;
  // Every pair is written with a closing ";" and the last one is trimmed afterwards, so {A: 1, B:
  // 3} becomes "A,1;B,3;" and then "A,1;B,3". A name must hold neither "," nor ";", or the parser
  // would split it in the wrong place.
  for (const auto& [name, level] : *table) out += name + "," + V::FormatInt(level) + ";";
  while (!out.empty() && out.back() == ';') out.pop_back();
  return out;
}

// Reads the text ConvertToString writes. A damaged pair is dropped without a report and the others
// are kept; when a name comes twice the later level wins, so "A,3;B;A,5" gives only A at level 5.
GunLevels GunsData::ParseOwnedGuns(std::string_view text) {
  GunLevels table;
  if (text.empty()) return table;
  std::size_t start = 0;
  // For "A,1;B,2" (size 7) the first part ends at 3 and the next starts at 4; no further ";" is
  // found, so end is 7 and start becomes 8, which ends the loop. Text with a trailing ";" gets one
  // more pass with an empty part, which is skipped for having no comma.
  while (start <= text.size()) {
    std::size_t end = text.find(';', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view part = text.substr(start, end - start);
    std::size_t comma = part.find(',');
    // Exactly one comma is accepted: "B" and "C,2,3" are both dropped. The level is then stored
    // only if ParseInt yields a value, so a bad number can't enter the table as 0.
    if (comma != std::string_view::npos && part.find(',', comma + 1) == std::string_view::npos) {
      if (auto level = engine::Culture::ParseInt(part.substr(comma + 1)))
        table[std::string(part.substr(0, comma))] = *level;
    }
    start = end + 1;
  }
  return table;
}

namespace {
// Turns each table entry into one GunData, so the resulting list holds no name twice.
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

// A gun list as "name,level" pairs, in both directions.
SaveFields<GunsData>::Field GunList(const char* key, std::string base, std::vector<GunData> GunsData::*member) {
  // The member pointer tells the shared reader and writer which of the two gun lists to handle.
  // The key is captured as a bare pointer, so it must live as long as the static field list; the
  // class constants passed in do.
  return {key, std::move(base),
          [member](const GunsData& r) {
            // Going through a table folds duplicate names into one pair: if the list holds the
            // same gun at levels 2 and 4, in that order, only level 4 is written.
            GunLevels levels;
            for (const GunData& gun : r.*member) levels[gun.weaponType.SelectedTypeName] = gun.level;
            return GunsData::ConvertToString(levels);
          },
          [member, key](GunsData& r, const DataTable& t) {
            // The whole list is replaced, not merged, so guns missing from the text are gone from
            // the record after loading.
            r.*member = ToGunList(GunsData::ParseOwnedGuns(V::Get(t, key)));
          }};
}

using GunFields = SaveFields<GunsData>;
// A base record owns the starting gun at level 1 and has it equipped, so the owned list and the
// equipped name agree from the start. Both rest on kStartingGun and have to change together.
const GunFields& Fields(const GunsData*) {
  static const GunFields fields{
      GunList(GunsData::OWNED_GUNS_KEY, GunsData::ConvertToString(GunLevels{{GunsData::kStartingGun, 1}}),
              &GunsData::ownedGuns),
      {GunsData::EQUIPPED_GUN_KEY, GunsData::kStartingGun,
       [](const GunsData& r) { return r.equippedGun.SelectedTypeName; },
       [](GunsData& r, const DataTable& t) { r.equippedGun.SelectedTypeName = V::Get(t, GunsData::EQUIPPED_GUN_KEY); }},
      GunFields::BaseOnly(GunsData::GUNS_ONBOARD_COMPLETED_KEY, V::FormatBool(false)),
      GunList(GunsData::PREMIUM_GUNS_GLOBAL_LEVEL_KEY, "", &GunsData::globalLevelPremiumGuns),
  };
  return fields;
}
}  // namespace

DataTable GunsData::GetBaseData() const { return Fields(this).Base(); }
DataTable GunsData::GetCurrentData() const { return Fields(this).Current(*this); }

void GunsData::LoadData(const DataTable& table) {
  // Loading has to come first, because the check below looks at the equipped name that it has just
  // read.
  Fields(this).Load(*this, table);
  // A gun that is gone (or a damaged name) would leave the gunner with nothing to fire, every run.
  const engine::ClassInfo* gun = equippedGun.SelectedType();  // an unknown name is reported there
  // Knowing the name isn't enough: a registered type that can't be created, such as an abstract
  // base, is replaced as well.
  if (!gun || !gun->IsCreatable()) {
    engine::Log::Warning("the equipped gun \"", equippedGun.SelectedTypeName, "\" names no weapon; the starting gun ",
                         kStartingGun, " is equipped instead");
    // Only the record in memory changes here; the replacement gets into a table with the next
    // GetCurrentData.
    equippedGun.SelectedTypeName = kStartingGun;
  }
}

// --- monetization ---

std::chrono::sys_seconds MonetizationData::NoAdsOfferCooldownDate() const {
  // Text that doesn't parse as a date gives the earliest date instead of an error, so callers get
  // a usable value whatever the save held.
  return engine::Culture::ParseDate(noAdsOfferCooldown).value_or(engine::Culture::MinDate());
}

// Stores the date as text, the form in which the field list writes it, so saving needs no further
// conversion.
void MonetizationData::SetNoAdsOfferCooldownDate(std::chrono::sys_seconds date) {
  noAdsOfferCooldown = engine::Culture::FormatDate(date);
}

namespace {
using AdFields = SaveFields<MonetizationData>;
// The two cooldown texts are treated differently. InterstitialSavedCooldown is checked while
// loading and emptied if it is no date, whereas noAdsOfferCooldown is kept as it was read and only
// falls back when NoAdsOfferCooldownDate is asked.
const AdFields& Fields(const MonetizationData*) {
  using M = MonetizationData;
  static const AdFields fields{
      {M::IS_COOLDOWN_KEY, "", [](const M& r) { return r.InterstitialSavedCooldown; },
       [](M& r, const DataTable& t) {
         // The text is stored before it is checked, so the check and the clearing both work on the
         // member.
         r.InterstitialSavedCooldown = V::Get(t, M::IS_COOLDOWN_KEY);
         // A cooldown end that is no date counts as none, and the next save writes it so.
         if (!engine::Culture::ParseDate(r.InterstitialSavedCooldown)) r.InterstitialSavedCooldown.clear();
       }},
      AdFields::BaseOnly(M::ADS_SUBSCRIPTION_KEY, "false"),
      AdFields::Int(M::REWARDED_WATCHED_TIMES_KEY, "0", &M::RewardedWatchedTimes),
      AdFields::Bool(M::ADS_PRESENTED_KEY, "false", &M::ISPresented),
      AdFields::Int(M::STAGES_PLAYED_KEY, "0", &M::stagesPlayed),
      AdFields::Bool(M::IS_REMOVED_KEY, "false", &M::NoAdsAcquired),
      AdFields::Text(M::NOADS_OFFER_COOLDOWN, "0", &M::noAdsOfferCooldown),
      AdFields::Int(M::IS_WATCHED_TIMES, "0", &M::ISWatchedTimes),
  };
  return fields;
}
}  // namespace

DataTable MonetizationData::GetBaseData() const { return Fields(this).Base(); }
DataTable MonetizationData::GetCurrentData() const { return Fields(this).Current(*this); }
void MonetizationData::LoadData(const DataTable& table) { Fields(this).Load(*this, table); }

// --- stage ---

namespace {
using StageFields = SaveFields<StageData>;
const StageFields& Fields(const StageData*) {
  using S = StageData;
  static const StageFields fields{
      StageFields::Int(S::STAGE_LEVEL_KEY, "0", &S::stageLevel),
      StageFields::Int(S::ATTEMP_NUM_KEY, "0", &S::attempNum),
      StageFields::Int(S::WIN_COUNT_KEY, "0", &S::winCount),
      StageFields::Int(S::HIRED_HELPER_AMOUNT_KEY, "0", &S::hiredHelperAmount),
      {S::SEEN_SEGMENTS_KEY, "",
       [](const S& r) {
         // The comma goes in front of every entry but the first: {a, b} becomes "a,b" and an empty
         // list becomes "". An entry that itself holds a comma would come back as two.
         std::string seen;
         for (std::size_t i = 0; i < r.seenSegments.size(); ++i) seen += (i ? "," : "") + r.seenSegments[i];
         return seen;
       },
       [](S& r, const DataTable& t) { r.seenSegments = S::ParseSeenSegments(t); }},
  };
  return fields;
}
}  // namespace

DataTable StageData::GetBaseData() const { return Fields(this).Base(); }
DataTable StageData::GetCurrentData() const { return Fields(this).Current(*this); }

// Entries keep their order and duplicates are not removed.
std::vector<std::string> StageData::ParseSeenSegments(const DataTable& table) {
  std::vector<std::string> out;
  auto it = table.find(SEEN_SEGMENTS_KEY);
  if (it == table.end()) return out;
  // The view points into the table's own string, which outlives this call; each entry is copied
  // out of it by emplace_back.
  std::string_view text = it->second;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find(',', start);
    if (end == std::string_view::npos) end = text.size();
    // Two separators in a row, or one at either end, give end equal to start and add nothing:
    // "a,,b," yields a and b.
    if (end > start) out.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  return out;
}

void StageData::LoadData(const DataTable& table) { Fields(this).Load(*this, table); }

// --- store ---

namespace {
using StoreFields = SaveFields<StoreData>;
// The onboarding key has a base value but no reader or writer, so loading a table that holds it
// changes nothing in the record.
const StoreFields& Fields(const StoreData*) {
  using S = StoreData;
  static const StoreFields fields{
      StoreFields::Int(S::WATCHED_COINS_KEY, "0", &S::watchedCoins),
      StoreFields::Int(S::WATCHED_GEMS_KEY, "0", &S::watchedGems),
      StoreFields::Bool(S::STORE_OPENED_KEY, "false", &S::storeOpened),
      StoreFields::BaseOnly(S::STORE_ONBOARDING_COMPLETED_KEY, "false"),
      StoreFields::Bool(S::STORE_REVIEW_COMPLETED_KEY, "false", &S::storeReviewCompleted),
      StoreFields::Bool(S::STARTER_PACK_PURCHASED_KEY, "false", &S::starterPackPurchased),
      StoreFields::Bool(S::STARTER_PACK_BAZOOKA_PURCHASED_KEY, "false", &S::starterPackBazookaPurchased),
      StoreFields::Text(S::WATCHED_DAY_KEY, "", &S::watchedDay),
      StoreFields::Int(S::WATCHED_CHAINED_KEY, "0", &S::watchedChained),
      StoreFields::Text(S::WATCHED_CHAINED_DAY_KEY, "", &S::watchedChainedDay),
  };
  return fields;
}
}  // namespace

DataTable StoreData::GetBaseData() const { return Fields(this).Base(); }
DataTable StoreData::GetCurrentData() const { return Fields(this).Current(*this); }

void StoreData::LoadData(const DataTable& table) {
  // Whole records only go to the switchable debug log: every launch loads them.
  if (Debugger::IsActive()) Debugger::Log("store data receiving: " + ProgressConfig::DictToString(&table), "StoreData");
  // Runs after the logging, so the received table is in the log even if a reader throws on it.
  Fields(this).Load(*this, table);
}

// --- upgrades ---

namespace {
// Accepts the list only as a whole: one bad element throws, and the reader assigns the result only
// after a normal return. A failed load therefore leaves upgradesPremium as it was, although
// upgradesLevel, which comes earlier in the field list, has already been replaced.
std::vector<int> ParsePremium(const DataTable& table) {
  const std::string& text = V::Get(table, UpgradesData::UPGRADES_PREMIUM_KEY);
  // With exceptions switched off, malformed text comes back as a discarded value, so it ends in
  // the same SaveFormatError as valid JSON that is not an array.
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
    // The range is that of a 32-bit int: 2147483647 passes and 2147483648 throws. Also refused are
    // 1.5, 1.0 and true, since the JSON library doesn't hold them as integers.
    if (!fits)
      throw SaveFormatError("\"upgradesPremium\" holds \"" + text + "\", expected a JSON array of whole numbers");
    // The check above has already bounded the element, so reading it as an int can't cut off its
    // value.
    Debugger::Log("dataUpgdsPremium " + std::to_string(element.get<int>()), "UpgradesData");
    premium.push_back(element.get<int>());
  }
  return premium;
}

using UpgradeFields = SaveFields<UpgradesData>;
// The premium steps are stored as JSON text inside one table value: {0, 2} is written as "[0,2]"
// and an empty list as "[]", the same text as the base value.
const UpgradeFields& Fields(const UpgradesData*) {
  using U = UpgradesData;
  static const UpgradeFields fields{
      UpgradeFields::Int(U::UPGRADES_LEVEL_KEY, "0", &U::upgradesLevel),
      {U::UPGRADES_PREMIUM_KEY, "[]",
       [](const U& r) { return nlohmann::json(std::vector<int>(r.upgradesPremium)).dump(); },
       [](U& r, const DataTable& t) { r.upgradesPremium = ParsePremium(t); }},
      UpgradeFields::BaseOnly(U::UPGRADES_ONBOARD_COMPLETED_KEY, "false"),
  };
  return fields;
}
}  // namespace

DataTable UpgradesData::GetBaseData() const { return Fields(this).Base(); }
DataTable UpgradesData::GetCurrentData() const { return Fields(this).Current(*this); }

void UpgradesData::LoadData(const DataTable& table) {
  if (Debugger::IsActive())
    Debugger::Log("upgrades data receiving: " + ProgressConfig::DictToString(&table), "UpgradesData");
  Fields(this).Load(*this, table);
}

}  // namespace game
