/*
 * Checks how assets are found by name, read from JSON, cached, linked to each other, listed,
 * cloned and released. The asset types come first and are registered under the dotted names that
 * the files give as their type. Most tests use a fixture whose world owns the Resources service,
 * so a cached asset lives until it is unloaded, replaced or its world ends. Damaged input is
 * expected to produce a warning and, where a concrete type can be settled, an asset with code
 * defaults. A root must be set before anything is loaded, and a LogCapture opened before the load
 * whose warnings it checks.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/data/AssetRef.hpp"
#include "engine/data/Resources.hpp"
#include "platform_temp_dir.hpp"

namespace restest {

struct Settings : engine::Asset {
  int reviveCost = 10;
  int gems = 0;
  std::string title = "Default";
  engine::Color tint = engine::Color::White();
  COILFIRE_FIELDS(Settings, reviveCost, gems, title, tint)
};

// The counters below are not in the field list, so a file cannot set them; they record what
// happened during loading.
struct Node : engine::Asset {
  int value = 0;
  engine::AssetRef<Node> next;
  int loadedCalls = 0;
  bool nextResolvedAtLoad = false;
  void OnLoaded() override {
    ++loadedCalls;
    // Captured inside the callback, because looking at the reference after the load could not show
    // whether it was already usable at this moment.
    nextResolvedAtLoad = next.Get() != nullptr;
  }
  COILFIRE_FIELDS(Node, value, next)
};

struct Gun : engine::Asset {
  int damage = 1;
  COILFIRE_FIELDS(Gun, damage)
};
struct Shotgun : Gun {
  int pellets = 1;
  // The derived form names Gun, so a Shotgun file can also set damage. The plain form would list
  // pellets alone.
  COILFIRE_FIELDS_DERIVED(Shotgun, Gun, pellets)
};
struct Perk : engine::Asset {
  std::string title;
  COILFIRE_FIELDS(Perk, title)
};

// Asset types that refer to each other: the first only sees the second declared.
struct Chapter;
struct Book : engine::Asset {
  engine::AssetRef<Chapter> first;
  // Chapter is still incomplete where this list is expanded, so neither the member nor the list
  // may need its definition.
  COILFIRE_FIELDS(Book, first)
};
struct Chapter : engine::Asset {
  engine::AssetRef<Book> book;
  COILFIRE_FIELDS(Chapter, book)
};

// A tuning table with a field of every common form, for damaged files.
enum class Kind { Basic, Armored };
COILFIRE_ENUM_NAMES(Kind, Basic, Armored)
struct Row {
  float hp = 1.5f;
  int coins = 2;
  // Row is no asset and is not registered; listing its fields is enough for it to be read as a
  // table entry.
  COILFIRE_FIELDS(Row, hp, coins)
};
struct Tuning : engine::Asset {
  // Differs from the 9 that the damaged files carry, so a value that was read can be told from a
  // default that was kept.
  int level = 4;
  float speed = 2.5f;
  double scale = 0.25;
  // Not empty on purpose: a damaged table must leave this one default row in place, which an empty
  // default could not distinguish from a cleared table.
  std::vector<Row> rows = {Row{}};
  std::vector<float> multipliers = {1, 2};
  std::string title = "Default";
  Kind kind = Kind::Armored;
  glm::vec3 offset{1, 2, 3};
  engine::Color tint = engine::Color::White();
  COILFIRE_FIELDS(Tuning, level, speed, scale, rows, multipliers, title, kind, offset, tint)
};

}  // namespace restest

COILFIRE_REGISTER_CLASS(restest::Tuning, engine::Asset);
COILFIRE_REGISTER_CLASS(restest::Settings, engine::Asset);
COILFIRE_REGISTER_CLASS(restest::Node, engine::Asset);
COILFIRE_REGISTER_CLASS(restest::Gun, engine::Asset);
// Registered under Gun rather than Asset, which is what makes a listing of guns include shotguns.
COILFIRE_REGISTER_CLASS(restest::Shotgun, restest::Gun);
COILFIRE_REGISTER_CLASS(restest::Perk, engine::Asset);
COILFIRE_REGISTER_CLASS(restest::Book, engine::Asset);
COILFIRE_REGISTER_CLASS(restest::Chapter, engine::Asset);

namespace {
using engine::LogCapture;
using engine::LogLevel;
using engine::Resources;
using restest::Gun;
using restest::Node;
using restest::Settings;

// Joins the captured text for failure messages, so a failed check shows what was really logged.
std::string AllLines(const LogCapture& log) {
  std::string out;
  for (const auto& l : log.Lines()) out += l.text + "\n";
  return out;
}

class DataResources : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture for each test, so the world and its asset cache start empty
  // every time.
  void SetUp() override { resources().SetRoot(COILFIRE_TEST_ASSETS "/data/resources"); }
  Resources& resources() { return world.Service<Resources>(); }

  engine::World world;
};

TEST_F(DataResources, LoadsByNameOnceAndReportsBadFieldsWithTheirFile) {
  LogCapture log;
  Settings* s = resources().LoadAsset<Settings>("Settings");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->name(), "Settings");
  EXPECT_EQ(s->gems, 25);
  EXPECT_EQ(s->title, "Tuned");
  EXPECT_EQ(s->tint, (engine::Color{0, 0.5f, 1, 1}));
  EXPECT_EQ(s->reviveCost, 10) << "a field of the wrong form keeps its code default";
  EXPECT_TRUE(
      log.Contains(LogLevel::Warning, "resources/Settings.json: field 'reviveCost': expected an integer, got a string"))
      << AllLines(log);
  // Counted before the repeated loads below. One line in total means the good fields were read
  // without complaint.
  EXPECT_EQ(log.Lines().size(), 1u) << AllLines(log);
  EXPECT_EQ(resources().LoadAsset<Settings>("Settings"), s) << "cached";
  EXPECT_EQ(Resources::Load<Settings>("Settings"), s) << "the static form acts on the current world";
  // Asking by the base type must find the same cached object, not load a second one.
  EXPECT_EQ(resources().LoadAsset<engine::Asset>("Settings"), s);
}

TEST_F(DataResources, MissingOrUnusableFilesGiveNothing) {
  struct Case {
    const char* name;
    const char* report;
  };
  const Case cases[] = {
      {"NoSuchAsset", "no asset named 'NoSuchAsset' (no file NoSuchAsset.json under resources/)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    // Settings is concrete and could be created, yet a missing file gives null, unlike a file that
    // exists but cannot be parsed.
    EXPECT_EQ(resources().LoadAsset<Settings>(c.name), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, c.report)) << AllLines(log);
  }
}

TEST_F(DataResources, BadJsonStillLoadsTheAssetWithItsDefaults) {
  LogCapture log;
  Settings* s = resources().LoadAsset<Settings>("Broken");
  ASSERT_NE(s, nullptr);
  // 0 and 10 are the defaults written in Settings.
  EXPECT_EQ(s->gems, 0);
  EXPECT_EQ(s->reviveCost, 10);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "resources/Broken.json: not valid JSON")) << AllLines(log);
  EXPECT_TRUE(log.Contains("expected {\"type\": \"<asset type>\", \"fields\": {...}}"));

  // Without a type in the file, the asked type is made and the fields read.
  Settings* untyped = resources().LoadAsset<Settings>("Untyped");
  ASSERT_NE(untyped, nullptr);
  // The 8 can only come from the file, so a missing type is reported without the fields being
  // thrown away.
  EXPECT_EQ(untyped->gems, 8);
  EXPECT_TRUE(log.Contains("resources/misc/Untyped.json: field 'type'"));
  // ...but an abstract asked type cannot be guessed.
  resources().Unload("Untyped");
  // The unload above matters: a cached Settings is also an engine::Asset and would have answered
  // this request.
  EXPECT_EQ(resources().LoadAsset<engine::Asset>("Untyped"), nullptr);
  // Nor can a type the file names but nobody registered.
  log.Clear();
  // The asker gives engine::Asset, which cannot be built in place of the unknown type, so the
  // result is null.
  EXPECT_EQ(resources().LoadAsset<engine::Asset>("Alien"), nullptr);
  EXPECT_TRUE(
      log.Contains(LogLevel::Warning, "resources/misc/Alien.json: type 'restest.NoSuchType' is not a registered class"))
      << AllLines(log);
}

// Damaged tuning files: whatever is wrong, the report names the file and the reason, and the asset
// is still there, keeping its code defaults for whatever could not be read.
TEST(DamagedAssets, EveryDamageIsReportedWithTheFileAndKeepsTheCodeDefaults) {
  struct Case {
    const char* what;
    std::string text;
    // The fields that must keep their code defaults; empty: every field.
    std::vector<std::string> defaulted;
    // Text that must stand on the same log line as the file's path.
    const char* reason;
  };
  // Wraps field text in a complete file: "level": 9 becomes {"type": "restest.Tuning", "fields":
  // {"level": 9}}.
  auto file = [](const std::string& fields) { return R"({"type": "restest.Tuning", "fields": {)" + fields + "}}"; };
  // Syntax damage and numbers such as 1e999, which overflow a double, lose the whole file, so even
  // a good level of 9 is dropped. Damage to one field loses that field alone. The file cut to 40
  // characters ends just after the "l of "level", with its type still whole. The last row lists
  // title, which its text does not contain; a list that is not empty selects the branch that also
  // checks that level was read.
  const std::vector<Case> cases = {
      {"a trailing comma", file(R"("level": 9,)"), {}, "not valid JSON"},
      {"a file cut short", file(R"("level": 9)").substr(0, 40), {}, "not valid JSON"},
      {"an empty file", "", {}, "not valid JSON"},
      {"a number too large for any number", file(R"("rows": [{"hp": 1e999}], "level": 9)"), {}, "number overflow"},
      {"a number too small for any number", file(R"("level": -1e999)"), {}, "number overflow"},
      {"an integer beyond 64 bits", file(R"("level": 123456789012345678901234567890)"), {"level"}, "level"},
      {"a float beyond the float range", file(R"("speed": 1e300, "level": 9)"), {"speed"}, "speed"},
      {"a float below the float range", file(R"("rows": [{"hp": -1e39}], "level": 9)"), {"rows"}, "rows[0].hp"},
      {"a table entry beyond the float range",
       file(R"("multipliers": [1, 3.5e38], "level": 9)"),
       {"multipliers"},
       "multipliers[1]"},
      {"a vector beyond the float range", file(R"("offset": [0, 1e200, 0], "level": 9)"), {"offset"}, "offset"},
      {"a colour beyond the float range", file(R"("tint": [1, 1e300, 0], "level": 9)"), {"tint"}, "tint"},
      {"an integer too large for an int", file(R"("level": 4294967296)"), {"level"}, "level"},
      {"a fraction for an int", file(R"("rows": [{"coins": 2.5}], "level": 9)"), {"rows"}, "rows[0].coins"},
      {"text for a number", file(R"("speed": "fast", "level": 9)"), {"speed"}, "speed"},
      {"an object for a table", file(R"("rows": {"hp": 1}, "level": 9)"), {"rows"}, "rows"},
      {"a number for text", file(R"("title": 5, "level": 9)"), {"title"}, "title"},
      {"null for a number", file(R"("scale": null, "level": 9)"), {"scale"}, "scale"},
      {"an array for the fields", R"({"type": "restest.Tuning", "fields": [1, 2]})", {}, "fields"},
      {"a number for the whole file", "42", {}, "expected {\"type\""},
      {"an unknown enum name", file(R"("kind": "Golden", "level": 9)"), {"kind"}, "Golden"},
      {"an unknown type name", R"({"type": "restest.Tunning", "fields": {"level": 9}})", {}, "restest.Tunning"},
      {"a type that is not a name", R"({"type": 7, "fields": {"level": 9}})", {"title"}, "'type'"},
  };
  const restest::Tuning defaults;
  // Both sides are compared as JSON, so one comparison covers all the listed fields and single
  // ones can be picked by name.
  const nlohmann::json defaultFields = engine::FieldsToJson(defaults);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Declared before the world, so the folder outlives the service that reads from it.
    TempDir dir;
    std::filesystem::create_directories(dir / "tuning");
    WriteFile(dir / "tuning" / "Damaged.json", c.text);
    engine::World world;
    auto& res = world.Service<Resources>();
    res.SetRoot(dir / "tuning");
    LogCapture log;
    restest::Tuning* tuning = nullptr;
    // Parse and conversion errors must be turned into log lines inside the load and not escape to
    // the caller.
    ASSERT_NO_THROW(tuning = res.LoadAsset<restest::Tuning>("Damaged"));
    ASSERT_NE(tuning, nullptr) << AllLines(log);
    bool named = false;
    // Path, reason and a level other than Info have to meet on one line. Finding them spread over
    // several lines would not tell a reader which file is at fault.
    for (const auto& line : log.Lines())
      named = named || (line.text.find("tuning/Damaged.json") != std::string::npos &&
                        line.text.find(c.reason) != std::string::npos && line.level != LogLevel::Info);
    EXPECT_TRUE(named) << AllLines(log);

    const nlohmann::json fields = engine::FieldsToJson(*tuning);
    if (c.defaulted.empty()) {
      EXPECT_EQ(fields, defaultFields);
    } else {
      // A bad entry costs the whole field. With "multipliers": [1, 3.5e38] the second number fits
      // a double but exceeds the float limit of about 3.4e38, so the table stays [1, 2] and does
      // not become [1]. In the same way 4294967296, which is 2 to the 32nd, must leave level at 4
      // and not wrap to 0.
      for (const std::string& field : c.defaulted) EXPECT_EQ(fields[field], defaultFields[field]) << field;
      // Skips the rows that damage level itself, since their text holds another number after the
      // key.
      if (c.text.find("\"level\": 9") != std::string::npos) {
        EXPECT_EQ(tuning->level, 9) << "the rest is read";
      }
    }
  }

  // Broken JSON whose type is still legible at its head is that asset, also for an asker that
  // does not know the type (a table listing any asset) and for a listing of its type.
  TempDir dir;
  std::filesystem::create_directories(dir / "tuning");
  WriteFile(dir / "tuning" / "Broken.json", R"({"type": "restest.Tuning", "fields": {"level": 9,}})");
  // Each pass has its own world; otherwise the listing could be answered from the asset cached by
  // the load by name.
  for (const bool listed : {false, true}) {
    engine::World world;
    auto& res = world.Service<Resources>();
    res.SetRoot(dir / "tuning");
    LogCapture log;
    engine::Asset* asset = nullptr;
    if (listed) {
      const auto all = res.LoadAllAssets<restest::Tuning>();
      ASSERT_EQ(all.size(), 1u);
      asset = all[0];
    } else {
      asset = res.LoadAsset<engine::Asset>("Broken");
    }
    auto* tuning = dynamic_cast<restest::Tuning*>(asset);
    ASSERT_NE(tuning, nullptr) << AllLines(log);
    // The level of 9 stands before the stray comma, yet it is not salvaged: just the type is taken
    // from broken text.
    EXPECT_EQ(engine::FieldsToJson(*tuning), defaultFields);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "tuning/Broken.json: not valid JSON")) << AllLines(log);
  }
}

TEST_F(DataResources, ReferencesBetweenAssetsResolveIncludingCycles) {
  LogCapture log;
  Node* a = resources().LoadAsset<Node>("CycleA");
  ASSERT_NE(a, nullptr);
  // CycleB was not asked for by name, so finding it here shows that loading A brought it in.
  Node* b = a->next.Get();
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->name(), "CycleB");
  EXPECT_EQ(b->value, 2);
  EXPECT_EQ(b->next.Get(), a) << "the cycle closes on the same instance";
  // B was reached through A's reference, and asking for it by name must give that same instance,
  // with OnLoaded still at one call for both.
  EXPECT_EQ(resources().LoadAsset<Node>("CycleB"), b);
  EXPECT_EQ(a->loadedCalls, 1);
  EXPECT_EQ(b->loadedCalls, 1);
  EXPECT_TRUE(a->nextResolvedAtLoad) << "OnLoaded runs after the references resolve";

  Node* self = resources().LoadAsset<Node>("SelfLoop");
  ASSERT_NE(self, nullptr);
  // The shortest cycle: an asset has to be found by name while its own load resolves.
  EXPECT_EQ(self->next.Get(), self);
  EXPECT_TRUE(log.Lines().empty()) << AllLines(log);

  // Unloading one side leaves the other with a null reference, not a dangling one.
  EXPECT_TRUE(resources().Unload("CycleB"));
  // From here on b points at a destroyed asset and must not be used. The reference in a can still
  // be asked: it gives null but keeps the name it was made with.
  EXPECT_EQ(a->next.Get(), nullptr);
  EXPECT_EQ(a->next.name(), "CycleB");
  EXPECT_FALSE(resources().IsLoaded("CycleB"));
  Node* again = resources().LoadAsset<Node>("CycleB");
  ASSERT_NE(again, nullptr) << "a later load reads the file again";
  // The freshly read B links to the A that stayed loaded, not to a new copy.
  EXPECT_EQ(again->next.Get(), a);
}

TEST_F(DataResources, ReferencesBetweenTypesThatKnowEachOtherOnlyByDeclaration) {
  LogCapture log;
  auto* novel = resources().LoadAsset<restest::Book>("Novel");
  ASSERT_NE(novel, nullptr);
  ASSERT_NE(novel->first.Get(), nullptr);
  EXPECT_EQ(novel->first->name(), "Opening");
  // The way back from Chapter to Book ends at the instance that was asked for, so cycles also
  // close across different types.
  EXPECT_EQ(novel->first->book.Get(), novel);
  EXPECT_TRUE(log.Lines().empty()) << AllLines(log);
}

TEST_F(DataResources, ReferenceToNothingOrToAnotherKindIsNullWithAWarning) {
  struct Case {
    const char* asset;
    const char* report;
  };
  // The warning leads with the file and field that hold the reference. For a wrong kind it also
  // names the file that was found and both types.
  const Case cases[] = {
      {"Dangling", "resources/nodes/Dangling.json: field 'next': no asset named 'NoSuchAsset'"},
      {"WrongKind",
       "resources/nodes/WrongKind.json: field 'next': asset 'Pistol' (resources/guns/Pistol.json) is a "
       "restest.Gun, not a restest.Node"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.asset);
    LogCapture log;
    Node* n = resources().LoadAsset<Node>(c.asset);
    // A bad reference costs that reference, not the asset holding it.
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->next.Get(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, c.report)) << AllLines(log);
  }
}

TEST_F(DataResources, AskingForTheWrongTypeIsRefused) {
  LogCapture log;
  EXPECT_EQ(resources().LoadAsset<restest::Perk>("Pistol"), nullptr);
  EXPECT_TRUE(log.Contains("is a restest.Gun, not a restest.Perk")) << AllLines(log);
  // The file's own type is enough to refuse, so a failed request leaves no Gun in the cache.
  EXPECT_FALSE(resources().IsLoaded("Pistol")) << "refused before anything is made";
  ASSERT_NE(resources().LoadAsset<Gun>("Pistol"), nullptr);
  log.Clear();
  // This time the name leads to a live Gun, and the check against the asked type must hold for
  // cached assets too.
  EXPECT_EQ(resources().LoadAsset<restest::Perk>("Pistol"), nullptr) << "also once cached";
  EXPECT_TRUE(log.Contains("is a restest.Gun, not a restest.Perk"));
}

TEST_F(DataResources, LoadAllGivesEveryAssetOfTheTypeAndNoOther) {
  auto custom = std::make_unique<Gun>();
  custom->damage = 77;
  // Custom has no file, so the listing below has to merge assets added in code with those from the
  // folder.
  resources().Add("Custom", std::move(custom));

  const std::vector<Gun*> guns = resources().LoadAllAssets<Gun>();
  std::vector<std::string> names;
  for (Gun* g : guns) names.push_back(g->name());
  // The comparison includes the order, so the listing is also pinned to being sorted by name.
  EXPECT_EQ(names, (std::vector<std::string>{"Custom", "Pistol", "Shotgun"}));
  // The type named in the file decides what is built: asked for as a Gun, this is still a Shotgun.
  auto* shotgun = dynamic_cast<restest::Shotgun*>(resources().LoadAsset<Gun>("Shotgun"));
  ASSERT_NE(shotgun, nullptr);
  EXPECT_EQ(shotgun->damage, 9) << "the base's fields read through the derived declaration";
  EXPECT_EQ(shotgun->pellets, 6);
  EXPECT_FALSE(resources().IsLoaded("Speed")) << "assets of other types are not made";
  EXPECT_FALSE(resources().IsLoaded("CycleA"));
  // Custom and Pistol are plain guns and drop out when the derived type is asked for.
  EXPECT_EQ(Resources::LoadAll<restest::Shotgun>().size(), 1u);
}

TEST_F(DataResources, AssetsAddedInCodeReplaceAndUnload) {
  auto first = std::make_unique<Node>();
  // Add takes ownership, gives the asset its name and runs OnLoaded once. The returned pointer is
  // borrowed and ends with the asset.
  Node* raw = resources().Add("Made", std::move(first));
  EXPECT_EQ(raw->loadedCalls, 1);
  EXPECT_EQ(raw->name(), "Made");
  // After the replacement raw is dangling, so the test watches the old asset through this
  // reference, which turns null.
  const engine::Ref<Node> ref(raw);
  EXPECT_EQ(resources().LoadAsset<Node>("Made"), raw);

  Node* second = resources().Add("Made", std::make_unique<Node>());
  EXPECT_EQ(ref.Get(), nullptr) << "the replaced asset is gone";
  EXPECT_EQ(resources().LoadAsset<Node>("Made"), second);
  EXPECT_TRUE(resources().Unload("Made"));
  LogCapture log;
  EXPECT_EQ(resources().LoadAsset<Node>("Made"), nullptr) << "no file to read it back from";
}

TEST_F(DataResources, AssetsGoWithTheirWorld) {
  // Lives outside the block so that it can be asked after the other world has been destroyed.
  engine::Ref<Settings> ref;
  {
    engine::World other;
    other.Service<Resources>().SetRoot(COILFIRE_TEST_ASSETS "/data/resources");
    LogCapture log;
    // Goes through the world's own service because the static form acts on the current world, and
    // two worlds exist here.
    ref = other.Service<Resources>().LoadAsset<Settings>("Settings");
    ASSERT_TRUE(ref);
    EXPECT_NE(ref.Get(), resources().LoadAsset<Settings>("Settings")) << "each world has its own copy";
  }
  EXPECT_EQ(ref.Get(), nullptr);
}

TEST_F(DataResources, ClonesCopyFieldsAndShareReferencedAssets) {
  Node* a = resources().LoadAsset<Node>("CycleA");
  ASSERT_NE(a, nullptr);
  // The clone belongs to the caller through the unique_ptr, although it keeps the original's name.
  std::unique_ptr<Node> copy = engine::CloneAsset(*a);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy.get(), a);
  EXPECT_EQ(copy->name(), "CycleA");
  EXPECT_EQ(copy->value, 1);
  // Only the reference is copied; the asset behind it is not cloned along with its owner.
  EXPECT_EQ(copy->next.Get(), a->next.Get()) << "references point at the same loaded asset";
  copy->value = 99;
  EXPECT_EQ(a->value, 1);
}

TEST_F(DataResources, TemplateOverridesAreNotAssets) {
  const auto names = resources().AssetNames();
  // The Turret overrides lie in a templates folder under this same root, so the index has to leave
  // them out. CycleA shows that ordinary files are still listed.
  EXPECT_EQ(std::count(names.begin(), names.end(), "Turret"), 0);
  EXPECT_EQ(std::count(names.begin(), names.end(), "CycleA"), 1);
}

TEST(DataResourcesIndex, DuplicateNamesAreReported) {
  engine::World world;
  auto& res = world.Service<Resources>();
  // The root ends in a slash here, yet the expected report shows clean paths such as
  // duplicates/a/Twin.json.
  res.SetRoot(COILFIRE_TEST_ASSETS "/data/duplicates/");
  LogCapture log;
  auto* perk = res.LoadAsset<restest::Perk>("Twin");
  ASSERT_NE(perk, nullptr);
  // Of the two files the one under a/ is used, and the warning says so; the choice is not left to
  // chance.
  EXPECT_EQ(perk->title, "FIRST");
  EXPECT_TRUE(log.Contains(LogLevel::Warning,
                           "two assets are named 'Twin': duplicates/a/Twin.json and duplicates/b/Twin.json; "
                           "duplicates/a/Twin.json is used"))
      << AllLines(log);
}

TEST(DataResourcesIndex, AnotherRootKeepsLoadedAssetsAndFindsItsOwnFiles) {
  engine::World world;
  auto& res = world.Service<Resources>();
  res.SetRoot(COILFIRE_TEST_ASSETS "/data/resources");
  LogCapture log;
  Settings* settings = res.LoadAsset<Settings>("Settings");
  ASSERT_NE(settings, nullptr);
  res.SetRoot(COILFIRE_TEST_ASSETS "/data/duplicates");
  // The name is answered from the cache, although the new root is in force.
  EXPECT_EQ(res.LoadAsset<Settings>("Settings"), settings) << "loaded assets stay";
  // CycleA was not loaded before the switch, so nothing cached could answer for it.
  EXPECT_EQ(res.LoadAsset<Node>("CycleA"), nullptr) << "files of the old root are gone";
  EXPECT_NE(res.LoadAsset<restest::Perk>("Twin"), nullptr);
}

TEST(DataResourcesIndex, AMissingFolderIsReported) {
  engine::World world;
  auto& res = world.Service<Resources>();
  // The capture opens after this call, so the report is expected from the first load and not from
  // setting the root.
  res.SetRoot(COILFIRE_TEST_ASSETS "/data/no-such-folder");
  LogCapture log;
  EXPECT_EQ(res.LoadAsset<Settings>("Settings"), nullptr);
  EXPECT_TRUE(log.Contains("the resources folder")) << AllLines(log);
}

}  // namespace
