/*
 * Checks how JSON is read into structs whose fields are listed by macro, and written back. A table
 * of cases drives the main test: each one reads a small object into a fresh Record, checks the
 * values and compares the log with one expected warning or none. The rule throughout is that a bad
 * value costs only its own field, which keeps its default, while the rest still read. Further
 * tests cover a wrong top-level value, a round trip and a long field list.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Log.hpp"
#include "engine/data/ClassName.hpp"
#include "engine/data/FieldReader.hpp"
#include "engine/data/TemplateRef.hpp"

namespace fieldtest {

// The values have a gap, so Epic is 5 and not its position 2; reading by name has to give the
// declared value.
enum class Rarity { Common = 0, Rare = 1, Epic = 5 };
// The names listed here are the ones accepted in JSON, quoted in warnings and written out. Plain
// has no such list, so it takes numbers only and refuses "B".
COILFIRE_ENUM_NAMES(Rarity, Common, Rare, Epic)
enum class Plain { A = 0, B = 1 };

// Nested in Record both singly and as a list. The defaults 1.5 and 1 are what the cases expect
// wherever JSON leaves a field out.
struct Stats {
  float damage = 1.5f;
  int level = 1;
  COILFIRE_FIELDS(Stats, damage, level)
};

// A polymorphic family stored as {"type", "fields"}.
struct Condition {
  // Needed because derived conditions are deleted through unique_ptr<Condition>; it also makes
  // dynamic_cast possible in the checks.
  virtual ~Condition() = default;
  std::string description;
  COILFIRE_FIELDS(Condition, description)
};
struct StageAtLeast : Condition {
  int stage = 0;
  // Naming the base makes its fields read as well, so one "fields" object can hold both stage and
  // description.
  COILFIRE_FIELDS_DERIVED(StageAtLeast, Condition, stage)
};
// Adds no fields, so an entry for it can be just {"type": "fieldtest.Never"}.
struct Never : Condition {};

// Holds one field for each kind of value the reader is tested with. Defaults such as count 3 and
// small 7 are not zero, so a field that kept its default can be told from one that was cleared.
struct Record {
  bool flag = false;
  int count = 3;
  std::uint8_t small = 7;
  unsigned positive = 4;
  float speed = 2.5f;
  double precise = 0.25;
  std::string title = "untitled";
  Rarity rarity = Rarity::Common;
  Plain plain = Plain::A;
  std::vector<int> levels{1, 2};
  std::array<float, 3> triple{1, 2, 3};
  glm::vec3 offset{0, 1, 0};
  glm::vec2 size{2, 2};
  engine::Color tint{1, 0, 0, 1};
  Stats stats;
  std::vector<Stats> tiers;
  std::map<std::string, int> prices{{"coin", 1}};
  std::optional<int> maybe;
  std::unique_ptr<Condition> condition;
  std::vector<std::unique_ptr<Condition>> conditions;
  engine::TemplateRef prefab;
  engine::ClassName<Condition> kind;
  // Reading goes by this list, not by the declarations: a member left out of it would be reported
  // as an unknown field and ignored.
  COILFIRE_FIELDS(Record, flag, count, small, positive, speed, precise, title, rarity, plain, levels, triple, offset,
                  size, tint, stats, tiers, prices, maybe, condition, conditions, prefab, kind)
};

// The macro must take the long field lists of the game's tuning tables.
struct Wide {
  // Each field defaults to its own number, so a value that landed in the wrong field would show.
  int f01 = 1, f02 = 2, f03 = 3, f04 = 4, f05 = 5, f06 = 6, f07 = 7, f08 = 8, f09 = 9, f10 = 10;
  int f11 = 11, f12 = 12, f13 = 13, f14 = 14, f15 = 15, f16 = 16, f17 = 17, f18 = 18, f19 = 19, f20 = 20;
  int f21 = 21, f22 = 22, f23 = 23, f24 = 24, f25 = 25, f26 = 26, f27 = 27, f28 = 28, f29 = 29, f30 = 30;
  int f31 = 31, f32 = 32, f33 = 33, f34 = 34, f35 = 35, f36 = 36, f37 = 37, f38 = 38, f39 = 39, f40 = 40;
  int f41 = 41, f42 = 42, f43 = 43, f44 = 44, f45 = 45, f46 = 46, f47 = 47, f48 = 48;
  COILFIRE_FIELDS(Wide, f01, f02, f03, f04, f05, f06, f07, f08, f09, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19,
                  f20, f21, f22, f23, f24, f25, f26, f27, f28, f29, f30, f31, f32, f33, f34, f35, f36, f37, f38, f39,
                  f40, f41, f42, f43, f44, f45, f46, f47, f48)
};

}  // namespace fieldtest

// Registration lets a class be found by the name in JSON, where the scope is written with a dot:
// fieldtest.StageAtLeast. Stats and Wide are not registered under Condition, and the cases use
// them as names outside the family.
COILFIRE_REGISTER_BASE(fieldtest::Condition);
COILFIRE_REGISTER_CLASS(fieldtest::StageAtLeast, fieldtest::Condition);
COILFIRE_REGISTER_CLASS(fieldtest::Never, fieldtest::Condition);

namespace {
using engine::FieldsToJson;
using engine::LogCapture;
using engine::LogLevel;
using fieldtest::Record;
using nlohmann::json;

// Appears at the head of each report. The JSON itself comes from the text in the cases, so no such
// file has to exist.
const char* const kFile = "assets/Record.json";

// One row of the table. fields is parsed afresh for the row, and check receives the record after
// reading, whether or not a warning was logged.
struct Case {
  const char* name;
  const char* fields;                        // JSON of the object read
  std::function<void(const Record&)> check;  // what the record holds afterwards
  // Matched as a part of the logged text, so a row may leave out the file name or the end of the
  // message.
  const char* report;                        // the expected warning, or nullptr for none
};

// An untouched record to compare with.
const Record kDefaults;

// Compares through JSON because Record has no equality operator. It covers the fields named in the
// macro list.
void SameAsDefaults(const Record& r) { EXPECT_EQ(FieldsToJson(r), FieldsToJson(kDefaults)); }

// The integer rows mark the limits of what converts: 6.0 is taken as 6, while 2.5 and 1e30 are
// refused. A 300 for the 8-bit field is refused too and must not wrap round to 44 (300 - 256). A
// new row needs the exact wording of its report, or nullptr when nothing may be logged.
const Case kCases[] = {
    {"empty object keeps every default", "{}", SameAsDefaults, nullptr},
    {"scalars", R"({"flag": true, "count": -4, "small": 200, "speed": 3, "precise": 0.125, "title": "Boss"})",
     [](const Record& r) {
       EXPECT_TRUE(r.flag);
       EXPECT_EQ(r.count, -4);
       // 200 fits an unsigned 8-bit field but not a signed one, so this also shows which range is
       // applied.
       EXPECT_EQ(r.small, 200);
       EXPECT_FLOAT_EQ(r.speed, 3.0f);
       EXPECT_DOUBLE_EQ(r.precise, 0.125);
       EXPECT_EQ(r.title, "Boss");
     },
     nullptr},
    {"a string where a number goes", R"({"count": "5", "speed": 9})",
     [](const Record& r) {
       // The bad count keeps 3, and reading goes on to speed.
       EXPECT_EQ(r.count, 3);
       EXPECT_FLOAT_EQ(r.speed, 9.0f) << "the other fields still read";
     },
     "assets/Record.json: field 'count': expected an integer, got a string"},
    {"a number where a float goes, as text", R"({"speed": "fast"})",
     [](const Record& r) { EXPECT_FLOAT_EQ(r.speed, 2.5f); },
     "assets/Record.json: field 'speed': expected a number, got a string"},
    {"a fraction where an integer goes", R"({"count": 2.5})", [](const Record& r) { EXPECT_EQ(r.count, 3); },
     "field 'count': expected an integer, got the number 2.5"},
    {"a whole float is an integer", R"({"count": 6.0})", [](const Record& r) { EXPECT_EQ(r.count, 6); }, nullptr},
    {"a float far outside the integer range", R"({"count": 1e30})", [](const Record& r) { EXPECT_EQ(r.count, 3); },
     "field 'count': expected an integer, got the number 1e+30"},
    {"out of range for the field's width", R"({"small": 300})", [](const Record& r) { EXPECT_EQ(r.small, 7); },
     "field 'small': expected a non-negative integer, got the out-of-range 300"},
    {"negative into unsigned", R"({"positive": -1})", [](const Record& r) { EXPECT_EQ(r.positive, 4u); },
     "field 'positive': expected a non-negative integer"},
    {"a number is not a boolean", R"({"flag": 1})", [](const Record& r) { EXPECT_FALSE(r.flag); },
     "field 'flag': expected true or false, got a number"},
    {"enum by name", R"({"rarity": "Epic"})", [](const Record& r) { EXPECT_EQ(r.rarity, fieldtest::Rarity::Epic); },
     nullptr},
    {"enum by number", R"({"rarity": 1, "plain": 1})",
     [](const Record& r) {
       EXPECT_EQ(r.rarity, fieldtest::Rarity::Rare);
       // Plain has no names, yet its number is accepted just as it is for Rarity.
       EXPECT_EQ(r.plain, fieldtest::Plain::B);
     },
     nullptr},
    {"enum by an unknown name", R"({"rarity": "Legendary"})",
     [](const Record& r) { EXPECT_EQ(r.rarity, fieldtest::Rarity::Common); },
     "field 'rarity': expected one of Common, Rare, Epic or its number, got \"Legendary\""},
    {"enum without names given a name", R"({"plain": "B"})",
     [](const Record& r) { EXPECT_EQ(r.plain, fieldtest::Plain::A); },
     "field 'plain': expected an integer, got a string"},
    {"vector", R"({"levels": [5, 6, 7]})",
     [](const Record& r) {
       EXPECT_EQ(r.levels, (std::vector<int>{5, 6, 7}));
     },
     nullptr},
    {"vector with a bad element keeps its default whole", R"({"levels": [5, "six", 7]})",
     [](const Record& r) {
       // The leading 5 was valid but must not remain: the result is neither {5, 2} nor {5}. The
       // report names the element by its index, counted from 0.
       EXPECT_EQ(r.levels, (std::vector<int>{1, 2}));
     },
     "field 'levels[1]': expected an integer, got a string"},
    {"vector given a single value", R"({"levels": 5})",
     [](const Record& r) {
       EXPECT_EQ(r.levels, (std::vector<int>{1, 2}));
     },
     "field 'levels': expected an array, got a number"},
    {"fixed array of the wrong length", R"({"triple": [1, 2]})",
     [](const Record& r) {
       // The length must match exactly. The two values given are not used to fill the front of the
       // array.
       EXPECT_EQ(r.triple, (std::array<float, 3>{1, 2, 3}));
     },
     "field 'triple': expected an array of 3, got an array of 2"},
    {"vectors as arrays or objects", R"({"offset": [1, 2, 3], "size": {"x": 4, "y": 5}})",
     [](const Record& r) {
       // Both notations are accepted, in the same object, for vectors of either length.
       EXPECT_EQ(r.offset, glm::vec3(1, 2, 3));
       EXPECT_EQ(r.size, glm::vec2(4, 5));
     },
     nullptr},
    {"vector with a missing axis", R"({"offset": {"x": 1, "y": 2}})",
     [](const Record& r) { EXPECT_EQ(r.offset, glm::vec3(0, 1, 0)); },
     "field 'offset': expected [x, y, z] or {x, y, z}, got an object"},
    {"colour as an object without alpha", R"({"tint": {"r": 0, "g": 0.5, "b": 1}})",
     [](const Record& r) {
       // Alpha left out comes out as 1, the same as in the default tint.
       EXPECT_EQ(r.tint, (engine::Color{0, 0.5f, 1, 1}));
     },
     nullptr},
    {"colour as an array", R"({"tint": [0.25, 0.5, 0.75, 0.5]})",
     [](const Record& r) {
       EXPECT_EQ(r.tint, (engine::Color{0.25f, 0.5f, 0.75f, 0.5f}));
     },
     nullptr},
    {"colour as hex", R"({"tint": "#00FF0080"})",
     [](const Record& r) {
       // The pairs of digits are red, green, blue and alpha. 80 is 128 in hex, so alpha is
       // 128/255, a little over a half.
       EXPECT_EQ(r.tint, (engine::Color{0, 1, 0, 128.0f / 255.0f}));
     },
     nullptr},
    {"colour given a word", R"({"tint": "red"})",
     [](const Record& r) {
       EXPECT_EQ(r.tint, (engine::Color{1, 0, 0, 1}));
     },
     "field 'tint': expected a colour"},
    {"nested record reads field by field", R"({"stats": {"level": 4}})",
     [](const Record& r) {
       // A nested object is read into the existing stats, so a field it does not mention is left
       // alone.
       EXPECT_EQ(r.stats.level, 4);
       EXPECT_FLOAT_EQ(r.stats.damage, 1.5f) << "absent nested field keeps its default";
     },
     nullptr},
    {"nested record with a bad field", R"({"stats": {"damage": [1], "level": 9}})",
     [](const Record& r) {
       EXPECT_FLOAT_EQ(r.stats.damage, 1.5f);
       // Unlike a list, a nested record is not given up whole: damage keeps 1.5 while level still
       // becomes 9. The report gives the path, stats.damage.
       EXPECT_EQ(r.stats.level, 9);
     },
     "field 'stats.damage': expected a number, got an array"},
    {"nested record given a number", R"({"stats": 3})", [](const Record& r) { EXPECT_EQ(r.stats.level, 1); },
     "field 'stats': expected an object, got a number"},
    {"list of records starts each from its defaults", R"({"tiers": [{"level": 2}, {"damage": 8}]})",
     [](const Record& r) {
       // Asserted first, since the lines below index the list. A failure here leaves only this
       // lambda, so the checks on the log still run.
       ASSERT_EQ(r.tiers.size(), 2u);
       EXPECT_EQ(r.tiers[0].level, 2);
       EXPECT_FLOAT_EQ(r.tiers[0].damage, 1.5f);
       // The second entry starts from a fresh Stats, not from the one before: level is 1 again and
       // not 2.
       EXPECT_EQ(r.tiers[1].level, 1);
       EXPECT_FLOAT_EQ(r.tiers[1].damage, 8.0f);
     },
     nullptr},
    {"map", R"({"prices": {"gem": 5, "coin": 2}})",
     [](const Record& r) {
       EXPECT_EQ(r.prices, (std::map<std::string, int>{{"coin", 2}, {"gem", 5}}));
     },
     nullptr},
    {"map with a bad value", R"({"prices": {"gem": "five"}})",
     [](const Record& r) {
       // As with a list, one bad value keeps the whole default map, so gem is not added and coin
       // stays.
       EXPECT_EQ(r.prices, (std::map<std::string, int>{{"coin", 1}}));
     },
     "field 'prices.gem': expected an integer, got a string"},
    {"optional", R"({"maybe": 4})", [](const Record& r) { EXPECT_EQ(r.maybe, 4); }, nullptr},
    {"polymorphic entries",
     R"({"condition": {"type": "fieldtest.StageAtLeast", "fields": {"stage": 3, "description": "d"}},
       "conditions": [{"type": "fieldtest.Never"}, null, {"type": "fieldtest.StageAtLeast", "fields": {"stage": 8}}]})",
     [](const Record& r) {
       // The cast checks that the object made is of the class named in "type" and not just some
       // Condition.
       auto* c = dynamic_cast<fieldtest::StageAtLeast*>(r.condition.get());
       ASSERT_NE(c, nullptr);
       EXPECT_EQ(c->stage, 3);
       EXPECT_EQ(c->description, "d") << "the base's fields read too";
       ASSERT_EQ(r.conditions.size(), 3u);
       EXPECT_NE(dynamic_cast<fieldtest::Never*>(r.conditions[0].get()), nullptr);
       // A null in the list is a valid entry and keeps its place as an empty pointer, so the one
       // after it stays at index 2.
       EXPECT_EQ(r.conditions[1], nullptr);
       // Must come before the static_cast below, which relies on the type having been checked.
       ASSERT_NE(dynamic_cast<fieldtest::StageAtLeast*>(r.conditions[2].get()), nullptr);
       EXPECT_EQ(static_cast<fieldtest::StageAtLeast*>(r.conditions[2].get())->stage, 8);
     },
     nullptr},
    {"polymorphic entry of a class outside the family", R"({"condition": {"type": "fieldtest.Stats"}})",
     [](const Record& r) { EXPECT_EQ(r.condition, nullptr); },
     "field 'condition': expected {\"type\": <a class deriving from fieldtest.Condition>, \"fields\": {...}} or null, "
     "got the type \"fieldtest.Stats\""},
    {"class name inside the family", R"({"kind": "fieldtest.StageAtLeast", "prefab": "Bullet"})",
     [](const Record& r) {
       EXPECT_EQ(r.kind.name(), "fieldtest.StageAtLeast");
       EXPECT_EQ(r.prefab.name(), "Bullet");
     },
     nullptr},
    {"class name outside the family", R"({"kind": "fieldtest.Wide"})",
     [](const Record& r) { EXPECT_TRUE(r.kind.empty()); },
     "field 'kind': expected the name of a class deriving from fieldtest.Condition, got \"fieldtest.Wide\""},
    {"a misspelt field is reported", R"({"cuont": 5})", SameAsDefaults,
     "assets/Record.json: field 'cuont': no such field here; ignored"},
};

TEST(DataFieldReader, ReadsEachFieldOnItsOwn) {
  for (const Case& c : kCases) {
    // Adds the case's name to any failure inside the loop; without it the failures of different
    // rows would look alike.
    SCOPED_TRACE(c.name);
    // The record and the capture are new for each row, so neither values nor warnings carry over.
    Record record;
    LogCapture log;
    engine::FieldReader reader(kFile);
    reader.ReadObject(json::parse(c.fields), record);
    c.check(record);
    if (c.report) {
      // On a failure the log may be empty, so the message looks before it takes the first line.
      EXPECT_TRUE(log.Contains(LogLevel::Warning, c.report))
          << "got: " << (log.Lines().empty() ? std::string("nothing") : log.Lines()[0].text);
      EXPECT_EQ(log.Lines().size(), 1u) << "one report per bad value";
    } else {
      // The text after << is evaluated only when the check fails, and then there is at least one
      // line, so the index is valid.
      EXPECT_TRUE(log.Lines().empty()) << log.Lines()[0].text;
    }
  }
}

TEST(DataFieldReader, TopLevelThatIsNotAnObjectIsReported) {
  Record record;
  LogCapture log;
  engine::FieldReader reader(kFile);
  reader.ReadObject(json::array(), record);
  // No field is named here, because the fault lies in the value as a whole.
  EXPECT_TRUE(log.Contains("assets/Record.json: expected an object, got an array"));
  SameAsDefaults(record);
}

TEST(DataFieldReader, WrittenFieldsReadBackTheSame) {
  // Sets fields of several kinds to values unlike their defaults; otherwise a field lost in
  // writing or reading would still compare equal.
  Record out;
  out.flag = true;
  out.count = -9;
  out.rarity = fieldtest::Rarity::Epic;
  out.levels = {4, 5};
  out.tint = {0.5f, 0.25f, 0, 1};
  out.stats.level = 6;
  // Stats is filled in declaration order: damage 3, level 4.
  out.tiers = {fieldtest::Stats{3, 4}};
  out.maybe = 2;
  auto cond = std::make_unique<fieldtest::StageAtLeast>();
  cond->stage = 12;
  out.condition = std::move(cond);
  out.prefab = engine::TemplateRef("Orb");
  const json written = FieldsToJson(out);
  EXPECT_EQ(written["rarity"], "Epic") << "enums with names are written by name";
  // The class name is written next to the fields, since a unique_ptr<Condition> could not be
  // rebuilt as the right class without it.
  EXPECT_EQ(written["condition"]["type"], "fieldtest.StageAtLeast");

  Record in;
  LogCapture log;
  engine::FieldReader reader(kFile);
  reader.ReadObject(written, in);
  // Silence shows that the names written are the names read, and that what is written for fields
  // left unset, such as kind, is accepted on the way back.
  EXPECT_TRUE(log.Lines().empty());
  // Compares JSON with JSON: the two records own separate condition objects, so their pointers
  // would differ even when the contents agree.
  EXPECT_EQ(FieldsToJson(in), written);
}

TEST(DataFieldReader, LongFieldLists) {
  fieldtest::Wide wide;
  engine::FieldReader reader(kFile);
  // nlohmann reads a braced list of pairs that start with a string as an object. The picks lie at
  // the start, far along and at the very end of the list, where a macro that ran out of arguments
  // would drop fields.
  reader.ReadObject(json{{"f01", 100}, {"f40", 400}, {"f48", 480}}, wide);
  EXPECT_EQ(wide.f01, 100);
  // Not mentioned in the JSON, so it keeps its own number.
  EXPECT_EQ(wide.f02, 2);
  EXPECT_EQ(wide.f40, 400);
  EXPECT_EQ(wide.f48, 480);
  // Writing must give one entry for each field, including the 45 that were not read.
  EXPECT_EQ(FieldsToJson(wide).size(), 48u);
}

}  // namespace
