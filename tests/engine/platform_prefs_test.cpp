/*
 * Exercises the preference store against real files in a temporary directory, mostly by writing
 * with one store and reading with a second one opened on the same path, as a restarted program
 * would. The tests cover exact round trips, the JSON layout, and the rule that a failed save
 * leaves the old file whole and the change pending. Files that cannot be accepted are moved aside
 * under a stamped name, after which the store starts empty. Hooks in the options stand in for the
 * clock and for an interruption just before the rename, and captured log output shows that
 * failures name the file concerned.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/Log.hpp"
#include "engine/platform/PlayerPrefs.hpp"
#include "engine/platform/PreferenceStore.hpp"
#include "platform_temp_dir.hpp"

using engine::LogCapture;
using engine::LogLevel;
using engine::PreferenceStore;

namespace {

// GoogleTest builds a new fixture object for each test, so tests share no member state. Stores
// opened within one test all use the same file.
class PreferenceStoreTest : public ::testing::Test {
 protected:
  std::filesystem::path File() const { return dir_ / PreferenceStore::kFileName; }
  // Opening is where loading, moving a bad file aside and clearing leftovers happen. The options
  // come by value, so a test can pass the same set several times.
  std::unique_ptr<PreferenceStore> Open(PreferenceStore::Options options = {}) const {
    return std::make_unique<PreferenceStore>(File(), std::move(options));
  }
  // Sorted because directory iteration has no defined order, while the callers compare whole
  // lists.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir_.path())) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }

  TempDir dir_;
};

// Names a float by its exact bits where a decimal literal would leave the value in doubt.
float FromBits(std::uint32_t bits) { return std::bit_cast<float>(bits); }

TEST_F(PreferenceStoreTest, EveryTypeSurvivesSaveAndReopenExactly) {
  const std::vector<std::pair<std::string, std::string>> strings = {
      {"empty", ""}, {"plain", "hello"}, {"quotes", "say \"hi\"\\ \n\ttab"}, {"unicode", "Zürich ★ 東京"}};
  const std::vector<int> ints = {0, -1, 42, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()};
  // Edge values where a detour through text tends to lose something: the sign of zero, the
  // smallest denormal, the largest finite value. JSON has no number for infinity or NaN, yet these
  // must come back too.
  const std::vector<float> floats = {0.1f,
                                     12345678.0f,
                                     -2.5f,
                                     -0.0f,
                                     std::numeric_limits<float>::max(),
                                     std::numeric_limits<float>::denorm_min(),
                                     std::numeric_limits<float>::min(),
                                     FromBits(0x15ae43fd),  // shortest text misreads when read as a double first
                                     FromBits(0x95ae43fd),
                                     std::numeric_limits<float>::infinity(),
                                     -std::numeric_limits<float>::infinity()};
  {
    auto store = Open();
    // The prefixes keep the three groups apart, since a key holds one type and a second set would
    // replace the first.
    for (const auto& [k, v] : strings) store->SetString("s." + k, v);
    for (std::size_t i = 0; i < ints.size(); ++i) store->SetInt("i." + std::to_string(i), ints[i]);
    for (std::size_t i = 0; i < floats.size(); ++i) store->SetFloat("f." + std::to_string(i), floats[i]);
    // Kept out of the table because NaN is checked with isnan below, not bit by bit.
    store->SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    ASSERT_TRUE(store->Save());
  }
  auto store = Open();
  // Nothing was moved aside, so the values below come from the saved file having been accepted.
  EXPECT_TRUE(store->keptAside().empty());
  // The default differs from each stored string, so an entry lost for "empty" would show up as
  // "missing".
  for (const auto& [k, v] : strings) EXPECT_EQ(store->GetString("s." + k, "missing"), v) << k;
  for (std::size_t i = 0; i < ints.size(); ++i) EXPECT_EQ(store->GetInt("i." + std::to_string(i), 7), ints[i]);
  for (std::size_t i = 0; i < floats.size(); ++i) {
    // A bit comparison also catches -0.0f coming back as 0.0f, which == would accept.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(store->GetFloat("f." + std::to_string(i), 7)),
              std::bit_cast<std::uint32_t>(floats[i]))
        << floats[i];
  }
  EXPECT_TRUE(std::isnan(store->GetFloat("nan")));
}

TEST_F(PreferenceStoreTest, FileHasTheDocumentedFormatWithShortestFloats) {
  {
    auto store = Open();
    store->SetString("name", "ada");
    store->SetInt("level", 3);
    store->SetFloat("volume", 0.1f);
    store->SetFloat("big", 12345678.0f);
    ASSERT_TRUE(store->Save());
  }
  // The raw text is kept beside the parsed form because parsing discards how a number was spelled.
  const std::string text = ReadFile(File());
  const auto json = nlohmann::json::parse(text);
  EXPECT_EQ(json["format"], "coilfire-prefs");
  EXPECT_EQ(json["version"], 1);
  // Whole objects are compared, so an additional member in an entry would fail here.
  EXPECT_EQ(json["entries"]["name"], (nlohmann::json{{"type", "string"}, {"value", "ada"}}));
  EXPECT_EQ(json["entries"]["level"], (nlohmann::json{{"type", "int"}, {"value", 3}}));
  EXPECT_EQ(json["entries"]["volume"]["type"], "float");
  // Shortest text, not the float's full double expansion (0.10000000149011612).
  EXPECT_NE(text.find("0.1\n"), std::string::npos) << text;
  // A whole float keeps its ".0" in the file, unlike Culture::FormatFloat, which writes
  // "12345678".
  EXPECT_NE(text.find("12345678.0"), std::string::npos) << text;
  EXPECT_EQ(text.find("0.1000000"), std::string::npos) << text;
}

TEST_F(PreferenceStoreTest, AKeyHoldsOneTypeAndOtherTypesReadAsTheDefault) {
  auto store = Open();
  store->SetString("s", "12");
  store->SetInt("i", 12);
  store->SetFloat("f", 12.0f);

  struct Case {
    const char* key;
    std::string asString;
    int asInt;
    float asFloat;
  };
  // Defaults: "def", -5, -0.5f; only the stored type reads the value.
  const Case cases[] = {
      {"s", "12", -5, -0.5f}, {"i", "def", 12, -0.5f}, {"f", "def", -5, 12.0f}, {"missing", "def", -5, -0.5f}};
  for (const auto& c : cases) {
    EXPECT_EQ(store->GetString(c.key, "def"), c.asString) << c.key;
    EXPECT_EQ(store->GetInt(c.key, -5), c.asInt) << c.key;
    EXPECT_EQ(store->GetFloat(c.key, -0.5f), c.asFloat) << c.key;
  }
  // Setting another type replaces the value and its type.
  store->SetInt("s", 9);
  EXPECT_EQ(store->GetString("s", "def"), "def");
  EXPECT_EQ(store->GetInt("s"), 9);
  EXPECT_EQ(store->TypeOf("s"), PreferenceStore::Type::Int);
  // Reopening shows that the replaced type reached the file and not just the store in memory.
  ASSERT_TRUE(store->Save());
  auto reopened = Open();
  EXPECT_EQ(reopened->TypeOf("s"), PreferenceStore::Type::Int);
  EXPECT_EQ(reopened->GetString("f", "def"), "def");
}

TEST_F(PreferenceStoreTest, DeleteKeyAndDeleteAllReachTheFile) {
  {
    auto store = Open();
    store->SetInt("a", 1);
    store->SetInt("b", 2);
    store->SetString("c", "x");
    ASSERT_TRUE(store->Save());
  }
  {
    auto store = Open();
    store->DeleteKey("b");
    // Deleting an unknown key is harmless and does not disturb the deletion of "b" before it.
    store->DeleteKey("never-there");
    EXPECT_FALSE(store->HasKey("b"));
    EXPECT_TRUE(store->HasKey("a"));
    ASSERT_TRUE(store->Save());
  }
  {
    auto store = Open();
    // Read from the file by a new store, so "b" is really gone there.
    EXPECT_EQ(store->Keys(), (std::vector<std::string>{"a", "c"}));
    store->DeleteAll();
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_EQ(store->GetInt("a", -1), -1);
    ASSERT_TRUE(store->Save());
  }
  auto store = Open();
  EXPECT_TRUE(store->Keys().empty());
  // Saving an emptied store keeps a file without entries rather than removing it.
  EXPECT_TRUE(std::filesystem::exists(File()));
}

TEST_F(PreferenceStoreTest, DeletingWhatIsNotThereLeavesNothingToSave) {
  auto store = Open();
  store->DeleteKey("x");
  store->DeleteAll();
  // Nothing changed, so the store stays clean, and the save below reports success without creating
  // a file.
  EXPECT_FALSE(store->dirty());
  EXPECT_TRUE(store->Save());
  EXPECT_FALSE(std::filesystem::exists(File()));
}

TEST_F(PreferenceStoreTest, FailureBetweenWriteAndRenameKeepsTheOldFileWhole) {
  {
    auto store = Open();
    // The old and new records differ in letter and length, so a partly overwritten file could not
    // pass for either.
    store->SetString("record", std::string(4096, 'a'));
    store->SetInt("coins", 10);
    ASSERT_TRUE(store->Save());
  }
  const std::string before = ReadFile(File());

  // Captured by reference, so clearing it later lets the same store save, even though the options
  // were already handed over.
  bool interrupt = true;
  std::string temporaryText;
  PreferenceStore::Options options;
  // Called with the temporary file's path once the content is written and before it replaces the
  // real file. Returning false makes Save give up at that point.
  options.beforeReplace = [&](const std::filesystem::path& temporary) {
    temporaryText = ReadFile(temporary);
    EXPECT_EQ(temporary.parent_path(), dir_.path());  // same directory, so the rename is atomic
    return !interrupt;
  };
  auto store = Open(options);
  store->SetString("record", std::string(8192, 'b'));
  store->SetInt("coins", 99);
  {
    LogCapture log;
    EXPECT_FALSE(store->Save());
    EXPECT_TRUE(log.Contains(LogLevel::Error, File().string()));
  }
  // The new content was fully written and synced before the point of failure...
  EXPECT_NE(temporaryText.find(std::string(8192, 'b')), std::string::npos);
  // ...yet the file is the old one, byte for byte, and no temporary file is left behind.
  EXPECT_EQ(ReadFile(File()), before);
  // Has to come before the next Open(), because opening a store deletes leftover temporary files
  // and would hide one that Save had left.
  EXPECT_EQ(Names(), (std::vector<std::string>{PreferenceStore::kFileName}));
  // A second store sees only the file and reads 10, while the first still holds the pending 99.
  EXPECT_EQ(Open()->GetInt("coins"), 10);

  // The change stays pending and the next save goes through.
  EXPECT_TRUE(store->dirty());
  interrupt = false;
  EXPECT_TRUE(store->Save());
  EXPECT_EQ(Open()->GetInt("coins"), 99);
  EXPECT_EQ(Names(), (std::vector<std::string>{PreferenceStore::kFileName}));
}

TEST_F(PreferenceStoreTest, SaveCreatesAMissingDirectory) {
  // Two directory levels are missing, so creating just the last one would not be enough.
  const auto file = dir_ / "deeper" / "still" / PreferenceStore::kFileName;
  PreferenceStore store(file);
  store.SetInt("a", 1);
  EXPECT_TRUE(store.Save());
  EXPECT_EQ(PreferenceStore(file).GetInt("a"), 1);
}

TEST_F(PreferenceStoreTest, SaveIntoAnImpossiblePlaceFailsAndSaysWhere) {
  // A regular file stands where a directory is needed, so the path cannot be created whatever
  // rights the test runs with.
  WriteFile(dir_ / "blocker", "a file, not a directory");
  const auto file = dir_ / "blocker" / PreferenceStore::kFileName;
  PreferenceStore store(file);
  store.SetInt("a", 1);
  // Capturing starts after the store is built and filled, so the error found below comes from
  // Save.
  LogCapture log;
  EXPECT_FALSE(store.Save());
  EXPECT_TRUE(log.Contains(LogLevel::Error, file.string()));
  EXPECT_TRUE(store.dirty());
}

TEST_F(PreferenceStoreTest, UnreadableFilesAreKeptAsideAndTheStoreStartsEmpty) {
  // A valid entry placed beside a bad one: the store must still come up empty, because one bad
  // entry rejects the whole file.
  const std::string entryOk = R"("a":{"type":"int","value":1})";
  // The rows go from broken syntax through a wrong header to wrong entries. The out-of-range
  // numbers are valid JSON, so only a check against the entry's type can refuse them: 2147483648
  // is one past the largest int, and 1e300 does not fit a float.
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"not JSON", "{\"format\": \"coilfire-prefs\", "},
      {"empty file", ""},
      {"a JSON array", "[1,2,3]"},
      {"another format", R"({"format":"something-else","version":1,"entries":{}})"},
      {"newer version", R"({"format":"coilfire-prefs","version":2,"entries":{}})"},
      {"no entries", R"({"format":"coilfire-prefs","version":1})"},
      {"int holding text",
       R"({"format":"coilfire-prefs","version":1,"entries":{)" + entryOk + R"(,"b":{"type":"int","value":"x"}}})"},
      {"int out of range",
       R"({"format":"coilfire-prefs","version":1,"entries":{"b":{"type":"int","value":2147483648}}})"},
      {"float out of range",
       R"({"format":"coilfire-prefs","version":1,"entries":{"b":{"type":"float","value":1e300}}})"},
      {"float text", R"({"format":"coilfire-prefs","version":1,"entries":{"b":{"type":"float","value":"1.5"}}})"},
      {"unknown type", R"({"format":"coilfire-prefs","version":1,"entries":{"b":{"type":"bool","value":true}}})"},
      {"entry without value", R"({"format":"coilfire-prefs","version":1,"entries":{"b":{"type":"string"}}})"},
  };
  for (const auto& [what, text] : cases) {
    SCOPED_TRACE(what);
    // Clears what the previous row kept aside and its fresh file, so that each row starts from an
    // empty directory.
    std::filesystem::remove_all(dir_.path());
    std::filesystem::create_directories(dir_.path());
    WriteFile(File(), text);

    // A new capture per row, so an error logged for an earlier row cannot satisfy this one.
    LogCapture log;
    auto store = Open();
    EXPECT_TRUE(log.Contains(LogLevel::Error, File().string()));
    EXPECT_TRUE(store->Keys().empty());
    ASSERT_FALSE(store->keptAside().empty());
    EXPECT_EQ(store->keptAside().parent_path(), dir_.path());
    // With a start position of 0, rfind matches only at the beginning, which makes this a prefix
    // test. The rest of the name depends on the clock.
    EXPECT_EQ(store->keptAside().filename().string().rfind("prefs.json.corrupt-", 0), 0u);
    EXPECT_EQ(ReadFile(store->keptAside()), text);
    // The file was moved and not copied, which frees the name for the next save.
    EXPECT_FALSE(std::filesystem::exists(File()));

    // Saving afterwards writes a fresh file and leaves the kept one alone.
    store->SetInt("fresh", 1);
    EXPECT_TRUE(store->Save());
    EXPECT_EQ(Open()->GetInt("fresh"), 1);
    EXPECT_EQ(ReadFile(store->keptAside()), text);
  }
}

TEST_F(PreferenceStoreTest, AKeptAsideNameInUseGetsACounter) {
  PreferenceStore::Options options;
  // 2026-12-26 08:30:05 UTC
  options.now = [] { return std::chrono::sys_seconds(std::chrono::seconds(1798273805)); };
  const std::string stamp = "prefs.json.corrupt-20261226-083005";
  std::vector<std::filesystem::path> kept;
  // Each round puts a bad file in place and opening moves it away. The clock stands still, so the
  // three rounds compete for one name: the first gets the bare stamp and the counter starts at 2.
  for (int i = 0; i < 3; ++i) {
    WriteFile(File(), "garbage " + std::to_string(i));
    LogCapture log;
    kept.push_back(Open(options)->keptAside());
  }
  EXPECT_EQ(kept[0].filename(), stamp);
  EXPECT_EQ(kept[1].filename(), stamp + "-2");
  EXPECT_EQ(kept[2].filename(), stamp + "-3");
  // The earlier files keep their content, so a name in use is not overwritten.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(ReadFile(kept[i]), "garbage " + std::to_string(i));
}

TEST_F(PreferenceStoreTest, TextThatIsNotUtf8IsRefused) {
  auto store = Open();
  LogCapture log;
  // Refused when set, not at Save: a bad value or a bad key is logged and the entry dropped. The
  // three inputs fail differently: bytes that never occur in UTF-8, a two-byte form of a character
  // that fits in one, and a sequence missing its last byte. Adding that byte, \xac, gives the
  // accepted value further down.
  store->SetString("bad", std::string("\xff\xfe", 2));
  store->SetString(std::string("\xc0\x80", 2), "overlong key");
  store->SetString("truncated", std::string("\xe2\x82", 2));
  EXPECT_EQ(log.Count(LogLevel::Error), 3);
  EXPECT_TRUE(store->Keys().empty());
  store->SetString("good", "\xe2\x82\xac");  // the euro sign
  EXPECT_TRUE(store->Save());
  EXPECT_EQ(Open()->GetString("good"), "\xe2\x82\xac");
}

TEST_F(PreferenceStoreTest, PlayerPrefsActsOnTheInstalledStore) {
  {
    // Takes over the store and makes it the one PlayerPrefs works on until the block ends, so the
    // global state does not leak into other tests.
    engine::ScopedPreferenceStore scoped(Open());
    engine::PlayerPrefs::SetString("name", "ada");
    engine::PlayerPrefs::SetInt("level", 4);
    engine::PlayerPrefs::SetFloat("volume", 0.75f);
    EXPECT_TRUE(engine::PlayerPrefs::HasKey("level"));
    // The key holds an int, so asking for a float yields the default 1.5 and not 4.
    EXPECT_EQ(engine::PlayerPrefs::GetFloat("level", 1.5f), 1.5f);
    engine::PlayerPrefs::DeleteKey("name");
    EXPECT_TRUE(engine::PlayerPrefs::Save());
  }
  // Outside the scope the previous store is back; the file holds what was saved.
  EXPECT_NE(engine::PlayerPrefs::Current().file(), File());
  auto store = Open();
  EXPECT_FALSE(store->HasKey("name"));
  EXPECT_EQ(store->GetInt("level"), 4);
  EXPECT_EQ(store->GetFloat("volume"), 0.75f);
}

TEST_F(PreferenceStoreTest, TemporaryFilesLeftByInterruptedSavesGoWhenTheStoreOpens) {
  {
    auto store = Open();
    store->SetInt("coins", 7);
    ASSERT_TRUE(store->Save());
  }
  // What a kill between writing and renaming leaves, beside files that are not the store's.
  for (const char* name : {"prefs.json.tmp-a1B2c3", "prefs.json.tmp-ZZZZZZ", "prefs.json.tmp-000000"})
    WriteFile(dir_ / name, "{\"format\": \"coilfire-prefs\", \"version\": 1, \"entri");
  // Near misses that have to survive. The deleted names end in exactly six letters or digits after
  // "tmp-", whereas "short" has five and "keep.txt" has eight characters with a dot. The other two
  // differ before that part.
  const std::vector<std::string> others = {"other.json.tmp-a1B2c3", "prefs.json.corrupt-20261226-083005",
                                           "prefs.json.tmp-keep.txt", "prefs.json.tmp-short"};
  for (const std::string& name : others) WriteFile(dir_ / name, "not the store's");

  LogCapture log;
  auto store = Open();
  EXPECT_EQ(store->GetInt("coins"), 7);
  // The count covers just the three matching names, reported in one message.
  EXPECT_TRUE(log.Contains(LogLevel::Info, "3 temporary files"));
  std::vector<std::string> expected = others;
  expected.push_back(PreferenceStore::kFileName);
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Names(), expected);

  // A store opened where there is no file yet cleans up as well.
  std::filesystem::remove(File());
  WriteFile(dir_ / "prefs.json.tmp-q9Q9q9", "");
  // The returned store is dropped at once; opening it is enough to trigger the cleanup.
  Open();
  EXPECT_FALSE(std::filesystem::exists(dir_ / "prefs.json.tmp-q9Q9q9"));
}

TEST_F(PreferenceStoreTest, AFileBeyondTheSizeLimitIsKeptAsideUnread) {
  // A valid store whose one value makes it a byte too long.
  const std::string head = R"({"format":"coilfire-prefs","version":1,"entries":{"big":{"type":"string","value":")";
  const std::string tail = "\"}}}";
  // Fills the file to one byte over the limit: head, filler and tail add up to kMaxFileBytes + 1.
  // An 'x' needs no escaping in JSON, so each one adds exactly one byte.
  const std::size_t filler = PreferenceStore::kMaxFileBytes + 1 - head.size() - tail.size();
  const std::string text = head + std::string(filler, 'x') + tail;
  ASSERT_EQ(text.size(), PreferenceStore::kMaxFileBytes + 1);
  WriteFile(File(), text);
  {
    LogCapture log;
    auto store = Open();
    EXPECT_TRUE(log.Contains(LogLevel::Error, File().string()));
    // The unit in the message shows that size was the reason, since the content itself is valid
    // JSON.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "MiB"));
    EXPECT_TRUE(store->Keys().empty());
    ASSERT_FALSE(store->keptAside().empty());
    EXPECT_EQ(std::filesystem::file_size(store->keptAside()), text.size());
    EXPECT_FALSE(std::filesystem::exists(File()));
  }

  // One byte less is still a store.
  WriteFile(File(), head + std::string(filler - 1, 'x') + tail);
  // With one 'x' less the file is exactly kMaxFileBytes long and loads, so the limit itself is
  // still allowed.
  EXPECT_EQ(Open()->GetString("big").size(), filler - 1);

  // And a store is never saved into a file it could not open again: the old file stays.
  std::filesystem::remove(File());
  auto store = Open();
  store->SetInt("coins", 3);
  ASSERT_TRUE(store->Save());
  const std::string before = ReadFile(File());
  // The value alone is as long as the limit, so the JSON around it pushes the file over.
  store->SetString("big", std::string(PreferenceStore::kMaxFileBytes, 'y'));
  {
    LogCapture log;
    EXPECT_FALSE(store->Save());
    EXPECT_TRUE(log.Contains(LogLevel::Error, File().string()));
  }
  EXPECT_EQ(ReadFile(File()), before);
  // The refused change stays pending. Once the oversized key is deleted, the same store fits again
  // and saves normally.
  EXPECT_TRUE(store->dirty());
  store->DeleteKey("big");
  EXPECT_TRUE(store->Save());
  EXPECT_EQ(Open()->GetInt("coins"), 3);
}

}  // namespace
