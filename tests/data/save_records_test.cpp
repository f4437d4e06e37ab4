/*
 * Checks how progress records become encrypted preference entries and come back. A record turns
 * its fields into a table of texts, the service serialises and encrypts that table, and the entry
 * is stored under the record's name plus "_data"; loading runs the same path backwards. Most tests
 * change fields, save, start a new run and load again, since only a new run shows what really
 * reached the store. The rule behind the failure tests is that a record must have been loaded or
 * cleared before it may be saved, and that an entry which could not be read is never overwritten.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/data/ClassRegistry.hpp"
#include "engine/platform/Culture.hpp"
#include "engine/platform/PlayerPrefs.hpp"
#include "game/data/save/CurrenciesData.hpp"
#include "game/data/save/EncryptedPlayerPrefsService.hpp"
#include "game/data/save/GunsData.hpp"
#include "game/data/save/MonetizationData.hpp"
#include "game/data/save/StageData.hpp"
#include "game/data/save/StoreData.hpp"
#include "game/data/save/UpgradesData.hpp"
#include "tests/data/SaveFixture.hpp"

using engine::LogLevel;
using game::DataTable;
using game::EncryptedPlayerPrefsService;
using game::GunsData;
using game::ProgressService;
using testing_data::SaveFixture;

namespace {

// Entries keep the order in which they are given here, and that order reaches the serialised text.
// A key given twice keeps its last value.
DataTable Table(std::initializer_list<std::pair<const char*, const char*>> entries) {
  DataTable t;
  for (const auto& [k, v] : entries) t[k] = v;
  return t;
}

// The key order is part of the fixed texts expected below, so moving a line here changes the
// encrypted result.
const DataTable kStageTable = Table({{"stageLevel", "3"},
                                     {"attempNum", "1"},
                                     {"winCount", "0"},
                                     {"hiredHelperAmount", "0"},
                                     {"seenSegments", "SegmentArmored"}});

// The cipher as the openssl command line computes it, or nothing without the tool.
std::optional<std::string> EncryptWithOpenSslTool(const std::string& plain, const std::string& keyText,
                                                  const std::filesystem::path& dir) {
  // The tool takes key and IV as hex digits, two for each byte: 'a' becomes 61. The loop variable
  // is unsigned so that a byte above 0x7f is not sign-extended into more digits.
  std::string hex;
  for (unsigned char c : keyText) {
    char b[3];
    std::snprintf(b, sizeof b, "%02x", c);
    hex += b;
  }
  const auto in = dir / "plain.txt";
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // tool reads it. Binary mode keeps newlines as they are.
  std::ofstream(in, std::ios::binary) << plain;
  // The same bytes serve as key and IV. The -A switch puts the Base64 on one line, and error
  // output is dropped so that a missing tool stays quiet.
  const std::string command =
      "openssl enc -aes-128-cbc -K " + hex + " -iv " + hex + " -base64 -A -in '" + in.string() + "' 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return std::nullopt;
  std::string out;
  // Output longer than 255 characters arrives in pieces, which are joined in out.
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
  // A missing tool shows up as a non-zero exit status from the shell, which is known only once the
  // pipe is closed. Callers then get nothing instead of a wrong text.
  if (pclose(pipe) != 0 || out.empty()) return std::nullopt;
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  return out;
}

}  // namespace

// --- the entry format ---

TEST_F(SaveFixture, EntriesMatchTheFormatComputedIndependently) {
  // Numbers are written as quoted texts too, and the keys stay in table order and are not sorted.
  EXPECT_EQ(
      EncryptedPlayerPrefsService::Serialize(kStageTable),
      R"({"stageLevel":"3","attempNum":"1","winCount":"0","hiredHelperAmount":"0","seenSegments":"SegmentArmored"})");
  // The texts a second implementation computed with the default key.
  EncryptedPlayerPrefsService::ModifyData("stage", kStageTable);
  EncryptedPlayerPrefsService::ModifyData("currencies", Table({{"coins", "0"}, {"gems", "0"}}));
  // Key and IV are fixed and nothing random is mixed in, so the stored text can be compared with a
  // literal.
  EXPECT_EQ(
      engine::PlayerPrefs::GetString("stage_data"),
      "JaqvmU2FENJURLFSHB9oXi7vpVgPabJ4w3wtbdIpxyYic53qc8y97vmy1EyWdCtrQkz0ln9nD14ECnT0Oo6yytYlL61tMMiwZXOYPK6zzLwO"
      "bP1V9+R+yFFOKeGuPBRNBYfUnHJXjrcx86N2e6ubfw==");
  EXPECT_EQ(engine::PlayerPrefs::GetString("currencies_data"), "VGtbnqPLU1z0LlU7PzI5FgILW4eL8iBc0bxmTV/gEzs=");

  // And the openssl tool agrees on tables with escapes, non-ASCII text and a block-sized plain text.
  const std::vector<DataTable> tables = {
      Table({{"a", "quote \" back \\ tab \t newline \n"}}),
      Table({{"name",
              "Gr\xC3\xBC\xC3\x9F"
              "e \xE2\x98\x83"}}),
      Table({{"k", "123456789"}}),  // {"k":"123456789"} is 17 bytes; {"k":"12345678"} is 16
      Table({{"k", "12345678"}}),
      DataTable(),
  };
  // Block padding is the edge case here: 16 bytes of plain text fill one block and still get a
  // whole block of padding, giving 32 bytes or 44 Base64 characters, the same length as for 17
  // bytes.
  for (const DataTable& t : tables) {
    const std::string plain = EncryptedPlayerPrefsService::Serialize(t);
    auto expected = EncryptWithOpenSslTool(plain, "5820193746028317", dir);
    // Leaves the test as skipped; the comparisons with fixed texts above have already run by then.
    if (!expected) GTEST_SKIP() << "the openssl tool is not available";
    EXPECT_EQ(EncryptedPlayerPrefsService::Encrypt(plain), *expected) << plain;
    EXPECT_EQ(EncryptedPlayerPrefsService::Decrypt(*expected), plain);
  }
}

TEST_F(SaveFixture, TheKeyTextComesFromTheOverrideWhenItHasSixteenBytes) {
  const std::string plain = EncryptedPlayerPrefsService::Serialize(kStageTable);
  // Taken before the override is set, so that the two results can be told apart.
  const std::string withDefault = EncryptedPlayerPrefsService::Encrypt(plain);

  // Sixteen characters make exactly the 128-bit key that the cipher needs.
  engine::AppSettings::Set(engine::AppSettings::kSaveKey, "abcdefghijklmnop");
  EXPECT_EQ(EncryptedPlayerPrefsService::KeyText(), "abcdefghijklmnop");
  const std::string withOverride = EncryptedPlayerPrefsService::Encrypt(plain);
  EXPECT_NE(withOverride, withDefault);
  EXPECT_EQ(EncryptedPlayerPrefsService::Decrypt(withOverride), plain);
  // Without the tool only this comparison is left out; the round trip above still counts.
  if (auto tool = EncryptWithOpenSslTool(plain, "abcdefghijklmnop", dir)) {
    EXPECT_EQ(withOverride, *tool);
  }

  engine::LogCapture log;
  engine::AppSettings::Set(engine::AppSettings::kSaveKey, "short");
  // Five bytes cannot serve as a key, so the built-in text is used again.
  EXPECT_EQ(EncryptedPlayerPrefsService::KeyText(), "5820193746028317");
}

TEST_F(SaveFixture, TheSameTableSavedTwiceGivesTheSameText) {
  ProgressService::LoadAllProgress();
  auto& stage = record<game::StageData>();
  stage.stageLevel = 7;
  stage.seenSegments = {"SegmentArmored", "SegmentHealer"};
  ASSERT_TRUE(ProgressService::SaveAllProgress());
  const std::string first = engine::PlayerPrefs::GetString("stage_data");
  // Nothing changed in between, so the second save must produce identical bytes; a varying IV or
  // key order would break this.
  ASSERT_TRUE(ProgressService::SaveAllProgress());
  EXPECT_EQ(engine::PlayerPrefs::GetString("stage_data"), first);
}

// Saved texts as the game has always written them: a new run reads every value and writes the same
// text back, key for key in the same order.
TEST_F(SaveFixture, SavesWrittenEarlierReadAndWriteTheSame) {
  // The texts are plain JSON here and are encrypted with the current key before they go into the
  // store.
  const struct {
    const char* record;
    const char* text;
  } saved[] = {
      {"currencies", R"({"coins":"1250","gems":"2.5"})"},
      {"guns",
       R"({"ownedGuns":"PistolWeapon,3;RifleWeapon,2","equippedGun":"RifleWeapon","premiumGunsGlobalLevel":"SMGWeapon,4"})"},
      {"monetization",
       R"({"is_cooldown":"12/26/2026 10:00:00","RewardedWatchedTimes":"4","adsPresented":"True","stages_played":"9",)"
       R"("is_removed":"True","is_offer_cooldown":"12/27/2026 08:30:00","is_watched_times":"2"})"},
      {"stage",
       R"({"stageLevel":"3","attempNum":"1","winCount":"2","hiredHelperAmount":"1","seenSegments":"SegmentArmored,SegmentHealer"})"},
      {"store", R"({"watchedCoins":"2","watchedGems":"1","storeOpened":"True","storeReviewCompleted":"True",)"
                R"("starterPackPurchased":"True","starterPackBazookaPurchased":"True","watchedDay":"12/26/2026",)"
                R"("watchedChained":"3","watchedChainedDay":"12/25/2026"})"},
      {"upgrades", R"({"upgradesLevel":"5","upgradesPremium":"[0,4]"})"},
  };
  for (const auto& s : saved)
    engine::PlayerPrefs::SetString(std::string(s.record) + "_data", EncryptedPlayerPrefsService::Encrypt(s.text));
  ASSERT_TRUE(engine::PlayerPrefs::Save());
  // Drops the records in memory, so that the values checked below come from the stored texts.
  NewRun();
  ProgressService::LoadAllProgress();

  EXPECT_EQ(record<game::CurrenciesData>().coins, 1250.0f);
  EXPECT_EQ(record<game::CurrenciesData>().gems, 2.5f);
  const auto& guns = record<GunsData>();
  ASSERT_EQ(guns.ownedGuns.size(), 2u);
  // Each owned gun is stored as "name,level" and the guns are joined by semicolons, so the second
  // entry is the rifle at level 2.
  EXPECT_EQ(guns.ownedGuns[1].weaponType.SelectedTypeName, "RifleWeapon");
  EXPECT_EQ(guns.ownedGuns[1].level, 2);
  EXPECT_EQ(guns.equippedGun.SelectedTypeName, "RifleWeapon");
  // The stored key is premiumGunsGlobalLevel although the field is named differently; saves depend
  // on the key, so renaming the field must leave the key alone.
  ASSERT_EQ(guns.globalLevelPremiumGuns.size(), 1u);
  EXPECT_EQ(guns.globalLevelPremiumGuns[0].level, 4);
  const auto& ads = record<game::MonetizationData>();
  // Here too keys and fields differ: is_cooldown fills this field, adsPresented fills ISPresented,
  // is_removed fills NoAdsAcquired and is_watched_times fills ISWatchedTimes.
  EXPECT_EQ(ads.InterstitialSavedCooldown, "12/26/2026 10:00:00");
  EXPECT_EQ(ads.RewardedWatchedTimes, 4);
  EXPECT_TRUE(ads.ISPresented);
  EXPECT_EQ(ads.stagesPlayed, 9);
  EXPECT_TRUE(ads.NoAdsAcquired);
  EXPECT_EQ(ads.noAdsOfferCooldown, "12/27/2026 08:30:00");
  EXPECT_EQ(ads.ISWatchedTimes, 2);
  const auto& stage = record<game::StageData>();
  EXPECT_EQ(stage.stageLevel, 3);
  EXPECT_EQ(stage.attempNum, 1);
  EXPECT_EQ(stage.winCount, 2);
  EXPECT_EQ(stage.hiredHelperAmount, 1);
  EXPECT_EQ(stage.seenSegments, (std::vector<std::string>{"SegmentArmored", "SegmentHealer"}));
  const auto& store = record<game::StoreData>();
  EXPECT_EQ(store.watchedCoins, 2);
  EXPECT_EQ(store.watchedGems, 1);
  EXPECT_TRUE(store.storeOpened && store.storeReviewCompleted && store.starterPackPurchased &&
              store.starterPackBazookaPurchased);
  EXPECT_EQ(store.watchedDay, "12/26/2026");
  EXPECT_EQ(store.watchedChained, 3);
  EXPECT_EQ(store.watchedChainedDay, "12/25/2026");
  EXPECT_EQ(record<game::UpgradesData>().upgradesLevel, 5);
  EXPECT_EQ(record<game::UpgradesData>().upgradesPremium, (std::vector<int>{0, 4}));

  // The originals are removed first; otherwise a record that failed to save would still compare
  // equal to its old text.
  for (const auto& s : saved) engine::PlayerPrefs::DeleteKey(std::string(s.record) + "_data");
  ASSERT_TRUE(ProgressService::SaveAllProgress());
  for (const auto& s : saved) {
    // Compared after decryption, so that a mismatch shows readable JSON and not two cipher texts.
    auto text = EncryptedPlayerPrefsService::Decrypt(engine::PlayerPrefs::GetString(std::string(s.record) + "_data"));
    EXPECT_EQ(text, s.text) << s.record;
  }
}

// --- loading ---

TEST_F(SaveFixture, AFreshInstallLoadsBaseValuesAndWritesNothing) {
  ProgressService::LoadAllProgress();
  auto& guns = record<GunsData>();
  // The base values already hold one gun, the pistol at level 1, which is also the equipped one.
  ASSERT_EQ(guns.ownedGuns.size(), 1u);
  EXPECT_EQ(guns.ownedGuns[0].weaponType.SelectedTypeName, "PistolWeapon");
  EXPECT_EQ(guns.ownedGuns[0].level, 1);
  EXPECT_EQ(guns.equippedGun.SelectedTypeName, "PistolWeapon");
  ASSERT_NE(guns.equippedGun.SelectedType(), nullptr);
  EXPECT_TRUE(guns.globalLevelPremiumGuns.empty());
  EXPECT_TRUE(record<game::UpgradesData>().upgradesPremium.empty());
  EXPECT_EQ(record<game::StageData>().stageLevel, 0);
  EXPECT_TRUE(record<game::StageData>().seenSegments.empty());
  EXPECT_EQ(record<game::MonetizationData>().noAdsOfferCooldown, "0");
  // The base text "0" is no date, and it reads as the earliest date instead of failing.
  EXPECT_EQ(record<game::MonetizationData>().NoAdsOfferCooldownDate(), engine::Culture::MinDate());
  EXPECT_EQ(record<game::CurrenciesData>().coins, 0.0f);
  // Loading only fills the fields; the first keys appear with the first save.
  EXPECT_TRUE(prefs->store().Keys().empty());
}

TEST_F(SaveFixture, AnEmptyStoredTextCountsAsAbsent) {
  engine::PlayerPrefs::SetString("stage_data", "");
  EXPECT_FALSE(EncryptedPlayerPrefsService::LoadData("stage").has_value());
  // A value other than the base one, so that the 0 below proves the load reset the field.
  record<game::StageData>().stageLevel = 9;
  ProgressService::LoadAllProgress();
  EXPECT_EQ(record<game::StageData>().stageLevel, 0);
  // An empty entry holds nothing to protect, so unlike a damaged one it does not block later
  // saves.
  EXPECT_FALSE(record<game::StageData>().storeUnreadable());
}

TEST_F(SaveFixture, RecordsSurviveANewRun) {
  ProgressService::LoadAllProgress();
  // Below 2^24 a float holds whole numbers exactly, so this value must come back without rounding.
  record<game::CurrenciesData>().coins = 12345678.0f;  // shortest round-trip text, not 1.234568E+07
  record<game::CurrenciesData>().gems = 2.5f;
  record<game::StageData>().stageLevel = 3;
  record<game::UpgradesData>().upgradesPremium = {0, 4};
  record<game::UpgradesData>().upgradesLevel = 5;
  record<game::MonetizationData>().InterstitialSavedCooldown = "12/26/2026 10:00:00";
  record<game::StoreData>().storeOpened = true;
  // Added behind the pistol of the base values, which is why two guns are expected after the
  // reload.
  record<GunsData>().ownedGuns.push_back({});
  record<GunsData>().ownedGuns.back().weaponType.SelectedTypeName = "RifleWeapon";
  record<GunsData>().ownedGuns.back().level = 2;
  ASSERT_TRUE(ProgressService::SaveAllProgress());
  // GetCurrentData shows the text form that goes into the store: digits without an exponent, a
  // point for the fraction, and lists packed into one text.
  EXPECT_EQ(record<game::CurrenciesData>().GetCurrentData()["coins"], "12345678");
  EXPECT_EQ(record<game::CurrenciesData>().GetCurrentData()["gems"], "2.5");
  EXPECT_EQ(record<game::UpgradesData>().GetCurrentData()["upgradesPremium"], "[0,4]");
  EXPECT_EQ(record<GunsData>().GetCurrentData()["ownedGuns"], "PistolWeapon,1;RifleWeapon,2");

  NewRun();
  ProgressService::LoadAllProgress();
  EXPECT_EQ(record<game::CurrenciesData>().coins, 12345678.0f);
  EXPECT_EQ(record<game::CurrenciesData>().gems, 2.5f);
  EXPECT_EQ(record<game::StageData>().stageLevel, 3);
  EXPECT_EQ(record<game::UpgradesData>().upgradesPremium, (std::vector<int>{0, 4}));
  EXPECT_EQ(record<game::UpgradesData>().upgradesLevel, 5);
  EXPECT_EQ(record<game::MonetizationData>().InterstitialSavedCooldown, "12/26/2026 10:00:00");
  EXPECT_TRUE(record<game::StoreData>().storeOpened);
  ASSERT_EQ(record<GunsData>().ownedGuns.size(), 2u);
  EXPECT_EQ(record<GunsData>().ownedGuns[1].weaponType.SelectedTypeName, "RifleWeapon");
  EXPECT_EQ(record<GunsData>().ownedGuns[1].level, 2);
}

TEST_F(SaveFixture, SchemaDriftMissingKeysTakeBaseValuesAndUnknownKeysGoAtTheNextSave) {
  // Written straight to the store to act as an older layout: winCount and seenSegments are
  // missing, and oldKey belongs to no field.
  EncryptedPlayerPrefsService::ModifyData(
      "stage", Table({{"stageLevel", "4"}, {"attempNum", "2"}, {"oldKey", "x"}, {"hiredHelperAmount", "1"}}));
  ProgressService::LoadAllProgress();
  auto& stage = record<game::StageData>();
  EXPECT_EQ(stage.stageLevel, 4);
  EXPECT_EQ(stage.attempNum, 2);
  EXPECT_EQ(stage.winCount, 0);
  EXPECT_EQ(stage.hiredHelperAmount, 1);
  ProgressService::SaveAllProgress();
  auto stored = EncryptedPlayerPrefsService::LoadData("stage");
  ASSERT_TRUE(stored);
  // A save writes the table made from the record's fields, so the unknown key disappears and the
  // missing winCount now appears with its base value.
  EXPECT_EQ(stored->count("oldKey"), 0u);
  EXPECT_EQ((*stored)["winCount"], "0");
}

TEST_F(SaveFixture, AStoredEmptyTextIsKeptForTextFieldsAndUnreadableForNumbers) {
  // The key is present with an empty value, which differs from a missing key: only the latter
  // takes the base value.
  EncryptedPlayerPrefsService::ModifyData("monetization", Table({{"is_offer_cooldown", ""}}));
  ProgressService::LoadAllProgress();
  EXPECT_EQ(record<game::MonetizationData>().noAdsOfferCooldown, "");  // not the base "0"

  engine::LogCapture log;
  // An empty text is no number, and one such value marks the whole record unreadable.
  EncryptedPlayerPrefsService::ModifyData("stage", Table({{"stageLevel", ""}}));
  ProgressService::LoadAllProgress();
  EXPECT_TRUE(record<game::StageData>().storeUnreadable());
}

// An entry counts only as a name and a whole number, so "RifleWeapon", "SMGWeapon,x" and
// "SniperWeapon,2,3" are dropped without harming their neighbours. A repeated gun keeps its first
// place and takes the last level: rifle 2, pistol 1, rifle 3 gives rifle 3, pistol 1. Spaces
// around the number are accepted, and a negative level passes through.
TEST(GunLists, ParseAndWrite) {
  struct Case {
    const char* text;
    std::vector<std::pair<std::string, int>> guns;
  } cases[] = {
      {"", {}},
      {"PistolWeapon,1;", {{"PistolWeapon", 1}}},
      {"PistolWeapon,1;RifleWeapon;SMGWeapon,x;SniperWeapon,2,3", {{"PistolWeapon", 1}}},
      {"PistolWeapon,1;PistolWeapon,4", {{"PistolWeapon", 4}}},
      {"RifleWeapon,2;PistolWeapon,1;RifleWeapon,3", {{"RifleWeapon", 3}, {"PistolWeapon", 1}}},
      {";;PistolWeapon, 2 ;", {{"PistolWeapon", 2}}},
      {"PistolWeapon,-1", {{"PistolWeapon", -1}}},
  };
  for (const Case& c : cases) {
    game::GunLevels parsed = GunsData::ParseOwnedGuns(c.text);
    std::vector<std::pair<std::string, int>> got(parsed.begin(), parsed.end());
    EXPECT_EQ(got, c.guns) << c.text;
  }
  game::GunLevels two;
  two["PistolWeapon"] = 2;
  two["RifleWeapon"] = 1;
  EXPECT_EQ(GunsData::ConvertToString(two), "PistolWeapon,2;RifleWeapon,1");
  // A null list and an empty one give the same empty text, so a caller needs no check of its own.
  EXPECT_EQ(GunsData::ConvertToString(nullptr), "");
  EXPECT_EQ(GunsData::ConvertToString(game::GunLevels()), "");
}

TEST_F(SaveFixture, RepeatedOwnedGunsAreWrittenOnceWithTheLastLevel) {
  auto& guns = record<GunsData>();
  // The base values put in the pistol at level 1, so the gun added below is a second entry for the
  // same weapon.
  guns.LoadData(guns.GetBaseData());
  game::GunData again;
  again.weaponType.SelectedTypeName = "PistolWeapon";
  again.level = 5;
  guns.ownedGuns.push_back(again);
  // The list in memory may hold duplicates; they are merged on writing, where the later level 5
  // replaces the 1.
  EXPECT_EQ(guns.GetCurrentData()["ownedGuns"], "PistolWeapon,5");
}

TEST_F(SaveFixture, SeenSegmentsDropEmptyEntries) {
  // The commas enclose three empty pieces, at the start, in the middle and at the end. They vanish
  // on reading and do not return on writing.
  EncryptedPlayerPrefsService::ModifyData("stage", Table({{"seenSegments", ",SegmentArmored,,SegmentHealer,"}}));
  ProgressService::LoadAllProgress();
  auto& stage = record<game::StageData>();
  EXPECT_EQ(stage.seenSegments, (std::vector<std::string>{"SegmentArmored", "SegmentHealer"}));
  EXPECT_EQ(stage.GetCurrentData()["seenSegments"], "SegmentArmored,SegmentHealer");
  // An empty text and a missing key both mean that no segment was seen; neither counts as an
  // error.
  EXPECT_TRUE(game::StageData::ParseSeenSegments(Table({{"seenSegments", ""}})).empty());
  EXPECT_TRUE(game::StageData::ParseSeenSegments(DataTable()).empty());
}

TEST_F(SaveFixture, ValuesParseTolerantlyAndRefuseOtherText) {
  auto& store = record<game::StoreData>();
  DataTable t = store.GetBaseData();
  // Surrounding spaces and letter case do not matter for a truth value, and a number may carry a
  // plus sign.
  t["storeOpened"] = "  tRUe ";
  t["watchedCoins"] = " +7 ";
  store.LoadData(t);
  EXPECT_TRUE(store.storeOpened);
  EXPECT_EQ(store.watchedCoins, 7);
  // Only the words for true and false are accepted, so "1" fails although it is often used for
  // true.
  for (const char* bad : {"yes", "1", ""}) {
    t["storeOpened"] = bad;
    EXPECT_THROW(store.LoadData(t), game::SaveFormatError) << bad;
  }
  // Starts again from base values; the bad truth value left in the table would otherwise cause the
  // exceptions expected below.
  t = store.GetBaseData();
  // The last text is all digits but lies beyond 2147483647, the largest 32-bit int, and must not
  // wrap around.
  for (const char* bad : {"1,5", "7x", "", "99999999999"}) {
    t["watchedCoins"] = bad;
    EXPECT_THROW(store.LoadData(t), game::SaveFormatError) << bad;
  }
  auto& upgrades = record<game::UpgradesData>();
  DataTable u = upgrades.GetBaseData();
  // The list must be a JSON array of whole numbers that fit an int: 2147483648 is one too large,
  // 18446744073709551615 is the largest unsigned 64-bit value, and "1" is a text inside the array.
  for (const char* bad : {"[1.5]", "{}", "[\"1\"]", "nope", "[18446744073709551615]", "[2147483648]"}) {
    u["upgradesPremium"] = bad;
    EXPECT_THROW(upgrades.LoadData(u), game::SaveFormatError) << bad;
  }
  // A wallet of no finite amount would never compare or add up again.
  auto& wallet = record<game::CurrenciesData>();
  DataTable c = wallet.GetBaseData();
  // The largest float is about 3.4e38, so 1e39 would become infinite; it is refused like the
  // spelled-out forms.
  for (const char* bad : {"nan", "-nan", "inf", "-inf", "infinity", "1e39"}) {
    c["coins"] = bad;
    EXPECT_THROW(wallet.LoadData(c), game::SaveFormatError) << bad;
  }
}

// --- failures ---

TEST_F(SaveFixture, ACorruptRecordBesideFiveGoodOnesLoadsBaseValuesAndIsNotOverwritten) {
  // Five good records and the stage record, damaged in each way a store can be.
  ProgressService::LoadAllProgress();
  record<game::CurrenciesData>().coins = 40;
  record<game::StageData>().stageLevel = 6;
  ASSERT_TRUE(ProgressService::SaveAllProgress());
  const std::string goodStage = engine::PlayerPrefs::GetString("stage_data");

  // The key is switched just long enough to encrypt one entry; without the removal below, the good
  // records would be read with the wrong key as well.
  engine::AppSettings::Set(engine::AppSettings::kSaveKey, "0000000000000000");
  const std::string otherKey =
      EncryptedPlayerPrefsService::Encrypt(EncryptedPlayerPrefsService::Serialize(kStageTable));
  engine::AppSettings::Remove(engine::AppSettings::kSaveKey);

  // The rows fail at successive stages of reading: Base64, decryption, JSON, the shape of the
  // table and finally the value itself. Padded Base64 has a length divisible by four, so cutting
  // three characters leaves an incomplete group.
  const struct {
    const char* what;
    std::string stored;
  } damaged[] = {
      {"not Base64", "this is not base64!"},
      {"truncated Base64", goodStage.substr(0, goodStage.size() - 3)},
      {"another key", otherKey},
      {"not JSON", EncryptedPlayerPrefsService::Encrypt("{\"stageLevel\":")},
      {"not an object", EncryptedPlayerPrefsService::Encrypt("[1,2]")},
      {"nested value", EncryptedPlayerPrefsService::Encrypt("{\"stageLevel\":{\"a\":\"1\"}}")},
      {"value that does not parse", EncryptedPlayerPrefsService::Encrypt("{\"stageLevel\":\"three\"}")},
  };
  for (const auto& d : damaged) {
    SCOPED_TRACE(d.what);
    engine::PlayerPrefs::SetString("stage_data", d.stored);
    ASSERT_TRUE(engine::PlayerPrefs::Save());
    NewRun();
    engine::LogCapture log;
    ProgressService::LoadAllProgress();
    EXPECT_TRUE(log.Contains("stage_data"));
    EXPECT_EQ(record<game::StageData>().stageLevel, 0);
    // This mark tells a damaged record from a fresh one, as both show base values in their fields.
    EXPECT_TRUE(record<game::StageData>().storeUnreadable());
    EXPECT_EQ(record<game::CurrenciesData>().coins, 40.0f);

    record<game::CurrenciesData>().coins = 41;
    record<game::StageData>().stageLevel = 1;
    // Succeeds although the stage record is passed over: one damaged entry must not stop the
    // others from being saved.
    ASSERT_TRUE(ProgressService::SaveAllProgress());
    NewRun();
    // The damaged text is kept byte for byte, even though the record's field was changed before
    // the save.
    EXPECT_EQ(engine::PlayerPrefs::GetString("stage_data"), d.stored);
    ProgressService::LoadAllProgress();
    EXPECT_EQ(record<game::CurrenciesData>().coins, 41.0f);
    // Restores the amount that the next round expects to load.
    record<game::CurrenciesData>().coins = 40;
    ProgressService::SaveAllProgress();
  }
}

TEST_F(SaveFixture, ACrashBetweenWriteAndRenameLeavesThePreviousStore) {
  ProgressService::LoadAllProgress();
  record<game::StageData>().stageLevel = 2;
  ASSERT_TRUE(ProgressService::SaveAllProgress());

  bool crashed = false;
  engine::PreferenceStore::Options crash;
  // The assignment yields true and the negation returns false, so the hook notes that it ran and
  // stops the save before the finished file replaces the old one.
  crash.beforeReplace = [&](const std::filesystem::path&) { return !(crashed = true); };
  Reopen(std::move(crash));
  record<game::StageData>().stageLevel = 3;
  {
    engine::LogCapture log;
    // The caller learns of the failed replacement from the return value.
    EXPECT_FALSE(ProgressService::SaveAllProgress());
  }
  EXPECT_TRUE(crashed);

  NewRun();
  ProgressService::LoadAllProgress();
  // The old file was never touched, so the whole earlier save is still there, with 2 and not 3.
  EXPECT_EQ(record<game::StageData>().stageLevel, 2);
  EXPECT_FALSE(record<game::StageData>().storeUnreadable());
}

TEST_F(SaveFixture, AStoredGunNameResolvesOnlyToAWeaponClass) {
  engine::LogCapture log;
  // Two different failures: the first name belongs to a registered class that is no weapon, and
  // the second to no class at all.
  EncryptedPlayerPrefsService::ModifyData("guns", Table({{"equippedGun", "Onboarding"}, {"ownedGuns", "NoSuchGun,3"}}));
  ProgressService::LoadAllProgress();
  auto& guns = record<GunsData>();
  EXPECT_TRUE(log.Contains("is not a subclass of WeaponBehaviour"));  // a registered class, but no weapon
  // The name is a plain field that accepts any text; the class check happens when the type is
  // asked for.
  guns.equippedGun.SelectedTypeName = "Onboarding";
  EXPECT_EQ(guns.equippedGun.SelectedType(), nullptr);
  // A gun with an unknown name stays in the list but resolves to null, so code that walks the
  // owned guns has to check the type.
  ASSERT_EQ(guns.ownedGuns.size(), 1u);
  EXPECT_EQ(guns.ownedGuns[0].weaponType.SelectedType(), nullptr);
  EXPECT_TRUE(log.Contains("Type NoSuchGun not found"));

  const engine::ClassInfo* onboarding = engine::ClassRegistry::Instance().Find("Onboarding");
  ASSERT_NE(onboarding, nullptr);
  // The setter, unlike a direct write to the name, tests the class first and changes nothing when
  // it is no weapon.
  guns.equippedGun.SetSelectedType(onboarding);
  EXPECT_EQ(guns.equippedGun.SelectedTypeName, "Onboarding");  // refused: the selection stays
  guns.equippedGun.SetSelectedType(engine::ClassRegistry::Instance().Find("PistolWeapon"));
  EXPECT_EQ(guns.equippedGun.SelectedTypeName, "PistolWeapon");
  EXPECT_NE(guns.equippedGun.SelectedType(), nullptr);
}

TEST_F(SaveFixture, AnEquippedGunThatNamesNoWeaponFallsBackToTheStartingGun) {
  // The last entry differs from a real weapon only in letter case, so class names are matched
  // exactly.
  for (const char* stored : {"NoSuchGun", "Onboarding", "GunWeapon", "", "pistolweapon"}) {
    SCOPED_TRACE(stored);
    EncryptedPlayerPrefsService::ModifyData(
        "guns", Table({{"equippedGun", stored}, {"ownedGuns", "PistolWeapon,3;RifleWeapon,2"}}));
    ASSERT_TRUE(engine::PlayerPrefs::Save());
    NewRun();
    engine::LogCapture log;
    ProgressService::LoadAllProgress();
    auto& guns = record<GunsData>();
    EXPECT_EQ(guns.equippedGun.SelectedTypeName, GunsData::kStartingGun);
    // Falling back gives a type that can be used at once, so code that needs the equipped gun
    // never starts with null.
    ASSERT_NE(guns.equippedGun.SelectedType(), nullptr);
    // The warnings name both the text found in the store and the gun used in its place.
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "equipped gun \"" + std::string(stored) + "\"")) << stored;
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "PistolWeapon"));
    // Only the equipped gun is replaced; the levels the player has earned stay as they were
    // stored.
    ASSERT_EQ(guns.ownedGuns.size(), 2u) << "the owned guns are untouched";
    EXPECT_EQ(guns.ownedGuns[0].level, 3);
  }
  // A gun that does exist stays equipped, without a word.
  EncryptedPlayerPrefsService::ModifyData("guns",
                                          Table({{"equippedGun", "RifleWeapon"}, {"ownedGuns", "RifleWeapon,2"}}));
  ASSERT_TRUE(engine::PlayerPrefs::Save());
  NewRun();
  // Captured from here on, so that the count covers just this load and not the warnings of the
  // loop.
  engine::LogCapture log;
  ProgressService::LoadAllProgress();
  EXPECT_EQ(record<GunsData>().equippedGun.SelectedTypeName, "RifleWeapon");
  EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
}

TEST_F(SaveFixture, ARecordStoredAsAnotherPreferenceTypeIsReportedAndKept) {
  ProgressService::LoadAllProgress();
  // Tracks the amount expected in the store across both rounds: 40 at first, 41 after the int
  // round and 42 after the float round.
  float coins = 40;
  record<game::CurrenciesData>().coins = coins;
  ASSERT_TRUE(ProgressService::SaveAllProgress());
  for (const bool asFloat : {false, true}) {
    SCOPED_TRACE(asFloat ? "a float" : "an int");
    if (asFloat)
      engine::PlayerPrefs::SetFloat("stage_data", 2.5f);
    else
      engine::PlayerPrefs::SetInt("stage_data", 5);
    ASSERT_TRUE(engine::PlayerPrefs::Save());
    NewRun();
    {
      engine::LogCapture log;
      ProgressService::LoadAllProgress();
      EXPECT_TRUE(log.Contains(LogLevel::Error, "stage_data")) << "reported, not taken for an absent record";
      EXPECT_TRUE(log.Contains(LogLevel::Error, asFloat ? "float" : "int"));
    }
    // An entry of another type is treated like a damaged one: the fields show base values and the
    // entry is locked against saving.
    EXPECT_TRUE(record<game::StageData>().storeUnreadable());
    EXPECT_EQ(record<game::StageData>().stageLevel, 0);
    EXPECT_EQ(record<game::CurrenciesData>().coins, coins);

    record<game::StageData>().stageLevel = 4;
    record<game::CurrenciesData>().coins = ++coins;
    ASSERT_TRUE(ProgressService::SaveAllProgress());
    NewRun();
    if (asFloat) {
      // Type and value are both checked, since a text written over the entry would change the type
      // as well.
      EXPECT_EQ(prefs->store().TypeOf("stage_data"), engine::PreferenceStore::Type::Float);
      EXPECT_EQ(engine::PlayerPrefs::GetFloat("stage_data"), 2.5f);
    } else {
      EXPECT_EQ(prefs->store().TypeOf("stage_data"), engine::PreferenceStore::Type::Int);
      EXPECT_EQ(engine::PlayerPrefs::GetInt("stage_data"), 5);
    }
    ProgressService::LoadAllProgress();
    EXPECT_EQ(record<game::CurrenciesData>().coins, coins) << "the other records save as usual";
  }
}

TEST_F(SaveFixture, ARecordThatWasNeverLoadedIsNeverSaved) {
  ProgressService::LoadAllProgress();
  record<game::CurrenciesData>().coins = 250;
  record<game::StageData>().stageLevel = 2;
  ASSERT_TRUE(ProgressService::SaveAllProgress());
  const std::string stored = engine::PlayerPrefs::GetString("stage_data");

  // A new run that saves before anything read the records: its fields hold the asset's values.
  NewRun();
  record<game::StageData>().attempNum = 1;
  {
    engine::LogCapture log;
    // Nothing has been loaded in this run, so saving would replace real progress with the asset's
    // values. The call refuses and reports that with false.
    EXPECT_FALSE(ProgressService::SaveAllProgress());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "stage_data"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "never loaded"));
    // Saving a single record follows the same rule, so it offers no way around the check.
    EXPECT_FALSE(ProgressService::SaveProgress(record<game::StageData>()));
  }
  NewRun();
  // The attempted save left the stored text unchanged to the byte.
  EXPECT_EQ(engine::PlayerPrefs::GetString("stage_data"), stored);
  ProgressService::LoadAllProgress();
  EXPECT_EQ(record<game::CurrenciesData>().coins, 250.0f);
  EXPECT_EQ(record<game::StageData>().stageLevel, 2);

  // Once loaded, the same record saves; a cleared one counts as loaded, with nothing left to lose.
  record<game::StageData>().attempNum = 1;
  EXPECT_TRUE(ProgressService::SaveAllProgress());
  NewRun();
  // Clearing gives the record a known state, so it may be saved although this run never loaded it.
  ProgressService::ClearProgress(record<game::StageData>());
  record<game::StageData>().stageLevel = 7;
  EXPECT_TRUE(ProgressService::SaveProgress(record<game::StageData>()));
  NewRun();
  ProgressService::LoadAllProgress();
  EXPECT_EQ(record<game::StageData>().stageLevel, 7);
  // Clearing and saving one record leaves the entries of the others alone.
  EXPECT_EQ(record<game::CurrenciesData>().coins, 250.0f);
}

// --- the facade ---

TEST_F(SaveFixture, ClearAllEmptiesTheWholeStoreAndResetsTheRecords) {
  ProgressService::LoadAllProgress();
  record<game::StageData>().stageLevel = 5;
  ProgressService::SaveAllProgress();
  // Neither key belongs to a record; both must still go, because clearing empties the whole store
  // and not just the record entries.
  engine::PlayerPrefs::SetString("guid", "x");
  engine::PlayerPrefs::SetInt("OnboardingGunsCompleted", 1);

  ProgressService::ClearAllProgress();
  EXPECT_TRUE(prefs->store().Keys().empty());
  EXPECT_EQ(record<game::StageData>().stageLevel, 0);
  EXPECT_EQ(record<GunsData>().ownedGuns.size(), 1u);

  // The cleared records count as loaded, so this save needs no load before it and writes all six
  // entries.
  ASSERT_TRUE(ProgressService::SaveAllProgress());
  EXPECT_EQ(prefs->store().Keys(), (std::vector<std::string>{"currencies_data", "guns_data", "monetization_data",
                                                             "stage_data", "store_data", "upgrades_data"}));
}

TEST_F(SaveFixture, GetProgressMatchesTheExactClassOnly) {
  // Each record derives from ProgressData, so a lookup that accepted subclasses would return one
  // of them here.
  EXPECT_EQ(ProgressService::GetProgress<game::ProgressData>(), nullptr);
  EXPECT_NE(ProgressService::GetProgress<game::StoreData>(), nullptr);
  EXPECT_EQ(config().DataCollection().size(), 6u);
}

TEST_F(SaveFixture, OneRecordOperations) {
  auto& stage = record<game::StageData>();
  // The record has to be loaded first even with an empty store, or the save below would be
  // refused.
  ProgressService::LoadProgress(stage);
  stage.stageLevel = 8;
  ASSERT_TRUE(ProgressService::SaveProgress(stage));
  EXPECT_TRUE(engine::PlayerPrefs::HasKey("stage_data"));
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("coins_data"));
  // Changed in memory only, so the 8 that comes back must be from the store.
  stage.stageLevel = 1;
  ProgressService::LoadProgress(stage);
  EXPECT_EQ(stage.stageLevel, 8);
  // Clearing one record does two things: it deletes the stored entry and puts the fields back to
  // base values.
  ProgressService::ClearProgress(stage);
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("stage_data"));
  EXPECT_EQ(stage.stageLevel, 0);
}

TEST(DictToString, Forms) {
  // The word "null" keeps a missing table apart from an empty one, which gives an empty text.
  EXPECT_EQ(game::ProgressConfig::DictToString(nullptr), "null");
  DataTable empty;
  EXPECT_EQ(game::ProgressConfig::DictToString(&empty), "");
  DataTable t = Table({{"a", "1"}, {"b", ""}});
  // Each pair ends with a newline, the last one included, and an empty value still leaves the
  // space after the colon.
  EXPECT_EQ(game::ProgressConfig::DictToString(&t), "a : 1\nb : \n");
}
